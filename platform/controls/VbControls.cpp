/*
 * Lets data-entry code treat Qt widgets as Visual Basic controls: it walks a form for its named
 * controls, gives them type names and moves their values in and out as text. The value functions
 * ask declaredTypeName first; a widget that declares a type is reached through its properties with
 * getRequired and letRequired, others by casts to known Qt classes, and what fits neither ends in
 * noValue. Type names also steer the walk, since collect enters just the types isContainerType
 * accepts.
 */
#include "platform/controls/VbControls.h"

#include "platform/core/CrLf.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/PageHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMetaClassInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace brindle::vbctl {
namespace {

constexpr int kInvalidPropertyValue = 380;
constexpr int kTextReadOnly = 383;
constexpr int kNoSuchArrayElement = 340;


// What the widget's class declares under `key`, from the most derived class
// up; "" when nothing does.
QString classInfo(const QObject* o, const char* key) {
    const QMetaObject* mo = o->metaObject();
    const int i = mo->indexOfClassInfo(key);
    return i >= 0 ? QString::fromUtf8(mo->classInfo(i).value()) : QString();
}

// An empty dynamic property counts as not set and falls through to the class. Callers take an
// empty result to mean an undeclared widget, to be handled by its Qt class.
QString declaredTypeName(const QObject* o) {
    const QVariant dynamic = o->property("VbTypeName");
    if (dynamic.isValid() && !dynamic.toString().isEmpty()) return dynamic.toString();
    return classInfo(o, "VbTypeName");
}

// The property that holds a declared control's value.
QString declaredValueProperty(const QObject* o) {
    const QVariant dynamic = o->property("VbValueProperty");
    if (dynamic.isValid() && !dynamic.toString().isEmpty()) return dynamic.toString();
    const QString declared = classInfo(o, "VbValueProperty");
    return declared.isEmpty() ? QStringLiteral("Text") : declared;
}

bool isNamedControl(const QWidget* w) {
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

void collect(const QWidget* parent, QList<QWidget*>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Windows owned by a form (its dialogs) are not its controls.
        if (!w || w->isWindow()) continue;
        if (isNamedControl(w)) out.append(w);
        // The descent does not depend on the name: an unnamed plain panel counts as a PictureBox
        // and is still entered. In a tab widget the walk passes through Qt's internal stacked
        // widget, a Frame by its type, to reach the pages. A combo box is no container, so its
        // inner edit box is not found.
        if (isContainerType(controlTypeName(w))) collect(w, out);
    }
}

// Multi-line text areas hold "\n" between lines; values carry CR LF.
QString toAreaText(const QString& value) {
    QString t = value;
    t.replace(kCrLf, QStringLiteral("\n"));
    return t;
}
QString fromAreaText(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n'), kCrLf);
    return t;
}

void setOptionChecked(QRadioButton* rb, bool on) {
    // Leaving early keeps toggled from firing when nothing changes.
    if (rb->isChecked() == on) return;
    if (on) {
        rb->setChecked(true);
        return;
    }
    // An exclusive button refuses to be cleared while it is the checked one:
    // exclusivity is lifted around the write so that a group can end up
    // with no button selected, as stored.
    const bool autoExclusive = rb->autoExclusive();
    // A button in a QButtonGroup obeys the group's exclusive flag, one outside it obeys
    // autoExclusive among its siblings. Both are lifted, and both get their former values back
    // after the write.
    QButtonGroup* group = rb->group();
    const bool groupExclusive = group && group->exclusive();
    rb->setAutoExclusive(false);
    if (groupExclusive) group->setExclusive(false);
    rb->setChecked(false);
    if (groupExclusive) group->setExclusive(true);
    rb->setAutoExclusive(autoExclusive);
}

void setComboText(QComboBox* cb, const QString& value) {
    if (cb->isEditable()) {
        // Equal text is not written again, which spares the user's cursor position and the change
        // signals.
        if (cb->currentText() != value) cb->setEditText(value);
        return;
    }
    // A drop-down list shows only its items.
    if (value.isEmpty()) {
        cb->setCurrentIndex(-1);
        return;
    }
    // The match covers the whole text and its letter case: "yes" does not select an item "Yes". A
    // miss throws before the index is touched, so the earlier selection stays.
    const int i = cb->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) throw VbError(kTextReadOnly, QStringLiteral("'Text' property is read-only"));
    cb->setCurrentIndex(i);
}

