// Enabling, locking and colouring fields from check boxes, and the
// developer's views of the tab order.
#include "host/fields/FieldStates.h"

#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Collection.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>

namespace brindle {
namespace fieldstate {
namespace {

// Where plain widgets keep the colours and lock they were given.
constexpr char kBackColorKey[] = "brindleBackColor";
constexpr char kForeColorKey[] = "brindleForeColor";
constexpr char kLockedKey[] = "brindleLocked";

// The control's own property of exactly this name (the exact spelling first,
// so ztText's Enabled wins over QWidget's enabled); -1 when it has none.
int declaredProperty(const QObject* control, const QString& name) {
    // Qt's lookup here is case-sensitive and covers inherited and static properties only, not
    // dynamic ones. "Enabled" therefore misses QWidget's "enabled" and drops through to the
    // lower-cased branches of get and set.
    const QMetaObject* mo = control->metaObject();
    const QByteArray wanted = name.toLatin1();
    const int exact = mo->indexOfProperty(wanted.constData());
    if (exact >= 0) return exact;
    return -1;
}

// Decides both which palette role paint uses for the background and which default BackColor get
// reports before one has been set.
bool isEditBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

void paint(QWidget* w, qint32 value, bool background) {
    QPalette pal = w->palette();
    // Resolves a system colour to a concrete colour through the widget's palette at this moment;
    // the unresolved number survives only in the property that set stores.
    const QColor c = OleColor::fromLong(value).toQColor(pal);
    if (background) {
        if (isEditBox(w)) {
            pal.setColor(QPalette::Base, c);
        } else {
            // Non-edit widgets draw from Window or Button depending on their kind, so both roles
            // change. A child widget does not fill its own background by default, hence the
            // auto-fill; without it a Window colour could stay invisible.
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Button, c);
            w->setAutoFillBackground(true);
        }
    } else {
        // Text serves edit boxes, WindowText labels and ButtonText buttons, so setting all three
        // spares a test of the widget's kind.
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::ButtonText, c);
    }
    w->setPalette(pal);
}

void setReadOnly(QWidget* w, bool value) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setReadOnly(value);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->setReadOnly(value);
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->setReadOnly(value);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit()) c->lineEdit()->setReadOnly(value);
        // The lock is kept on the combo box itself, because one without an edit box has no
        // read-only flag that readOnly could ask later.
        c->setProperty(kLockedKey, value);
        return;
    }
    raiseVb(vberr::NoSuchMember);
}

bool readOnly(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    if (qobject_cast<const QComboBox*>(w)) return w->property(kLockedKey).toBool();
    raiseVb(vberr::NoSuchMember);
}

void setTabStop(QWidget* w, bool value) {
    // Out of the Tab order but still focused by a click, as VB's TabStop.
    const Qt::FocusPolicy policy = value ? Qt::StrongFocus : Qt::ClickFocus;
    w->setFocusPolicy(policy);
    if (QWidget* proxy = w->focusProxy()) proxy->setFocusPolicy(policy);
    // The field router's Tab moves also read the TabStop property.
    w->setProperty("TabStop", value);
}

bool isOptionButton(const QWidget* w) { return qobject_cast<const QRadioButton*>(w) != nullptr; }
bool isPlainCheckBox(const QWidget* w) { return qobject_cast<const QCheckBox*>(w) != nullptr; }

}  // namespace

// Narrows a window from both ends, then copies once. "  a b " gives from 2 and to 5, so mid(2, 3)
// returns "a b". In an all-blank text from reaches to, the second loop does not run and the result
// is empty. Tabs and line breaks are kept.
QString trimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

QString typeName(const QObject* control) { return control ? vbctl::controlTypeName(control) : QString(); }

