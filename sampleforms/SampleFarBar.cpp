/*
 * Builds three sample forms from tables of control names and captions, and ties them to a hub
 * object that is reached by method name. A factory creates the form, lays out one widget for each
 * table row, connects its change signal to the hub and registers the text boxes as amounts, ruled
 * boxes or free text. Later, showing the form runs its activation, Preprocess has the hub load the
 * controls, and PrinterForm asks the hub for the matching print window. The forms keep a plain
 * pointer to the hub, so the hub must outlive them.
 */
#include "SampleFarBar.h"
#include "SamplePlace.h"

#include "platform/dispatch/CallByName.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace brindle::tabssample {
namespace {

// A field of a sample form: its control name, the element of a control
// array (-1 for none) and its caption; a name beginning "chk" is a check
// box.
struct FarBarField {
    const char* name;
    int index;
    const char* caption;
};

// Rows that share a name, such as chkReminder 0, 1 and 2, are elements of one control array and
// differ only by index, so each name and index pair must stay unique. Row order is also screen
// order.
constexpr FarBarField kRiderFields[] = {{"txtCondoApproveDays", -1, "Condo: days for the association to approve"},
                                        {"txtCurrentMaint", -1, "Condo: current maintenance"},
                                        {"chkCondoReceipt", -1, "Condo: documents received"},
                                        {"txtAppraisalRepairs", -1, "VA/FHA: repairs up to"},
                                        {"chkVaFha", 0, "VA/FHA: VA"},
                                        {"chkVaFha", 1, "VA/FHA: FHA"},
                                        {"txtAsIsDays", -1, "As Is: inspection days"},
                                        {"txtHoaName", -1, "HOA: association"},
                                        {"chkHoaAssessments", 0, "HOA: assessments"},
                                        {"chkReminder", 0, "Reminder: FIRPTA"},
                                        {"chkReminder", 1, "Reminder: evidence of title (abstract)"},
                                        {"chkReminder", 2, "Reminder: evidence of title (So. Fla)"},
                                        {"txtRiskDocuments", -1, "Lead: risk documents"},
                                        {"chkLeadKnowledge", 0, "Lead: seller knows of lead-based paint"},
                                        {"txtAssumedLoanRate", -1, "Assumption: rate"},
                                        {"chkCCLWaiver", -1, "CCCL: waiver"},
                                        {"txtInteriorType", -1, "Insulation: interior type"},
                                        {"txtSFTitleDays", -1, "So. Fla: title days"},
                                        {"txtInsuranceDays", -1, "Insurance: days"},
                                        {"txtInspectDays", -1, "Right to inspect: days"},
                                        {"txtBuyerApprovalDate", -1, "Buyer's attorney approval date"},
                                        {"txtSellerApprovalDate", -1, "Seller's attorney approval date"},
                                        {"txtZoningCategory", -1, "Rezoning: category"},
                                        {"txtBuyersExistingProperty", -1, "Buyer's sale: property"},
                                        {"txtKickDeposit", -1, "Kick-out: deposit"},
                                        {"txtBackUpDate", -1, "Back-up: date"},
                                        {"txtPmmRate", -1, "Seller financing: rate"},
                                        {"txtPreRent", -1, "Pre-occupancy: rent"},
                                        {"txtPostRent", -1, "Post-occupancy: rent"},
                                        {"txtGrossRents", -1, "Existing tenant: gross rents"}};

constexpr FarBarField kFarBar5Fields[] = {{"txtSeller", -1, "Seller"},
                                          {"txtBuyer", -1, "Buyer"},
                                          {"txtPrice", -1, "Purchase price"},
                                          {"txtCloseDate", -1, "Closing date"}};

// The prior FAR riders' fields, each with its tab index.
struct FarResField {
    const char* name;
    int tabIndex;
    const char* caption;
};

// The number here is a tab index, not a control array element, which is why this table has its own
// type and its own layout loop in farResRiders.
constexpr FarResField kFarResFields[] = {{"txtCondoName", 12, "Condo: association"},
                                         {"txtVaFundingFee", 89, "VA: funding fee"},
                                         {"txtAsIsDays", 95, "As Is: inspection days"},
                                         {"txtFloodZone", 120, "Flood: zone"},
                                         {"txtAddlTerms", 152, "Additional terms"}};

// The amounts among the fields: money shown as money once typed.
bool isFarBarAmount(const char* name) {
    // The comparison is exact and case-sensitive. A new money field has to be added to this list
    // as well as to its table, or ruleFarBarField will treat it as a ruled or free text box.
    for (const char* amount : {"txtPrice", "txtCurrentMaint", "txtAppraisalRepairs", "txtKickDeposit", "txtPreRent",
                               "txtPostRent", "txtGrossRents", "txtVaFundingFee"})
        if (qstrcmp(name, amount) == 0) return true;
    return false;
}

// What a field that takes no free text takes: "date", "days" or "rate";
// nullptr for any other.
const char* ruleOfFarBarField(const char* name) {
    // The rule comes from the end of the control name alone: txtBackUpDate gives "date",
    // txtSFTitleDays gives "days", txtPmmRate gives "rate", and txtZoningCategory gives nullptr.
    // Renaming a control can therefore change what it accepts. The results are string literals, so
    // the pointer stays valid after the call.
    const QLatin1String n(name);
    if (n.endsWith(QLatin1String("Date"))) return "date";
    if (n.endsWith(QLatin1String("Days"))) return "days";
    if (n.endsWith(QLatin1String("Rate"))) return "rate";
    return nullptr;
}

// The field's place among the form's amount and ruled boxes; any other
// field takes free text (a name, a zone, a term).
void ruleFarBarField(SampleFarBarForm* form, QLineEdit* edit, const char* name) {
    // The amount list is asked first, so a name in it would stay an amount even if it ended in
    // "Date", "Days" or "Rate".
    if (isFarBarAmount(name))
        form->addAmount(edit);
    else if (const char* rule = ruleOfFarBarField(name))
        form->addRuled(edit, QString::fromLatin1(rule));
    else
        vbctl::declareBoxKind(edit, vbctl::BoxKind::Text);
}

// Places the fields in columns; what the user types or ticks marks the form
// and the transaction changed, through the hub.
template <std::size_t N>
void placeFarBarFields(QObject* hub, SampleFarBarForm* form, const FarBarField (&fields)[N], int perColumn) {
    // The layout installs itself on the form, and a widget takes only one layout, so this may run
    // once per form.
    auto* grid = new QGridLayout(form);
    int i = 0;
    for (const FarBarField& f : fields) {
        // Fields fill downwards, and each block takes two grid columns, caption then box. With 15
        // per column, field 17 (txtSFTitleDays) lands in row 2, with its caption in column 2 and
        // its box in column 3.
        const int row = i % perColumn, column = 2 * (i / perColumn);
        if (QLatin1String(f.name).startsWith(QLatin1String("chk"))) {
            auto* box = place<QCheckBox>(form, f.name, f.index);
            box->setText(QString::fromLatin1(f.caption));
            // The form is the connection's context object, so the connection ends with the form
            // and the captured form pointer is not used after that.
            QObject::connect(box, &QCheckBox::stateChanged, form,
                             [hub, form] { callByName(hub, u"MyOptClickEvent", {form}); });
            // A check box carries its own caption, so it goes straight into the box column and
            // leaves the caption column empty.
            grid->addWidget(box, row, column + 1);
        } else {
            grid->addWidget(new QLabel(QString::fromLatin1(f.caption), form), row, column);
            auto* edit = place<QLineEdit>(form, f.name, f.index);
            // textChanged, unlike textEdited, also fires when code sets the text, so filling the
            // box from the program reaches MyChangeEvent too.
            QObject::connect(edit, &QLineEdit::textChanged, form,
                             [hub, form] { callByName(hub, u"MyChangeEvent", {form}); });
            ruleFarBarField(form, edit, f.name);
            grid->addWidget(edit, row, column + 1);
        }
        ++i;
    }
}

}  // namespace

