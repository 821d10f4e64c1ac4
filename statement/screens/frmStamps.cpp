/*
 * Works the stamps or tax on deeds and mortgages in a dialog around a StampsWorksheet model. The
 * constructor builds one column of boxes per kind, loads the model and shows its values and rows.
 * A checked entry goes through takeValues() into m_model, Calculate() works the taxes, and
 * showRows() puts the instruments, their basis and their tax into three lists. figuresWorked()
 * repeats this on a copy. OK calculates again, saves through the model and refreshes the
 * statement's totals.
 */
#include "statement/screens/frmStamps.h"

#include "controls/ztTextControl.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/DialogDefaults.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

constexpr double kStampsWidth = 13215;
constexpr double kStampsHeight = 7785;
// Indexed by the model's Kind, as are the box arrays, so Deeds and Mortgages must keep the values
// 0 and 1 in some order. The columns start 1920 apart and are 1800 wide, which leaves a gap of
// 120.
constexpr double kStampsColumnX[2] = {4080, 6000};
constexpr double kStampsColumnWidth = 1800;

QLabel* stampsLabel(ElasticOne* in, const QString& text, const QRectF& twips) {
    auto* label = new QLabel(text, in);
    in->setDesignRect(label, twips);
    return label;
}

QListWidget* stampsList(ElasticOne* in, const char* name, const QRectF& twips) {
    auto* list = new QListWidget(in);
    list->setObjectName(QString::fromLatin1(name));
    QFont courier(QStringLiteral("Courier New"));
    // The style hint lets Qt fall back to another typewriter face when Courier New is not
    // installed, so text padded with spaces still lines up.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    list->setFont(courier);
    in->setDesignRect(list, twips);
    return list;
}

}  // namespace