// Resolves a property in a fixed order: the control's declared member first, then the widget
// equivalents by lower-cased name, and getRequired for whatever is left. set follows the same
// order, so a name reads and writes through the same route.
QVariant get(QObject* control, const QString& name) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (declaredProperty(control, name) >= 0) return getRequired(control, name);
    auto* w = qobject_cast<QWidget*>(control);
    if (!w) return getRequired(control, name);
    const QString n = name.toLower();
    if (n == u"text") {
        // Check boxes and option buttons have no Text in VB. Raising here, and likewise in set, is
        // what lets ShowTabIndex pass over them.
        if (isPlainCheckBox(w) || isOptionButton(w)) raiseVb(vberr::NoSuchMember);
        return vbctl::valueText(w);
    }
    if (n == u"value") {
        // A selected option button reads as -1, VB's True, while a ticked check box reads as 1.
        // Callers that compare Value with a number must allow for the difference.
        if (isOptionButton(w)) return vbctl::valueText(w) == u"True" ? -1 : 0;
        if (isPlainCheckBox(w)) return vbctl::valueText(w).toInt();
        return getRequired(control, name);
    }
    // Qt also reports a widget as disabled while one of its ancestors is, even if the widget
    // itself was never switched off.
    if (n == u"enabled") return w->isEnabled();
    // StrongFocus contains the TabFocus bit and ClickFocus does not, so this reads back exactly
    // what setTabStop chose.
    if (n == u"tabstop") return (w->focusPolicy() & Qt::TabFocus) != 0;
    if (n == u"locked") return readOnly(w);
    if (n == u"backcolor") {
        // An invalid property means no colour was ever set through this module; the answer is then
        // the system colour usual for that kind of widget.
        const QVariant v = w->property(kBackColorKey);
        if (v.isValid()) return v.toInt();
        return isEditBox(w) ? kMyWhite : kMyGreyLight;
    }
    if (n == u"forecolor") {
        const QVariant v = w->property(kForeColorKey);
        return v.isValid() ? v.toInt() : kWindowText;
    }
    return getRequired(control, name);
}

void set(QObject* control, const QString& name, const QVariant& value) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (declaredProperty(control, name) >= 0) return letRequired(control, name, value);
    auto* w = qobject_cast<QWidget*>(control);
    if (!w) return letRequired(control, name, value);
    const QString n = name.toLower();
    if (n == u"text") {
        if (isPlainCheckBox(w) || isOptionButton(w)) raiseVb(vberr::NoSuchMember);
        return vbctl::setText(w, value.toString());
    }
    if (n == u"value") {
        // Any non-zero number selects the option button, so both 1 and VB's True (-1) work.
        if (isOptionButton(w)) return vbctl::setValueText(w, value.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"));
        if (isPlainCheckBox(w)) return vbctl::setCheckValue(w, value.toInt());
        return letRequired(control, name, value);
    }
    if (n == u"enabled") return w->setEnabled(value.toBool());
    if (n == u"tabstop") return setTabStop(w, value.toBool());
    if (n == u"locked") return setReadOnly(w, value.toBool());
    if (n == u"backcolor" || n == u"forecolor") {
        const bool back = n == u"backcolor";
        const qint32 c = value.toInt();
        // Stores the raw number because the palette holds only the resolved colour: 0x80000005
        // could not be recovered from it for a later get.
        w->setProperty(back ? kBackColorKey : kForeColorKey, c);
        paint(w, c, back);
        return;
    }
    letRequired(control, name, value);
}

QString text(QObject* control) { return get(control, QStringLiteral("Text")).toString(); }
void setText(QObject* control, const QString& value) { set(control, QStringLiteral("Text"), value); }
qint32 color(QObject* control, const QString& name) { return get(control, name).toInt(); }

QList<QWidget*> controlArray(const QVariant& array) {
    QList<QWidget*> items;
    if (array.metaType() == QMetaType::fromType<QList<QWidget*>>()) {
        items = array.value<QList<QWidget*>>();
    } else if (array.metaType() == QMetaType::fromType<QObjectList>()) {
        // Objects that are not widgets are dropped silently, as in the variant list below; only an
        // argument that is neither a list nor a widget raises.
        for (QObject* o : array.value<QObjectList>())
            if (auto* w = qobject_cast<QWidget*>(o)) items << w;
    } else if (array.metaType() == QMetaType::fromType<QVariantList>()) {
        for (const QVariant& v : array.toList())
            if (auto* w = qobject_cast<QWidget*>(objectOf(v))) items << w;
    } else if (auto* one = qobject_cast<QWidget*>(objectOf(array))) {
        // One element stands for its whole array on its form.
        const QWidget* form = vbctl::controlForm(one);
        // A control without a form or without an Index belongs to no array and is returned alone.
        if (!form || vbctl::indexText(one).isEmpty()) return {one};
        for (QWidget* c : vbctl::formControls(form))
            if (c->objectName().compare(one->objectName(), Qt::CaseInsensitive) == 0 && !vbctl::indexText(c).isEmpty())
                items << c;
    } else {
        raiseVb(vberr::ObjectRequired);
    }
    // Indexes are compared as numbers, so 10 follows 9 instead of landing before 2. An empty Index
    // counts as 0, and equal ones keep their incoming order.
    std::stable_sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) {
        return vbctl::indexText(a).toInt() < vbctl::indexText(b).toInt();
    });
    return items;
}

int tabIndex(QWidget* control) {
    if (!control) raiseVb(vberr::ObjectRequired);
    const CallResult declared = getByName(control, u"TabIndex");
    if (declared.done()) return declared.value.toInt();
    const QWidget* form = vbctl::controlForm(control);
    if (!form) raiseVb(vberr::NoSuchMember);
    // The fallback is a zero-based position: the third control in the form's list yields 2. A
    // control missing from the list raises instead of returning -1.
    const int at = vbctl::formControls(form).indexOf(control);
    if (at < 0) raiseVb(vberr::NoSuchMember);
    return at;
}

}  // namespace fieldstate

