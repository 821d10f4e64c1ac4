#include "statement/calc/StampsWorksheet.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/PackedValues.h"
#include "statement/calc/StampArithmetic.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QStringList>

namespace brindle::ledra {

namespace {

constexpr int kStampColumnWidth = 14;
const char* const kStampKindNames[2] = {"Deed", "Mortgage"};
// The options of each kind: Buyer, Seller, Split.
constexpr int kStampOptions[2][3] = {{0, 1, 4}, {2, 3, 5}};
// Without saved defaults deeds go to the seller, mortgages to the buyer.
constexpr bool kStampOptionFallback[2][3] = {{false, true, false}, {true, false, false}};

QList<WorksheetValues::Control> stampControls() {
    using K = StampsWorksheet::Kind;
    QList<WorksheetValues::Control> c;
    for (QString (*key)(K) :
         {&StampsWorksheet::RateKey, &StampsWorksheet::UnitKey, &StampsWorksheet::TierKey,
          &StampsWorksheet::ExcessRateKey, &StampsWorksheet::MaximumKey, &StampsWorksheet::MinimumKey})
        for (K kind : {K::Deeds, K::Mortgages}) c.append({key(kind), {}, true, false});
    for (int i = 0; i < 6; ++i) c.append({QStringLiteral("optChargeTo"), QString::number(i), true, true});
    c.append({StampsWorksheet::PayeeKey(), {}, false, false});
    c.append({QStringLiteral("txtDeedStampsTotal"), {}, false, false});
    c.append({QStringLiteral("txtMortgageStampsTotal"), {}, false, false});
    return c;
}

int partyIndex(ChargeTo party) {
    switch (party) {
        case ChargeTo::Buyer: return 0;
        case ChargeTo::Seller: return 1;
        case ChargeTo::Split: return 2;
        default: raiseVb(vberr::InvalidProcedureCall);
    }
}

void writeStampField(const QString& field, const QString& value) {
    bool written = false;
    SetFieldValue(field, value, written);
}

bool payeeBoxLine(const QString& line) { return line == u"1204" || line == u"1205"; }

}  // namespace

QList<StampInstrument> StatementStampInstruments() {
    QList<StampInstrument> out;
    if (const std::shared_ptr<Collection>& fields = Module1().StampFields) {
        for (const Collection::Entry& e : *fields)
            if (const auto record = e.item.as<clsStampControl>()) out.append({record->ZtName, record->CalculateType});
        return out;
    }
    // Not loaded yet: the same records as the statement keeps them.
    for (const FieldAttribute& r : ReadFieldAttributeList(FieldValue(QString::fromLatin1(fieldname::StampControls))))
        if (IsStampBearing(r.Value)) out.append({r.FieldName, r.Value});
    return out;
}

const QStringList& StampsWorksheet::LineCalculateTypes() {
    static const QStringList types = {
        QStringLiteral("City/county tax/stamps -- Line 1202"), QStringLiteral("State tax/stamps -- Line 1203"),
        QStringLiteral("Other tax/stamps -- Line 1204"), QStringLiteral("Other tax/stamps -- Line 1205")};
    return types;
}

StampsWorksheet::StampsWorksheet(const QString& calculateType)
    : m_calculateType(calculateType), m_values(stampControls()) {
    if (!LineCalculateTypes().contains(calculateType)) raiseVb(vberr::InvalidProcedureCall);
    m_line = calculateType.right(4);
}

QString StampsWorksheet::HudFormDefaultsString() const {
    return QStringLiteral("frmStamps_Defaults_") + m_calculateType;
}

QString StampsWorksheet::RateKey(Kind kind) {
    return QStringLiteral("zt%1Rate").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::UnitKey(Kind kind) {
    return QStringLiteral("zt%1Unit").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::TierKey(Kind kind) {
    return QStringLiteral("ztTier%1").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::ExcessRateKey(Kind kind) {
    return QStringLiteral("zt%1RateTier2").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::MaximumKey(Kind kind) {
    return QStringLiteral("zt%1Maximum").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::MinimumKey(Kind kind) {
    return QStringLiteral("zt%1Minimum").arg(QLatin1String(kStampKindNames[kind]));
}
QString StampsWorksheet::OptionKey(Kind kind, ChargeTo party) {
    return QStringLiteral("optChargeTo") + QString::number(kStampOptions[kind][partyIndex(party)]);
}

void StampsWorksheet::Load() {
    m_step = 2;
    m_values.clear();
    m_step = 4;
    m_values.restore(FieldValue(StateField()));
    m_step = 6;
    m_values.set(PayeeKey(),
                 PayeeNameOf((payeeBoxLine(m_line) ? QStringLiteral("ztPayTo") : QStringLiteral("B")) + m_line));
    const QString section = HudFormDefaultsString();
    m_step = 7;
    m_values.fillLockableDefaults(section);
    m_step = 8;
    const ChargeTo parties[3] = {ChargeTo::Buyer, ChargeTo::Seller, ChargeTo::Split};
    for (Kind kind : {Deeds, Mortgages}) {
        if (Module1().Hud1AMode) {
            for (ChargeTo p : parties) m_values.setOption(OptionKey(kind, p), p == ChargeTo::Buyer);
            continue;
        }
        bool any = false;
        for (ChargeTo p : parties) any = any || m_values.option(OptionKey(kind, p));
        if (any) continue;
        for (int i = 0; i < 3; ++i) {
            const QString key = OptionKey(kind, parties[i]);
            m_values.setOption(key, m_values.optionDefault(section, key, kStampOptionFallback[kind][i]));
        }
    }
    m_ratedWhenLoaded = Rated(Deeds) || Rated(Mortgages);
    m_step = 9;
    Calculate();
}

void StampsWorksheet::Calculate(const QList<StampInstrument>& instruments) {
    m_step = 1;
    m_rows.clear();
    m_totals[Deeds] = m_totals[Mortgages] = Currency();
    m_step = 2;
    const bool hud1A = Module1().Hud1AMode;
    for (const StampInstrument& instrument : instruments) {
        const QString field = instrument.fieldName;
        if (!hud1A && field.compare(QLatin1String("L1600"), Qt::CaseInsensitive) == 0) continue;
        if (hud1A && (field.compare(QLatin1String("L202"), Qt::CaseInsensitive) == 0 ||
                      field.compare(QLatin1String("L101"), Qt::CaseInsensitive) == 0))
            continue;
        const clsCalculateType calculateType(instrument.calculateType);
        const QString type = calculateType.InstrumentType().toLower();
        if (calculateType.YesOrNo().toLower() != u"yes") continue;
        Kind kind;
        if (type == u"mortgage")
            kind = Mortgages;
        else if (type == u"deed")
            kind = Deeds;
        else
            continue;
        const QString taxBasis = calculateType.TaxBasis();
        const QString basisText =
            formats::FormatCurrency(MoneyToCurrency(taxBasis.isEmpty() ? FieldValue(field) : taxBasis));
        Currency tax =
            StampTax(MoneyToCurrency(m_values.value(UnitKey(kind))), MoneyToDecimal(m_values.value(RateKey(kind))),
                     MoneyToCurrency(basisText), MoneyToCurrency(m_values.value(TierKey(kind))),
                     MoneyToCurrency(m_values.value(ExcessRateKey(kind))));
        const Currency minimum = MoneyToCurrency(m_values.value(MinimumKey(kind)));
        const Currency maximum = MoneyToCurrency(m_values.value(MaximumKey(kind)));
        if (minimum > tax) tax = minimum;
        if (maximum > Currency() && maximum < tax) tax = maximum;
        Row row;
        row.kind = kind;
        row.instrument = (kind == Mortgages ? QStringLiteral("Mortgage, ") : QStringLiteral("Deed, ")) +
                         LineNumberOfField(field) + u' ' + LineDescriptionOfField(field);
        row.basis = basisText.rightJustified(kStampColumnWidth);
        row.tax = formats::FormatCurrency(tax).rightJustified(kStampColumnWidth);
        m_rows.append(row);
        m_step = 8;
        m_totals[kind] += tax;
        m_step = 2;
    }
    m_step = 9;
    m_values.set(QStringLiteral("txtDeedStampsTotal"), formats::FormatCurrency(m_totals[Deeds]));
    m_values.set(QStringLiteral("txtMortgageStampsTotal"), formats::FormatCurrency(m_totals[Mortgages]));
}

bool StampsWorksheet::Rated(Kind kind) const {
    const auto positive = [this](const QString& key) { return MoneyToCurrency(m_values.value(key)) > Currency(); };
    if (positive(RateKey(kind))) return positive(UnitKey(kind));
    if (positive(TierKey(kind))) return positive(ExcessRateKey(kind));
    return positive(MinimumKey(kind));
}

ChargeTo StampsWorksheet::ChargedTo(Kind kind) const {
    if (Module1().Hud1AMode) return ChargeTo::Buyer;
    for (ChargeTo p : {ChargeTo::Buyer, ChargeTo::Seller, ChargeTo::Split})
        if (m_values.option(OptionKey(kind, p))) return p;
    return ChargeTo::None;
}

bool StampsWorksheet::HoldsCostInformation() const {
    const auto positive = [this](const QString& key) { return MoneyToCurrency(m_values.value(key)) > Currency(); };
    for (Kind kind : {Deeds, Mortgages}) {
        if (positive(UnitKey(kind)) || positive(RateKey(kind))) return true;
        if (positive(TierKey(kind)) && positive(ExcessRateKey(kind))) return true;
    }
    return false;
}

void StampsWorksheet::ClearCostInformation() {
    for (Kind kind : {Deeds, Mortgages})
        for (const QString& key : {RateKey(kind), UnitKey(kind), TierKey(kind), ExcessRateKey(kind), MinimumKey(kind)})
            m_values.set(key, QStringLiteral("0.00"));
}

StampsWorksheet::Outputs StampsWorksheet::Compute(bool payeeChanged) const {
    Outputs out;
    Currency buyer, seller;
    Currency first, second;
    switch (ChargedTo(Deeds)) {
        case ChargeTo::Buyer: buyer = m_totals[Deeds]; break;
        case ChargeTo::Seller: seller = m_totals[Deeds]; break;
        case ChargeTo::Split:
            // The odd cent of a deed goes to the seller.
            SplitInHalves(m_totals[Deeds], first, second);
            seller = first;
            buyer = second;
            break;
        default: break;
    }
    switch (ChargedTo(Mortgages)) {
        case ChargeTo::Buyer: buyer += m_totals[Mortgages]; break;
        case ChargeTo::Seller: seller += m_totals[Mortgages]; break;
        case ChargeTo::Split:
            // The odd cent of a mortgage goes to the buyer.
            SplitInHalves(m_totals[Mortgages], first, second);
            buyer += first;
            seller += second;
            break;
        default: break;
    }
    const bool deedsRated = Rated(Deeds);
    const bool mortgagesRated = Rated(Mortgages);
    const bool rated = deedsRated || mortgagesRated;
    const QString zero = formats::FormatCurrency(Currency());
    out.writeColumns = rated || m_ratedWhenLoaded;
    out.buyer = rated ? formats::FormatCurrency(buyer) : zero;
    out.seller = rated ? formats::FormatCurrency(seller) : zero;
    if (!Module1().Hud1AMode && (m_line == u"1202" || m_line == u"1203")) {
        const bool city = m_line == u"1202";
        // A kind no longer rated on a line that was drops its old amount.
        if (deedsRated || m_ratedWhenLoaded) {
            out.itemisedDeedField = QString::fromLatin1(city ? fieldname::CityStampsDeed : fieldname::StateStampsDeed);
            out.itemisedDeed = deedsRated ? formats::FormatCurrency(m_totals[Deeds]) : zero;
        }
        if (mortgagesRated || m_ratedWhenLoaded) {
            out.itemisedMortgageField =
                QString::fromLatin1(city ? fieldname::CityStampsMortgage : fieldname::StateStampsMortgage);
            out.itemisedMortgage = mortgagesRated ? formats::FormatCurrency(m_totals[Mortgages]) : zero;
        }
    }
    out.writePayee = payeeChanged;
    out.payee = m_values.value(PayeeKey());
    return out;
}

void StampsWorksheet::Save(bool payeeChanged, bool storeState) {
    m_step = 1;
    const Outputs out = Compute(payeeChanged);
    const QString state = m_values.stateText();
    m_step = 2;
    HostContract& h = host();
    h.MyOptClickEvent(h.pubActiveForm());
    m_step = 6;
    if (!out.itemisedDeedField.isEmpty()) writeStampField(out.itemisedDeedField, out.itemisedDeed);
    if (!out.itemisedMortgageField.isEmpty()) writeStampField(out.itemisedMortgageField, out.itemisedMortgage);
    m_step = 7;
    if (out.writeColumns) {
        writeStampField(QStringLiteral("B") + m_line, out.buyer);
        writeStampField(QStringLiteral("S") + m_line, out.seller);
    }
    m_step = 8;
    if (out.writePayee) {
        QString payee = out.payee;
        if (payeeBoxLine(m_line)) {
            QString box = QStringLiteral("ztPayTo") + m_line;
            HudTotals().FilePayees()->AssociatePayee(payee, box);
            writeStampField(box, out.payee);
        } else {
            QString field = QStringLiteral("B") + m_line;
            HudTotals().FilePayees()->AssociatePayee(payee, field);
        }
    }
    m_step = 10;
    if (storeState) writeStampField(StateField(), state);
    // What is saved is what the line now holds.
    m_ratedWhenLoaded = Rated(Deeds) || Rated(Mortgages);
}

void StampsWorksheet::StoreState() { writeStampField(StateField(), m_values.stateText()); }

void ReportStampsFailure(const char* what, int step) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(QLatin1String(what) + QString::number(f.number) + u' ' + f.description + QStringLiteral(" line: ") +
                      QString::number(step),
                  vbCritical, QStringLiteral("Error"));
}

void UpdateStamps() {
    for (const QString& type : StampsWorksheet::LineCalculateTypes()) {
        StampsWorksheet line(type);
        try {
            line.Load();
        } catch (...) {
            ReportStampsFailure("Error loading stamps form: ", line.Step());
            continue;
        }
        try {
            line.Save(false, false);
        } catch (...) {
            ReportStampsFailure("Error saving stamps calculation: ", line.Step());
        }
    }
    HudTotals().RefreshTotals();
}

QHash<QString, Currency> StampsWorkedWith(const QString& field, const QString& amountText) {
    QList<StampInstrument> instruments = StatementStampInstruments();
    for (StampInstrument& instrument : instruments) {
        if (instrument.fieldName.compare(field, Qt::CaseInsensitive) != 0) continue;
        clsCalculateType type(instrument.calculateType);
        if (!type.TaxBasis().isEmpty()) continue;
        type.setTaxBasis(amountText);
        instrument.calculateType = type.CalculateType;
    }
    QHash<QString, Currency> worked = {{field, MoneyToCurrency(amountText)}};
    for (const QString& type : StampsWorksheet::LineCalculateTypes()) {
        try {
            StampsWorksheet line(type);
            line.Load();
            line.Calculate(instruments);
            const StampsWorksheet::Outputs out = line.Compute(false);
            if (!out.writeColumns) continue;
            worked.insert(QStringLiteral("B") + line.MyHudLine(), MoneyToCurrency(out.buyer));
            worked.insert(QStringLiteral("S") + line.MyHudLine(), MoneyToCurrency(out.seller));
            if (!out.itemisedDeedField.isEmpty() && !out.itemisedDeed.isEmpty())
                worked.insert(out.itemisedDeedField, MoneyToCurrency(out.itemisedDeed));
            if (!out.itemisedMortgageField.isEmpty() && !out.itemisedMortgage.isEmpty())
                worked.insert(out.itemisedMortgageField, MoneyToCurrency(out.itemisedMortgage));
        } catch (const VbError&) {
            continue;
        }
    }
    return worked;
}

}  // namespace brindle::ledra
