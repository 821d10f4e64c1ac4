#include "statement/calc/RecordingCharges.h"

#include "host/data/Formats.h"
#include "host/hub/HostContract.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsPayees.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldNames.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"

#include <QStringList>

namespace brindle::ledra {

namespace {

const char* const kRecordingKinds[RecordingCharges::kColumns] = {"Deed", "Mortgage", "Release"};
const char* const kRecordingDocuments[RecordingCharges::kColumns] = {"ztNumberOfDeeds", "ztNumberOfMortgages",
                                                                     "ztNumberOfReleases"};
const char* const kRecordingFields[RecordingCharges::kColumns] = {fieldname::RecordDeed, fieldname::RecordMortgage,
                                                                  fieldname::RecordReleases};

// A whole number of pages, halves to the even number (2.5 -> 2, 1.5 -> 2).
std::int64_t wholePagesHalfEven(Currency pages) {
    const std::int64_t raw = pages.raw();
    std::int64_t whole = raw / Currency::Scale;
    std::int64_t rest = raw % Currency::Scale;
    if (rest < 0) {
        rest += Currency::Scale;
        --whole;
    }
    const std::int64_t twice = 2 * rest;
    if (twice > Currency::Scale || (twice == Currency::Scale && (whole % 2 != 0))) ++whole;
    return whole;
}

QList<WorksheetValues::Control> recordingControls() {
    QList<WorksheetValues::Control> c;
    for (int k = 0; k < RecordingCharges::kColumns; ++k)
        c.append({RecordingCharges::DocumentsKey(k), {}, false, false});
    for (int k = 0; k < RecordingCharges::kColumns; ++k) c.append({RecordingCharges::PagesKey(k), {}, false, false});
    for (int k = 0; k < RecordingCharges::kColumns; ++k) c.append({RecordingCharges::FirstPageKey(k), {}, true, false});
    for (int k = 0; k < RecordingCharges::kColumns; ++k)
        c.append({RecordingCharges::AdditionalPageKey(k), {}, true, false});
    for (int k = 0; k < RecordingCharges::kColumns; ++k)
        c.append({QStringLiteral("ztTotalCost"), QString::number(k), false, false});
    for (int i = 0; i < 2 * RecordingCharges::kColumns; ++i)
        c.append({QStringLiteral("optChargeTo"), QString::number(i), true, true});
    c.append({RecordingCharges::PayeeKey(), {}, false, false});
    return c;
}

void writeRecordingField(const QString& field, const QString& value) {
    bool written = false;
    SetFieldValue(field, value, written);
}

}  // namespace

QString RecordingCharges::DefaultsSection() { return QStringLiteral("frmRecording_Defaults_Recording"); }

QString RecordingCharges::DocumentsKey(int column) { return QString::fromLatin1(kRecordingDocuments[column]); }
QString RecordingCharges::PagesKey(int column) {
    return QStringLiteral("ztNumberOf") + QLatin1String(kRecordingKinds[column]) + QStringLiteral("Pages");
}
QString RecordingCharges::FirstPageKey(int column) {
    return QStringLiteral("ztCostToRecord") + QLatin1String(kRecordingKinds[column]) + QStringLiteral("FirstPage");
}
QString RecordingCharges::AdditionalPageKey(int column) {
    return QStringLiteral("ztCostToRecord") + QLatin1String(kRecordingKinds[column]) + QStringLiteral("sAddlPages");
}
QString RecordingCharges::TotalKey(int column) { return QStringLiteral("ztTotalCost") + QString::number(column); }
QString RecordingCharges::BuyerOptionKey(int column) {
    return QStringLiteral("optChargeTo") + QString::number(2 * column);
}
QString RecordingCharges::SellerOptionKey(int column) {
    return QStringLiteral("optChargeTo") + QString::number(2 * column + 1);
}

QString RecordingCharges::ColumnTotal(const QString& documents, const QString& pages, const QString& firstPage,
                                      const QString& additionalPage) {
    const Currency docs = MoneyToCurrency(documents);
    const std::int64_t extra = wholePagesHalfEven(MoneyToCurrency(pages) - docs);
    if (extra < 0) return QString();
    const Currency total =
        MoneyToCurrency(firstPage).timesRate(Currency::Rate{docs.raw(), 4}, Currency::Rounding::FourPlacesHalfEven) +
        MoneyToCurrency(additionalPage).times(extra);
    return formats::FormatCurrency(total);
}

RecordingCharges::RecordingCharges() : m_values(recordingControls()) {}

void RecordingCharges::Load() {
    m_values.clear();
    m_values.restore(FieldValue(QString::fromLatin1(fieldname::RecordingWorksheet)));
    m_values.set(PayeeKey(), PayeeNameOf(QStringLiteral("B1201")));
    const QString section = DefaultsSection();
    m_values.fillLockableDefaults(section);
    for (int k = 0; k < kColumns; ++k) {
        if (Module1().Hud1AMode) {
            m_values.setOption(BuyerOptionKey(k), true);
            m_values.setOption(SellerOptionKey(k), false);
        } else if (!m_values.option(BuyerOptionKey(k)) && !m_values.option(SellerOptionKey(k))) {
            m_values.setOption(BuyerOptionKey(k), m_values.optionDefault(section, BuyerOptionKey(k), false));
            m_values.setOption(SellerOptionKey(k), m_values.optionDefault(section, SellerOptionKey(k), false));
        }
        RecomputeColumn(k);
    }
}

void RecordingCharges::RecomputeColumn(int column) {
    m_values.set(TotalKey(column),
                 ColumnTotal(m_values.value(DocumentsKey(column)), m_values.value(PagesKey(column)),
                             m_values.value(FirstPageKey(column)), m_values.value(AdditionalPageKey(column))));
}

ChargeTo RecordingCharges::ChargedTo(int column) const {
    if (Module1().Hud1AMode) return ChargeTo::Buyer;
    if (m_values.option(BuyerOptionKey(column))) return ChargeTo::Buyer;
    if (m_values.option(SellerOptionKey(column))) return ChargeTo::Seller;
    return ChargeTo::None;
}

RecordingCharges::Outputs RecordingCharges::Compute() const {
    Outputs out;
    Currency buyer, seller;
    for (int k = 0; k < kColumns; ++k) {
        const QString shown = m_values.value(TotalKey(k));
        const Currency total = MoneyToCurrency(shown);
        switch (ChargedTo(k)) {
            case ChargeTo::Buyer: buyer += total; break;
            case ChargeTo::Seller: seller += total; break;
            default: break;
        }
        out.recordFields[k] = shown;
    }
    out.itemised = !Module1().Hud1AMode;
    out.b1201 = formats::FormatCurrency(buyer);
    out.s1201 = formats::FormatCurrency(seller);
    return out;
}

void RecordingCharges::Save(bool payeeChanged) {
    const Outputs out = Compute();
    const QString state = m_values.stateText();
    HostContract& h = host();
    h.MyOptClickEvent(h.pubActiveForm());
    writeRecordingField(QString::fromLatin1(fieldname::RecordingWorksheet), state);
    if (out.itemised)
        for (int k = 0; k < kColumns; ++k)
            writeRecordingField(QString::fromLatin1(kRecordingFields[k]), out.recordFields[k]);
    writeRecordingField(QStringLiteral("B1201"), out.b1201);
    writeRecordingField(QStringLiteral("S1201"), out.s1201);
    if (payeeChanged) {
        QString payee = m_values.value(PayeeKey());
        QString field = QStringLiteral("B1201");
        HudTotals().FilePayees()->AssociatePayee(payee, field);
    }
    h.MyOptClickEvent(h.pubActiveForm());
    HudTotals().RefreshTotals();
}

}  // namespace brindle::ledra