SampleTabbedField::SampleTabbedField(QWidget* form, const char* name, int tabIndex)
    : QLineEdit(form), m_tabIndex(tabIndex) {
    // The object name is what RuledBoxes compares with the handler's prefix, so a ruled box such
    // as txtAsIsDays is found by its events only under this name.
    setObjectName(QString::fromLatin1(name));
}

// Leaves the form without fields or layout; the factories add those afterwards. The hub is also
// handed to the amount and ruled box helpers, and the caption serves as both Tag and window title.
SampleFarBarForm::SampleFarBarForm(QObject* hub, const QString& name, const QString& caption,
                                   const QString& printWindow)
    : m_hub(hub), m_amounts(hub), m_ruled(hub), m_printWindow(printWindow) {
    setObjectName(name);
    setProperty("Tag", caption);
    setProperty("MDIChild", true);
    setWindowTitle(caption);
}

// The form is created without a parent, so the caller takes ownership, as with the other two
// factories. The 30 fields at 15 per column make two full blocks.
SampleFarBarForm* SampleFarBarForm::riders(QObject* hub) {
    auto* form = new SampleFarBarForm(hub, QStringLiteral("frmGroupC"), QStringLiteral("Sample Riders"),
                                      QStringLiteral("frmPrintFarBarFar"));
    placeFarBarFields(hub, form, kRiderFields, 15);
    return form;
}