// The type of calculation goes to the model and also serves as the window's caption and title. The
// model is loaded last, after the boxes and lists that show it exist.
frmStamps::frmStamps(const QString& calculateType, QWidget* parent)
    : CalculationWorksheet(QStringLiteral("frmStamps"), QStringLiteral("Stamps/Taxes"),
                           QSizeF(kStampsWidth, kStampsHeight), parent),
      m_model(calculateType) {
    using K = StampsWorksheet::Kind;
    lblTitle = place<QLabel>(ElasticOne1, "lblTitle", QRectF(240, 120, 9000, 360));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    lblTitle->setFont(titleFont);
    const char* rowLabels[] = {"Rate per Unit", "Unit Amount", "Rate applies to first (amount)",
                               "Rate applicable to excess", "Maximum stamps/tax per Instrument"};
    for (int r = 0; r < 5; ++r)
        stampsLabel(ElasticOne1, QString::fromLatin1(rowLabels[r]), QRectF(240, 960 + 420 * r, 3720, 300));
    const int numbers = static_cast<int>(zttext::BoxStyle2::Numbers);
    const int dollars = static_cast<int>(zttext::BoxStyle2::Dollars);
    for (K kind : {K::Deeds, K::Mortgages}) {
        const double x = kStampsColumnX[kind];
        QLabel* heading =
            stampsLabel(ElasticOne1, kind == K::Deeds ? QStringLiteral("Deeds") : QStringLiteral("Mortgages"),
                        QRectF(x, 600, kStampsColumnWidth, 300));
        heading->setAlignment(Qt::AlignCenter);
        // A maxLength of 0 leaves the box's own limit in place, as the maximum and minimum boxes
        // have it. Each box made here is tagged "lockable" for the locking step further down.
        const auto box = [&](const QString& key, int style, int row, int maxLength) {
            const QByteArray name = key.toLatin1();
            QWidget* b =
                placeBox(ElasticOne1, name.constData(), style, QRectF(x, 900 + 420 * row, kStampsColumnWidth, 360));
            if (maxLength > 0) letRequired(b, u"MaxLength", maxLength);
            b->setProperty("Tag", QStringLiteral("lockable"));
            return b;
        };
        rate[kind] = box(StampsWorksheet::RateKey(kind), numbers, 0, 7);
        unit[kind] = box(StampsWorksheet::UnitKey(kind), numbers, 1, 12);
        // An amount, as large as any amount box takes.
        tier[kind] = box(StampsWorksheet::TierKey(kind), numbers, 2, 12);
        excessRate[kind] = box(StampsWorksheet::ExcessRateKey(kind), numbers, 3, 7);
        maximum[kind] = box(StampsWorksheet::MaximumKey(kind), dollars, 4, 0);
        // Row 5 has no label, and the box is hidden below. It would stand at 900 + 2100 = 3000 and
        // reach to 3360, over the top of the frame that starts at 3240.
        minimum[kind] = box(StampsWorksheet::MinimumKey(kind), dollars, 5, 0);
        minimum[kind]->setVisible(false);
        // Deeds are the frame of index 2, mortgages of index 1.
        auto* frame = place<ElasticOne>(ElasticOne1, "elLoanType", QRectF(x, 3240, kStampsColumnWidth, 1080),
                                        kind == K::Deeds ? 2 : 1);
        frame->setDesignSize(QSizeF(kStampsColumnWidth, 1080));
        const ChargeTo parties[3] = {ChargeTo::Buyer, ChargeTo::Seller, ChargeTo::Split};
        const char* captions[3] = {"Buyer", "Seller", "Split"};
        for (int p = 0; p < 3; ++p) {
            // Takes the control index from the model's key by dropping the 11 characters of
            // "optChargeTo": a key of "optChargeTo4" gives 4. A key with no number after them
            // would give 0, so the names in the model and this cut must change together.
            const int index = StampsWorksheet::OptionKey(kind, parties[p]).mid(11).toInt();
            // The frame is the parent, so Qt keeps the three choices exclusive within one kind,
            // and deeds and mortgages can be charged to different parties.
            QRadioButton* option =
                place<QRadioButton>(frame, "optChargeTo", QRectF(120, 60 + 330 * p, 1560, 300), index);
            option->setText(QString::fromLatin1(captions[p]));
            option->setProperty("Tag", QStringLiteral("lockable"));
            optChargeTo[index] = option;
        }
    }
    stampsLabel(ElasticOne1, QStringLiteral("Charge amount to:"), QRectF(240, 3300, 3720, 300));
    stampsLabel(ElasticOne1, QStringLiteral("Payee for Stamps/Taxes:"), QRectF(240, 4500, 3720, 300));
    ztPayee = placeBox(ElasticOne1, "ztPayee", static_cast<int>(zttext::BoxStyle::PlainText),
                       QRectF(4080, 4440, 5400, 360), true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    ztPayee->setFont(arial);
    letRequired(ztPayee, u"ztName", QStringLiteral("ztPayTo1204"));
    letRequired(ztPayee, u"ProrateBox", QStringLiteral("L110"));
    letRequired(ztPayee, u"CalculateType", QStringLiteral("Other tax/stamps -- Line 1204"));
    letRequired(ztPayee, u"PayeeInfo", QStringLiteral("True"));
    letRequired(ztPayee, u"ToolTips", QStringLiteral("Enter payee name or LLL for lender, SSS for settlement agent"));
    ztPayee->setToolTip(QStringLiteral("Enter LLL for lender, SSS for settlement agent"));
    stampsLabel(ElasticOne1, QStringLiteral("Instrument/Hud Line No:"), QRectF(240, 5040, 5000, 300));
    stampsLabel(ElasticOne1, QStringLiteral("Basis for tax/stamps:"), QRectF(7560, 5040, 2400, 300));
    stampsLabel(ElasticOne1, QStringLiteral("Tax Amount:"), QRectF(10200, 5040, 2400, 300));
    lstInstruments = stampsList(ElasticOne1, "lstInstruments", QRectF(240, 5340, 7200, 1320));
    lstBasis = stampsList(ElasticOne1, "lstBasis", QRectF(7560, 5340, 2520, 1320));
    lstTaxAmount = stampsList(ElasticOne1, "lstTaxAmount", QRectF(10200, 5340, 2520, 1320));
    // Neither total box is ever shown by this code, but showRows() keeps their text in step with
    // the model. They are declared as amounts like a visible money box.
    txtDeedStampsTotal =
        place<QLineEdit>(ElasticOne1, "txtDeedStampsTotal", QRectF(kStampsColumnX[0], 4920, 1800, 300));
    txtMortgageStampsTotal =
        place<QLineEdit>(ElasticOne1, "txtMortgageStampsTotal", QRectF(kStampsColumnX[1], 4920, 1800, 300));
    for (QLineEdit* total : {txtDeedStampsTotal, txtMortgageStampsTotal}) {
        vbctl::declareBoxKind(total, vbctl::BoxKind::Amount);
        total->setVisible(false);
    }
    placeCostInfo(QStringLiteral("Save Cost Info as Defaults for all future files"), QRectF(8160, 900, 2400, 420),
                  QRectF(8160, 1440, 4800, 420), m_model.values());
    placeOkCancel(QStringLiteral("OK"), QRectF(8160, 3360, 1800, 420), QRectF(10200, 3360, 1800, 420));
    placeStatus(kStampsWidth, kStampsHeight - 600);
    beginLoad();
    // Comes after the boxes and options have their "lockable" tag.
    ShowLockableControlsLocked(this);

    // As the window opens: its caption, title and payee capacity.
    setWindowTitle(calculateType);
    lblTitle->setText(calculateType);
    letRequired(ztPayee, u"MaxLength", PayeeBoxCapacity());

    try {
        m_model.Load();
    } catch (...) {
        // The model counts its own steps, and Step() tells how far it had come when the exception
        // was thrown. The window still opens with the values the model has.
        ReportStampsFailure("Error loading stamps form: ", m_model.Step());
    }
    showValues(m_model.values());
    showRows();
}

// The three lists are emptied and filled together, so that the same row number in each belongs to
// the same instrument. A model without rows leaves them all empty.
void frmStamps::showRows() {
    lstInstruments->clear();
    lstBasis->clear();
    lstTaxAmount->clear();
    for (const StampsWorksheet::Row& row : m_model.Rows()) {
        lstInstruments->addItem(row.instrument);
        lstBasis->addItem(row.basis);
        lstTaxAmount->addItem(row.tax);
    }
    txtDeedStampsTotal->setText(m_model.values().value(QStringLiteral("txtDeedStampsTotal")));
    txtMortgageStampsTotal->setText(m_model.values().value(QStringLiteral("txtMortgageStampsTotal")));
}

// Brings the entries into the model, calculates and shows the rows. After a failure the message
// comes first and showRows() then displays what the model holds.
void frmStamps::CalculateTotalStamps() {
    try {
        takeValues(m_model.values());
        m_model.Calculate();
    } catch (...) {
        ReportStampsFailure("Error calculating stamps: ", m_model.Step());
    }
    showRows();
}

QHash<QString, Currency> frmStamps::figuresWorked() const {
    // Calculates on a copy, so that asking for the figures changes neither the model nor the
    // lists. Unlike CalculateTotalStamps() it catches nothing: an exception goes on to the caller.
    StampsWorksheet trial = m_model;
    takeValues(trial.values());
    trial.Calculate();
    const StampsWorksheet::Outputs out = trial.Compute(false);
    QHash<QString, Currency> worked = {{QStringLiteral("txtDeedStampsTotal"), trial.DeedTotal()},
                                       {QStringLiteral("txtMortgageStampsTotal"), trial.MortgageTotal()}};
    // The line's amounts are included when the model says its columns would be written. With a
    // line of "1204" the entries are "B1204" for the buyer and "S1204" for the seller; otherwise
    // the two totals stand alone.
    if (out.writeColumns) {
        worked.insert(QStringLiteral("B") + trial.MyHudLine(), MoneyToCurrency(out.buyer));
        worked.insert(QStringLiteral("S") + trial.MyHudLine(), MoneyToCurrency(out.seller));
    }
    return worked;
}

void frmStamps::validateBox(QWidget* box, bool& Cancel) {
    if (box == ztPayee) {
        validatePayee(box, Cancel);
        return;
    }
    // Rates and the amount of the first tier are formatted with 6 places and the unit with 4. For
    // the maximum and minimum places stays 0, so they skip formatNumber() and go straight to the
    // common check.
    int places = 0;
    for (int k = 0; k < 2; ++k) {
        if (box == rate[k] || box == tier[k] || box == excessRate[k]) places = 6;
        if (box == unit[k]) places = 4;
    }
    // The number is checked before the handler holds the entry as the box's
    // value: a refused entry is never what Escape gives back.
    if (places > 0) formatNumber(box, places, Cancel);
    if (Cancel) return;
    fieldEvents()->Validate(box, Cancel);
    if (Cancel) return;
    // Reached when both checks have passed, so a refused entry never gets into the calculation.
    // The status line is cleared afterwards, which removes any message left from before.
    CalculateTotalStamps();
    setStatus(QString());
}

// An entry still being edited is checked first. Then the model takes the boxes again and
// recalculates, because Save() works from the model and not from the controls.
void frmStamps::OKButton_Click() {
    if (activeEntryRefused()) return;
    try {
        takeValues(m_model.values());
        m_model.Calculate();
        m_model.Save(payeeChanged(), true);
        // Follows Save(), so that the totals are worked from the amounts just written. A failure
        // here is reported like one in saving, and the window stays open.
        HudTotals().RefreshTotals();
    } catch (...) {
        ReportStampsFailure("Error saving stamps calculation: ", m_model.Step());
        return;
    }
    accept();
}

}  // namespace brindle::ledra

#include "moc_frmStamps.cpp"
