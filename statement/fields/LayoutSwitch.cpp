#include "statement/fields/LayoutSwitch.h"

#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <initializer_list>

namespace brindle::ledra {

namespace layout {
namespace {

namespace fn = fieldname;

bool named(const QWidget* control, const char* name) {
    return control->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Locked in HUD-1A, open in HUD-1.
void lockForMode(QObject* box) {
    HostContract& h = host();
    const bool hud1a = Module1().Hud1AMode;
    letRequired(box, u"Locked", hud1a);
    letRequired(box, u"BackColor", hud1a ? h.MyYellow() : h.MyWhite());
}

void lockField(const QString& fieldName) {
    QWidget* activeForm = nullptr;
    QWidget* box = FieldControl(fieldName, activeForm);
    if (!box) raiseVb(vberr::ObjectNotSet);
    lockForMode(box);
}

void lockFields(std::initializer_list<const char*> names) {
    for (const char* name : names) lockField(QString::fromLatin1(name));
}

void lockLines(int first, int last) {
    for (int line = first; line <= last; ++line) lockField(fn::S(line));
}

// The seller's columns (ztTextSX) locked, the paid-outside-closing lists
// set, and the capacity rule when asked.
void sellerColumnsAndLists(QWidget* control, bool capacities) {
    if (named(control, "ztTextSX")) lockForMode(control);
    if (named(control, "cmbPoc")) SetPocComboList(control);
    if (capacities) SetBoxCapacityForMode(control);
}

// Line 905 has no place in a HUD-1A: hidden and emptied.
void line905(QWidget* control) {
    if (vbctl::indexText(control) != QLatin1String("905")) return;
    const bool hud1a = Module1().Hud1AMode;
    control->setVisible(!hud1a);
    if (!hud1a) return;
    const QString type = vbctl::controlTypeName(control);
    if (type == QLatin1String("ztText") || type == QLatin1String("ComboBox"))
        vbctl::setText(control, QString());
    else if (type == QLatin1String("ztTextRight"))
        vbctl::setText(control, QStringLiteral("0.00"));
}

// A label's Caption: its own member when it has one, else its text (a
// plain Qt label).
void setCaption(QWidget* label, const QString& caption) {
    if (auto* plain = qobject_cast<QLabel*>(label)) {
        plain->setText(caption);
        return;
    }
    letRequired(label, u"Caption", caption);
}

void layoutHud1P2B(QWidget* form, const QList<QWidget*>& controls) {
    const bool hud1a = Module1().Hud1AMode;
    QWidget* carry = vbctl::findControl(form, QStringLiteral("chkAddList"));
    if (hud1a) {
        carry->setEnabled(false);
        vbctl::setCheckValue(carry, 0);
    } else {
        carry->setEnabled(true);
    }
    lockFields({fn::RecordDeed, fn::RecordMortgage, fn::RecordReleases, fn::CityStampsMortgage,
                fn::StateStampsMortgage, fn::CityStampsDeed, fn::StateStampsDeed});
    for (QWidget* c : controls) {
        sellerColumnsAndLists(c, false);
        const QString index = vbctl::indexText(c);
        if (index == QLatin1String("1306") || index == QLatin1String("1307")) c->setVisible(hud1a);
    }
    for (QWidget* c : controls) SetBoxCapacityForMode(c);
}

void layoutHud1P2C(const QList<QWidget*>& controls) {
    lockLines(901, 905);
    lockLines(1001, 1008);
    for (QWidget* c : controls) {
        if (named(c, "cmbPoc")) SetPocComboList(c);
        line905(c);
    }
    for (QWidget* c : controls) SetBoxCapacityForMode(c);
}

}  // namespace
}  // namespace layout

void LayoutFormsForMode(QWidget* form) {
    const QString name = vbctl::formName(form);
    const QList<QWidget*> controls = vbctl::formControls(form);
    if (name == QLatin1String("frmHud1")) {
        layout::lockFields({fieldname::Seller1Name, fieldname::Seller2Name, fieldname::SellerAddress1,
                            fieldname::SellerAddress2, fieldname::SellerAddress3, fieldname::SellerTIN});
    } else if (name == QLatin1String("frmHud1P2")) {
        for (QWidget* c : controls) layout::sellerColumnsAndLists(c, true);
    } else if (name == QLatin1String("frmHud1P2C")) {
        layout::layoutHud1P2C(controls);
    } else if (name == QLatin1String("frmHud1P2B")) {
        layout::layoutHud1P2B(form, controls);
    } else if (name == QLatin1String("frmHud1P2D")) {
        for (QWidget* c : controls) layout::sellerColumnsAndLists(c, true);
        layout::setCaption(vbctl::findControl(form, QStringLiteral("lblCaption")),
                           Module1().Hud1AMode ? QStringLiteral("1500. Disbursements to Others")
                                               : QStringLiteral("1500. Additional Expenses"));
    }
}

void SetPocComboList(QObject* combo) {
    auto* box = qobject_cast<QComboBox*>(combo);
    if (!box) return;
    try {
        const QString remembered = box->currentText();
        if (Module1().Hud1AMode) {
            if (box->count() >= 3)
                box->removeItem(1);
            else if (box->count() == 2)
                box->setItemText(1, QStringLiteral("Lender"));
            // A HUD-1A has no seller: a box that chose one is emptied.
            vbctl::setText(box, remembered.compare(QLatin1String("Seller"), Qt::CaseInsensitive) == 0 ? QString()
                                                                                                      : remembered);
        } else if (box->count() == 2) {
            box->setItemText(1, QStringLiteral("Seller"));
            box->addItem(QStringLiteral("Lender"));
            vbctl::setText(box, remembered);
        }
    } catch (...) {
        // The list is a convenience: a box that refuses keeps what it shows.
    }
}

void ClearEntriesForHud1A() {
    namespace fn = fieldname;
    const QString zero = QStringLiteral(".00");
    bool written = false;
    auto byName = [&](const QString& fieldName) { SetFieldValue(fieldName, zero, written); };
    auto lines = [&](int first, int last) {
        for (int line = first; line <= last; ++line) byName(fn::L(line));
    };
    for (const char* name : {fn::Commission1Amount, fn::Commission2Amount, fn::Commission1Retained,
                             fn::Commission2Retained})
        byName(QString::fromLatin1(name));
    for (int line : {101, 102, 104, 105}) byName(fn::L(line));
    lines(401, 405);
    lines(106, 112);
    lines(406, 412);
    lines(201, 209);
    lines(501, 509);
    lines(210, 219);
    lines(510, 519);
    for (int line : {703, 704}) {
        byName(fn::B(line));
        byName(fn::S(line));
    }

    auto boxes = [&](const char* form, const char* control, int first, int last) {
        for (int line = first; line <= last; ++line)
            WriteHostEntry(QString::fromLatin1(form), QString(), QString::fromLatin1(control), QString::number(line),
                           zero, written);
    };
    boxes("frmHud1P2", "ztTextSX", 801, 811);
    boxes("frmHud1P2C", "ztTextSX", 901, 905);
    boxes("frmHud1P2C", "ztTextBX", 905, 905);
    boxes("frmHud1P2C", "ztTextSX", 1001, 1008);
    boxes("frmHud1P2B", "ztTextSX", 1101, 1108);
    boxes("frmHud1P2B", "ztTextSX", 1111, 1113);
    boxes("frmHud1P2B", "ztTextSX", 1201, 1205);
    boxes("frmHud1P2B", "ztTextSX", 1301, 1307);
    boxes("frmHud1P2D", "ztTextSX", 1501, 1515);
}

QString Line806Description() {
    return Module1().Hud1AMode ? QStringLiteral("Mortg. Ins. Applic. Fee")
                               : QStringLiteral("Mortgage Ins. Application Fee");
}

QString Line807Description(bool hud1Text) {
    return hud1Text || !Module1().Hud1AMode ? QStringLiteral("Assumption Fee") : QStringLiteral("Mortgage Broker Fee");
}

}  // namespace brindle::ledra