SampleFarBarForm* SampleFarBarForm::farBar5(QObject* hub) {
    auto* form = new SampleFarBarForm(hub, QStringLiteral("frmSampleFarBar5"),
                                      QStringLiteral("Sample FAR/BAR-5 Contract"), QStringLiteral("frmPrintFarBar"));
    placeFarBarFields(hub, form, kFarBar5Fields, 4);
    return form;
}

SampleFarBarForm* SampleFarBarForm::farResRiders(QObject* hub) {
    auto* form = new SampleFarBarForm(hub, QStringLiteral("frmFarResRider"),
                                      QStringLiteral("Sample FAR Residential Riders"), QStringLiteral("frmPrintFarRes"));
    auto* grid = new QGridLayout(form);
    int row = 0;
    for (const FarResField& f : kFarResFields) {
        grid->addWidget(new QLabel(QString::fromLatin1(f.caption), form), row, 0);
        auto* edit = new SampleTabbedField(form, f.name, f.tabIndex);
        QObject::connect(edit, &QLineEdit::textChanged, form, [hub, form] { callByName(hub, u"MyChangeEvent", {form}); });
        // Of this table's fields, txtVaFundingFee becomes an amount and txtAsIsDays a "days" box;
        // the other three take free text.
        ruleFarBarField(form, edit, f.name);
        grid->addWidget(edit, row++, 1);
    }
    return form;
}

void SampleFarBarForm::Preprocess() { callByName(m_hub, u"LoadControlsFromCol", {this}); }

void SampleFarBarForm::Preprocess(bool PrintTime) {
    Q_UNUSED(PrintTime);
    Preprocess();
}

// Activation follows every show event, not just the first, so Form_Activate has to bear being run
// repeatedly on the same form.
void SampleFarBarForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

// The print window is looked up by name on each call and not kept. The result is nullptr when the
// object the hub returns is not a widget.
QWidget* SampleFarBarForm::PrinterForm() const {
    return qobject_cast<QWidget*>(objectOf(callRequired(m_hub, u"FormFromString", {m_printWindow})));
}

}  // namespace brindle::tabssample

#include "moc_SampleFarBar.cpp"