// The text of the text-holding Qt widgets; false when the widget is none.
bool writeWidgetText(QWidget* control, const QString& value) {
    if (auto* le = qobject_cast<QLineEdit*>(control)) {
        le->setText(value);
        return true;
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) {
        const QString t = toAreaText(value);
        // The comparison is made on the converted text, since the widget holds "\n" where the
        // value has CR LF. Writing equal text would reset the cursor and the undo history for
        // nothing.
        if (pe->toPlainText() != t) pe->setPlainText(t);
        return true;
    }
    if (auto* cb = qobject_cast<QComboBox*>(control)) {
        setComboText(cb, value);
        return true;
    }
    return false;
}

[[noreturn]] void noValue() { raiseVb(vberr::NoSuchMember); }

}  // namespace

QList<QWidget*> formControls(const QWidget* form) {
    QList<QWidget*> out;
    if (form) collect(form, out);
    return out;
}

// The order of the tests matters. A declared name wins over any Qt class, and labels, list views
// and scroll areas must be recognised before the QFrame test because they derive from QFrame.
QString controlTypeName(const QObject* control) {
    if (!control) return {};
    const QString declared = declaredTypeName(control);
    if (!declared.isEmpty()) return declared;
    if (qobject_cast<const QRadioButton*>(control)) return QStringLiteral("OptionButton");
    if (qobject_cast<const QCheckBox*>(control)) return QStringLiteral("CheckBox");
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QToolButton*>(control))
        return QStringLiteral("CommandButton");
    if (auto* le = qobject_cast<const QLineEdit*>(control))
        return le->inputMask().isEmpty() ? QStringLiteral("TextBox") : QStringLiteral("MaskEdBox");
    if (qobject_cast<const QPlainTextEdit*>(control)) return QStringLiteral("TextBox");
    if (qobject_cast<const QTextEdit*>(control)) return QStringLiteral("RichTextBox");
    if (qobject_cast<const QComboBox*>(control)) return QStringLiteral("ComboBox");
    if (qobject_cast<const QLabel*>(control)) return QStringLiteral("Label");
    if (qobject_cast<const QListView*>(control)) return QStringLiteral("ListBox");
    if (qobject_cast<const QTabWidget*>(control)) return QStringLiteral("SSTab");
    if (qobject_cast<const QTabBar*>(control)) return QStringLiteral("TabStrip");
    if (qobject_cast<const QScrollArea*>(control)) return QStringLiteral("PictureBox");
    if (qobject_cast<const QGroupBox*>(control)) return QStringLiteral("Frame");
    const QMetaObject* mo = control->metaObject();
    if (mo == &QFrame::staticMetaObject || mo->inherits(&QFrame::staticMetaObject)) {
        // Frames and what merely decorates them (stacked pages and the like),
        // but not the scrolling views, which are controls of their own.
        if (!mo->inherits(&QAbstractScrollArea::staticMetaObject)) return QStringLiteral("Frame");
    }
    // A plain widget, or a widget class of ours that declares nothing, is a
    // panel; any other Qt widget goes by its class name and holds no value.
    const QString cls = QString::fromLatin1(mo->className());
    if (control->isWidgetType() && (mo == &QWidget::staticMetaObject || !cls.startsWith(QLatin1Char('Q'))))
        return QStringLiteral("PictureBox");
    return cls;
}

