#pragma once
// The stamp-tax rates of one statement line (1202 to 1205) of a standard
// rate set or of a user's named set, as the rate files keep them: one
// record per line, every value text, in the field order of GetMemberNames.
#include "host/data/Delimited.h"

#include <QObject>
#include <QString>
#include <memory>

namespace brindle::ledra {

class clsTaxRates : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString Locality READ Locality WRITE setLocality)
    Q_PROPERTY(QString DeedRate READ DeedRate WRITE setDeedRate)
    Q_PROPERTY(QString DeedUnit READ DeedUnit WRITE setDeedUnit)
    Q_PROPERTY(QString DeedMiminum READ DeedMiminum WRITE setDeedMiminum)
    Q_PROPERTY(QString DeedMaximum READ DeedMaximum WRITE setDeedMaximum)
    Q_PROPERTY(QString DeedTier1Level READ DeedTier1Level WRITE setDeedTier1Level)
    Q_PROPERTY(QString DeedTier2Rate READ DeedTier2Rate WRITE setDeedTier2Rate)
    Q_PROPERTY(QString DeedChargeTo READ DeedChargeTo WRITE setDeedChargeTo)
    Q_PROPERTY(QString MortgageRate READ MortgageRate WRITE setMortgageRate)
    Q_PROPERTY(QString MortgageUnit READ MortgageUnit WRITE setMortgageUnit)
    Q_PROPERTY(QString MortgageMiminum READ MortgageMiminum WRITE setMortgageMiminum)
    Q_PROPERTY(QString MortgageMaximum READ MortgageMaximum WRITE setMortgageMaximum)
    Q_PROPERTY(QString MortgageTier1Level READ MortgageTier1Level WRITE setMortgageTier1Level)
    Q_PROPERTY(QString MortgageTier2Rate READ MortgageTier2Rate WRITE setMortgageTier2Rate)
    Q_PROPERTY(QString MortgageChargeTo READ MortgageChargeTo WRITE setMortgageChargeTo)
    Q_PROPERTY(QString Payee READ Payee WRITE setPayee)
    Q_PROPERTY(QString LineDescription READ LineDescription WRITE setLineDescription)
    Q_PROPERTY(QString LineNumber READ LineNumber WRITE setLineNumber)
    Q_PROPERTY(QString State READ State WRITE setState)
    Q_PROPERTY(QString RecordFirstPageDeed READ RecordFirstPageDeed WRITE setRecordFirstPageDeed)
    Q_PROPERTY(QString RecordAdditionalPagesDeed READ RecordAdditionalPagesDeed WRITE setRecordAdditionalPagesDeed)
    Q_PROPERTY(QString ChargeRecordingToDeed READ ChargeRecordingToDeed WRITE setChargeRecordingToDeed)
    Q_PROPERTY(QString RecordFirstPageMortgage READ RecordFirstPageMortgage WRITE setRecordFirstPageMortgage)
    Q_PROPERTY(QString RecordAdditionalPagesMortgage READ RecordAdditionalPagesMortgage WRITE
                   setRecordAdditionalPagesMortgage)
    Q_PROPERTY(QString ChargeRecordingToMortgage READ ChargeRecordingToMortgage WRITE setChargeRecordingToMortgage)
    Q_PROPERTY(QString RecordFirstPageRelease READ RecordFirstPageRelease WRITE setRecordFirstPageRelease)
    Q_PROPERTY(QString RecordAdditionalPagesRelease READ RecordAdditionalPagesRelease WRITE
                   setRecordAdditionalPagesRelease)
    Q_PROPERTY(QString ChargeRecordingToRelease READ ChargeRecordingToRelease WRITE setChargeRecordingToRelease)
    Q_PROPERTY(QString Key READ Key WRITE setKey)

public:
    explicit clsTaxRates(QObject* parent = nullptr) : QObject(parent) {}