using namespace fieldstate;

namespace {

// These names keep VB's exact spelling because declaredProperty matches case; another spelling
// would bypass a control's own member.
const QString kLocked = QStringLiteral("Locked");
const QString kTabStop = QStringLiteral("TabStop");
const QString kEnabled = QStringLiteral("Enabled");
const QString kBackColor = QStringLiteral("BackColor");
const QString kValue = QStringLiteral("Value");

// Locking discards the field's content, and openText does not bring it back. Callers choose the
// colour themselves, since the schemes differ.
void lockText(QObject* field) {
    setText(field, QString());
    set(field, kLocked, true);
    set(field, kTabStop, false);
}

void openText(QObject* field) {
    set(field, kLocked, false);
    set(field, kTabStop, true);
}

// Value 0 clears a check box and an option button alike; openButton later re-enables the control
// but leaves it cleared.
void closeButton(QObject* box) {
    set(box, kValue, 0);
    set(box, kEnabled, false);
    set(box, kTabStop, false);
}

void openButton(QObject* box) {
    set(box, kEnabled, true);
    set(box, kTabStop, true);
}

bool containsCi(const QString& s, const char* part) { return s.contains(QLatin1String(part), Qt::CaseInsensitive); }

}  // namespace

int FormSubs::MyGreyLight() const { return kMyGreyLight; }

// Locks MyControl when the check box's Value equals LockIndex and opens it otherwise. With
// LockIndex 1 a ticked box locks the field; with LockIndex 0 an unticked one does. Controls of
// other types are left alone.
void FormSubs::Disabler(QObject* MyCheckBox, QObject* MyControl, qint16 LockIndex) {
    const bool locked = get(MyCheckBox, kValue).toInt() == LockIndex;
    const QString type = typeName(MyControl);
    if (type == u"ztText" || type == u"ztTextRight" || type == u"TextBox" || type == u"ComboBox") {
        if (locked) {
            lockText(MyControl);
            set(MyControl, kBackColor, MyYellow());
        } else {
            openText(MyControl);
            set(MyControl, kBackColor, kMyWhite);
        }
    } else if (type == u"ztCheckBox") {
        // The colours are reversed for this type: yellow marks an open box and grey a closed one,
        // whereas a text field above is yellow when locked.
        if (locked) {
            closeButton(MyControl);
            set(MyControl, kBackColor, kMyGreyLight);
        } else {
            openButton(MyControl);
            set(MyControl, kBackColor, MyYellow());
        }
    } else if (type == u"OptionButton" || type == u"CheckBox") {
        // Plain buttons change state only; their colour is not touched.
        if (locked)
            closeButton(MyControl);
        else
            openButton(MyControl);
    }
}

void FormSubs::DisablerZT(QObject* MyCheckBox, const QVariant& EnableValue) {
    if (!get(MyCheckBox, QStringLiteral("Enabler")).toBool()) return;
    const QString group = get(MyCheckBox, QStringLiteral("EnablerGroup")).toString();
    // An empty group would match every field whose EnablerGroup is also empty, so nothing is done.
    if (group.isEmpty()) return;
    const int enableValue = EnableValue.isValid() ? EnableValue.toInt() : 1;
    // The sense is opposite to Disabler's: a match opens the group. Without an EnableValue the
    // wanted Value is 1, a ticked box.
    const bool open = get(MyCheckBox, kValue).toInt() == enableValue;
    const QString ownGroup = get(MyCheckBox, QStringLiteral("Group")).toString();

    auto* enabler = qobject_cast<QWidget*>(MyCheckBox);
    const QWidget* form = enabler ? vbctl::controlForm(enabler) : nullptr;
    if (!form) raiseVb(vberr::ObjectRequired);
    for (QWidget* c : vbctl::formControls(form)) {
        const QString type = typeName(c);
        if (containsCi(type, "ztText")) {
            if (get(c, QStringLiteral("EnablerGroup")).toString() != group) continue;
            if (open) {
                openText(c);
                set(c, kBackColor, MyYellow());
            } else {
                lockText(c);
                set(c, kBackColor, kMyGreyLight);
            }
        } else if (containsCi(type, "ztCheckBox")) {
            // The enabler carries the same EnablerGroup as its fields. Without this skip, closing
            // the group would disable the very box needed to reopen it.
            if (c == enabler) continue;
            if (get(c, QStringLiteral("EnablerGroup")).toString() != group) continue;
            // Boxes sharing the enabler's own non-empty Group keep their state, even though their
            // EnablerGroup matches.
            if (!ownGroup.isEmpty() && get(c, QStringLiteral("Group")).toString() == ownGroup) continue;
            if (open) {
                openButton(c);
                set(c, kBackColor, MyYellow());
            } else {
                closeButton(c);
                set(c, kBackColor, kMyGreyLight);
            }
        }
    }
}