// The comparison is exact, letter case included. Because a declared name replaces the Qt one, a
// frame class that declares some other type name hides its children from formControls.
// "ElasticOne" can come from such a declaration alone.
bool isContainerType(const QString& typeName) {
    // The proportional resizer holds the fields of the forms laid out on it.
    return typeName == QLatin1String("Frame") || typeName == QLatin1String("PictureBox") ||
           typeName == QLatin1String("SSTab") || typeName == QLatin1String("ElasticOne");
}

// Index 0 gives "0", not "", so the first element of an array that starts at 0 still counts as an
// array element.
QString indexText(const QObject* control) {
    if (!control) return {};
    const QVariant v = control->property("Index");
    if (!v.isValid() || v.isNull()) return {};
    return v.toString().trimmed();
}

// The search begins at the parent, so a form passed in is not its own answer. In an MDI area the
// form is the widget whose parent is the QMdiSubWindow, not the subwindow itself.
QWidget* controlForm(const QObject* control) {
    const QWidget* w = qobject_cast<const QWidget*>(control);
    QWidget* p = w ? w->parentWidget() : nullptr;
    while (p) {
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p->parentWidget()) || PageHost::of(p)) return p;
        p = p->parentWidget();
    }
    return nullptr;
}

QString formName(const QObject* form) { return form ? form->objectName() : QString(); }

QString formTag(const QObject* form) { return form ? form->property("Tag").toString() : QString(); }

QWidget* findControl(const QWidget* form, const QString& name, const QString& index) {
    const QList<QWidget*> controls = formControls(form);
    bool named = false;
    if (index.isEmpty()) {
        for (QWidget* c : controls) {
            if (c->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
            named = true;
            // Array elements of that name are passed over, so a name borne only by array elements
            // raises the same error as an unknown one.
            if (indexText(c).isEmpty()) return c;
        }
        raiseVb(vberr::NoSuchMember);
    }
    bool ok = false;
    // The index is converted before the search, so a text that is no number raises a type mismatch
    // even when the name is unknown too. Comparing numbers rather than texts lets " 03 " find the
    // element with Index 3.
    const int wanted = index.trimmed().toInt(&ok);
    if (!ok) raiseVb(vberr::TypeMismatch);
    for (QWidget* c : controls) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
        named = true;
        bool isNumber = false;
        const int i = indexText(c).toInt(&isNumber);
        if (isNumber && i == wanted) return c;
    }
    // Tells a wrong name from a wrong element: with elements 0 and 1 present, asking for 5 gets
    // past this line and throws the array error.
    if (!named) raiseVb(vberr::NoSuchMember);
    throw VbError(kNoSuchArrayElement, QStringLiteral("Control array element '%1' doesn't exist").arg(wanted));
}

QString valueText(const QWidget* control) {
    if (!control) raiseVb(vberr::ObjectRequired);
    // The declared type is tested before the casts, so a declared class derived from QCheckBox
    // gives its value property, not its check state.
    if (!declaredTypeName(control).isEmpty())
        return getRequired(const_cast<QWidget*>(control), declaredValueProperty(control)).toString();
    if (auto* rb = qobject_cast<const QRadioButton*>(control))
        return rb->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto* cb = qobject_cast<const QCheckBox*>(control)) {
        // Qt numbers the greyed state 1 and checked 2; the stored values are
        // VB's: 1 checked, 2 greyed.
        switch (cb->checkState()) {
        case Qt::Unchecked: return QStringLiteral("0");
        case Qt::Checked: return QStringLiteral("1");
        case Qt::PartiallyChecked: return QStringLiteral("2");
        }
    }
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(control)) return fromAreaText(pe->toPlainText());
    if (auto* co = qobject_cast<const QComboBox*>(control)) return co->currentText();
    // Labels and undeclared QTextEdit widgets, among others, end here: they raise an error instead
    // of reading as an empty value.
    noValue();
}