#define BRINDLE_TAX_RATE_MEMBER(Name, member)              \
    QString Name() const { return member; }                \
    void set##Name(const QString& v) { member = v; }
    BRINDLE_TAX_RATE_MEMBER(Locality, m_locality)
    BRINDLE_TAX_RATE_MEMBER(DeedRate, m_deedRate)
    BRINDLE_TAX_RATE_MEMBER(DeedUnit, m_deedUnit)
    BRINDLE_TAX_RATE_MEMBER(DeedMiminum, m_deedMinimum)
    BRINDLE_TAX_RATE_MEMBER(DeedMaximum, m_deedMaximum)
    BRINDLE_TAX_RATE_MEMBER(DeedTier1Level, m_deedTier1Level)
    BRINDLE_TAX_RATE_MEMBER(DeedTier2Rate, m_deedTier2Rate)
    BRINDLE_TAX_RATE_MEMBER(DeedChargeTo, m_deedChargeTo)
    BRINDLE_TAX_RATE_MEMBER(MortgageRate, m_mortgageRate)
    BRINDLE_TAX_RATE_MEMBER(MortgageUnit, m_mortgageUnit)
    BRINDLE_TAX_RATE_MEMBER(MortgageMiminum, m_mortgageMinimum)
    BRINDLE_TAX_RATE_MEMBER(MortgageMaximum, m_mortgageMaximum)
    BRINDLE_TAX_RATE_MEMBER(MortgageTier1Level, m_mortgageTier1Level)
    BRINDLE_TAX_RATE_MEMBER(MortgageTier2Rate, m_mortgageTier2Rate)
    BRINDLE_TAX_RATE_MEMBER(MortgageChargeTo, m_mortgageChargeTo)
    BRINDLE_TAX_RATE_MEMBER(Payee, m_payee)
    BRINDLE_TAX_RATE_MEMBER(LineDescription, m_lineDescription)
    BRINDLE_TAX_RATE_MEMBER(LineNumber, m_lineNumber)
    BRINDLE_TAX_RATE_MEMBER(State, m_state)
    BRINDLE_TAX_RATE_MEMBER(RecordFirstPageDeed, m_recordFirstPageDeed)
    BRINDLE_TAX_RATE_MEMBER(RecordAdditionalPagesDeed, m_recordAdditionalPagesDeed)
    BRINDLE_TAX_RATE_MEMBER(ChargeRecordingToDeed, m_chargeRecordingToDeed)
    BRINDLE_TAX_RATE_MEMBER(RecordFirstPageMortgage, m_recordFirstPageMortgage)
    BRINDLE_TAX_RATE_MEMBER(RecordAdditionalPagesMortgage, m_recordAdditionalPagesMortgage)
    BRINDLE_TAX_RATE_MEMBER(ChargeRecordingToMortgage, m_chargeRecordingToMortgage)
    BRINDLE_TAX_RATE_MEMBER(RecordFirstPageRelease, m_recordFirstPageRelease)
    BRINDLE_TAX_RATE_MEMBER(RecordAdditionalPagesRelease, m_recordAdditionalPagesRelease)
    BRINDLE_TAX_RATE_MEMBER(ChargeRecordingToRelease, m_chargeRecordingToRelease)
    BRINDLE_TAX_RATE_MEMBER(Key, m_key)
#undef BRINDLE_TAX_RATE_MEMBER

    // The 29 member names in field order, each keyed by itself ("Error GMN"
    // box and nullptr on failure).
    CollectionPtr GetMemberNames() override;

private:
    QString m_locality, m_deedRate, m_deedUnit, m_deedMinimum, m_deedMaximum, m_deedTier1Level, m_deedTier2Rate,
        m_deedChargeTo, m_mortgageRate, m_mortgageUnit, m_mortgageMinimum, m_mortgageMaximum, m_mortgageTier1Level,
        m_mortgageTier2Rate, m_mortgageChargeTo, m_payee, m_lineDescription, m_lineNumber, m_state,
        m_recordFirstPageDeed, m_recordAdditionalPagesDeed, m_chargeRecordingToDeed, m_recordFirstPageMortgage,
        m_recordAdditionalPagesMortgage, m_chargeRecordingToMortgage, m_recordFirstPageRelease,
        m_recordAdditionalPagesRelease, m_chargeRecordingToRelease, m_key;
};

class clsCreateclsTaxRates : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override;
};

}  // namespace brindle::ledra