// One box with Value 1 is enough to open the control: 0, 1, 0 opens it, while 0, 2, 0 locks and
// empties it. Unlike Disabler, this leaves TabStop unchanged.
void FormSubs::DisablerEither(const QVariant& MyCheckArray, QObject* MyControl) {
    bool open = false;
    for (QWidget* box : controlArray(MyCheckArray))
        if (get(box, kValue).toInt() == 1) open = true;
    const QString type = typeName(MyControl);
    if (!(type == u"ztText" || type == u"TextBox" || type == u"ComboBox" || ztControlType(MyControl))) return;
    if (open) {
        set(MyControl, kLocked, false);
        set(MyControl, kBackColor, kMyWhite);
    } else {
        setText(MyControl, QString());
        set(MyControl, kLocked, true);
        set(MyControl, kBackColor, MyYellow());
    }
}

// Derives colour and TabStop from each field's current Locked state; Locked itself and the text
// stay as they are.
void FormSubs::YellowLockedTextBoxes(QWidget* MyForm) {
    if (!MyForm) raiseVb(vberr::ObjectRequired);
    for (QWidget* c : vbctl::formControls(MyForm)) {
        if (!(ztControlType(c) || typeName(c) == u"TextBox")) continue;
        const bool locked = get(c, kLocked).toBool();
        set(c, kBackColor, locked ? MyYellow() : kMyWhite);
        set(c, kTabStop, !locked);
    }
}

void FormSubs::WhiteUnlockedTextBox(QObject* MyControl) {
    set(MyControl, kBackColor, kMyWhite);
    set(MyControl, kTabStop, true);
}

namespace {

// Sets Value on every enabled plain check box in the button's frame.
void setFrameCheckBoxes(QObject* button, int value) {
    auto* w = qobject_cast<QWidget*>(button);
    if (!w) raiseVb(vberr::ObjectRequired);
    const QWidget* form = vbctl::controlForm(w);
    if (!form) raiseVb(vberr::ObjectRequired);
    for (QWidget* c : vbctl::formControls(form)) {
        // Only direct children of the button's own parent qualify, so boxes in a nested frame are
        // not reached, nor are ztCheckBox controls.
        if (typeName(c) != u"CheckBox" || c->parentWidget() != w->parentWidget()) continue;
        // Disabled boxes keep their value, which includes every box inside a disabled frame.
        if (!get(c, kEnabled).toBool()) continue;
        set(c, kValue, value);
    }
}

}  // namespace

void FormSubs::SelectAllPrintCheckBoxesInFrame(QObject* MyCommandButton) { setFrameCheckBoxes(MyCommandButton, 1); }

void FormSubs::DeSelectAllPrintCheckBoxesInFrame(QObject* MyCommandButton) { setFrameCheckBoxes(MyCommandButton, 0); }

void FormSubs::ShowTabIndex() {
    QWidget* form = pubActiveForm();
    if (!form) return;
    for (QWidget* c : vbctl::formControls(form)) {
        if (typeName(c) == u"RichTextBox") continue;
        try {
            // This overwrites the control's real text without saving it. tabIndex is evaluated
            // first, so a control without an index keeps its text.
            setText(c, QString::number(tabIndex(c)));
        } catch (const VbError&) {
            // A control without a text is skipped.
        }
    }
}

void FormSubs::CreateTabIndexList() {
    // The list holds each control's Name (keyed by it): a window the list
    // outlived must never be reached through it.
    auto list = std::make_shared<Collection>();
    // Installed before the form is checked, so with no active form the list is a new, empty one
    // and not that of an earlier form.
    setIndexList(list);
    QWidget* form = pubActiveForm();
    if (!form) return;
    for (QWidget* c : vbctl::formControls(form)) {
        // A control array is listed by its first member only.
        if (c->objectName().isEmpty() || list->Contains(c->objectName())) continue;
        list->Add(CollItem(c->objectName()), c->objectName());
    }
    for (const auto& entry : *list) {
        try {
            // Each name is resolved afresh on the form; a null result makes tabIndex raise
            // VbError, and the loop goes on to the next entry.
            QWidget* c = vbctl::findControl(form, entry.item.text());
            (void)tabIndex(c);
        } catch (const VbError&) {
            // Skipped, as every failure of this developer listing.
        }
    }
}

}  // namespace brindle