// Mirrors valueText branch by branch; a new kind of control needs its case in both, or what is
// read cannot be written back.
void setValueText(QWidget* control, const QString& value) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (!declaredTypeName(control).isEmpty()) {
        letRequired(control, declaredValueProperty(control), value);
        return;
    }
    if (auto* rb = qobject_cast<QRadioButton*>(control)) {
        setOptionChecked(rb, vb::CBool(value));
        return;
    }
    if (qobject_cast<QCheckBox*>(control)) {
        // Goes through setCheckValue so that the 0..2 range is enforced in one place.
        setCheckValue(control, vb::CInt(value));
        return;
    }
    if (!writeWidgetText(control, value)) noValue();
}

// Unlike valueText, a declared control is asked for "Text" even when its value lives in another
// property, and check boxes and option buttons raise an error.
QString text(const QWidget* control) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (!declaredTypeName(control).isEmpty()) return getRequired(const_cast<QWidget*>(control), u"Text").toString();
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return le->text();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(control)) return fromAreaText(pe->toPlainText());
    if (auto* co = qobject_cast<const QComboBox*>(control)) return co->currentText();
    noValue();
}

// A dialog may have an owner as its parent widget, but as a window it has no container.
QWidget* container(const QObject* control) {
    const QWidget* w = qobject_cast<const QWidget*>(control);
    return w && !w->isWindow() ? w->parentWidget() : nullptr;
}

// Both attributes must be set to give False. A widget never shown is hidden but not explicitly, so
// it gives True; after hide() both are set; after show() the hidden mark is cleared and it gives
// True again.
bool visibleSetting(const QWidget* control) {
    if (!control) raiseVb(vberr::ObjectRequired);
    // Every widget starts hidden until its window is shown; only a hide()
    // of its own marks the hiding as explicit.
    return !(control->testAttribute(Qt::WA_WState_Hidden) && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void setText(QWidget* control, const QString& value) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (!declaredTypeName(control).isEmpty()) {
        letRequired(control, QStringLiteral("Text"), value);
        return;
    }
    if (!writeWidgetText(control, value)) noValue();
}

// Takes a QObject because menu actions are not widgets. Here the Qt classes are tried before any
// declared type: a declared class built on QLabel gets its label text set, not its "Caption"
// property.
void setCaption(QObject* control, const QString& text) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (auto* a = qobject_cast<QAction*>(control)) a->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
    else letRequired(control, u"Caption", text);
}

void setCheckValue(QWidget* control, int value) {
    if (!control) raiseVb(vberr::ObjectRequired);
    if (!declaredTypeName(control).isEmpty()) {
        // A check box of a declared kind keeps its state in its value property.
        letRequired(control, declaredValueProperty(control), value);
        return;
    }
    auto* cb = qobject_cast<QCheckBox*>(control);
    if (!cb) noValue();
    // Checked before the box is touched, so a refused value leaves its state as it was.
    if (value < 0 || value > 2) throw VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    // Mapped by hand because Qt's numbers for the last two states are swapped: 1 must become
    // Checked, which Qt numbers 2. A plain cast would grey the box instead.
    const Qt::CheckState state = value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked;
    // Three-state mode is not switched off again by a later 0 or 1, so the user's clicks can then
    // reach the greyed state too.
    if (state == Qt::PartiallyChecked) cb->setTristate(true);
    cb->setCheckState(state);
}

namespace {
constexpr char kVbFormUnloadedMark[] = "BrindleUnloaded";
}  // namespace

// The mark is set before close(), so handlers that run during the closing already see isUnloaded
// give True. deleteLater keeps the object alive until the event loop runs, which lets a form
// unload itself from one of its own handlers. A null form is ignored.
void unloadForm(QWidget* form) {
    if (!form) return;
    form->setProperty(kVbFormUnloadedMark, true);
    form->close();
    form->deleteLater();
}

bool isUnloaded(const QWidget* form) { return form && form->property(kVbFormUnloadedMark).toBool(); }

}  // namespace brindle::vbctl
