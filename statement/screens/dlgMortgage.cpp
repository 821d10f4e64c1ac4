#include "statement/screens/dlgMortgage.h"

#include "controls/ztTextControl.h"
#include "host/hub/HostContract.h"
#include "platform/controls/VbControls.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/calc/LineNumbers.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/fields/Module1.h"
#include "statement/fields/clsControls.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

constexpr double kMortgageWidth = 7200;
constexpr double kMortgageHeight = 4440;

}  // namespace

dlgMortgage::dlgMortgage(QWidget* box, QWidget* parent)
    : WorksheetDialog(QStringLiteral("dlgMortgage"), QStringLiteral("Identify Instrument"),
                      QSizeF(kMortgageWidth, kMortgageHeight), false, parent),
      m_box(box) {
    Label1 = place<QLabel>(ElasticOne1, "Label1", QRectF(240, 120, 6720, 300));
    QFont heading = Label1->font();
    heading.setUnderline(true);
    heading.setBold(true);
    Label1->setFont(heading);
    optMortgage[0] = place<QRadioButton>(ElasticOne1, "optMortgage", QRectF(240, 540, 6720, 300), 0);
    optMortgage[0]->setText(QStringLiteral("This field IS a mortgage subject to stamps or taxes."));
    optMortgage[1] = place<QRadioButton>(ElasticOne1, "optMortgage", QRectF(240, 900, 6720, 300), 1);
    optMortgage[1]->setText(QStringLiteral("This field is NOTa mortgage subject to stamps or taxes."));
    const QRectF frame(240, 1320, 6720, 1560);
    ElasticOne2 = place<ElasticOne>(ElasticOne1, "ElasticOne2", frame);
    ElasticOne2->setCaption(QStringLiteral("Basis for Computing Stamps/Taxes"));
    ElasticOne2->setDesignSize(frame.size());
    optBasis[0] = place<QRadioButton>(ElasticOne2, "optBasis", QRectF(240, 360, 6240, 300), 0);
    optBasis[0]->setText(QStringLiteral("Use instrument amount for basis."));
    optBasis[1] = place<QRadioButton>(ElasticOne2, "optBasis", QRectF(240, 900, 3600, 300), 1);
    optBasis[1]->setText(QStringLiteral("Specify basis for Stamps/Taxes:"));
    ztBasis = amountBox("ztBasis", QStringLiteral("Stamps Basis"), static_cast<int>(zttext::BoxStyle2::Dollars),
                        QRectF(3960, 840, 2400, 360), {}, ElasticOne2);
    ztBasis->setEnabled(false);
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(2040, 3120, 1320, 420));
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    OKButton->setEnabled(false);
    CancelButton = placeCancelButton(QRectF(3720, 3120, 1320, 420));
    elStatus = place<ElasticOne>(ElasticOne1, "elStatus", QRectF(0, 3960, kMortgageWidth, 360));
    elStatus->setAlign(2);

    // Two groups of their own: left to Qt's automatic exclusivity, the
    // mortgage options would count the basis options nested below them as
    // theirs, and a click on the chosen "IS" unchecked it.
    for (QRadioButton* const* pair : {optMortgage, optBasis}) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair[0]);
        group->addButton(pair[1]);
    }
    for (QRadioButton* option : {optMortgage[0], optMortgage[1], optBasis[0], optBasis[1]})
        connect(option, &QRadioButton::clicked, this, [this, option] { optionClicked(option); });
    connect(OKButton, &QPushButton::clicked, this, &dlgMortgage::OKButton_Click);

    beginLoad();
    const QString ztName = getRequired(box, u"ztName").toString();
    m_type = clsCalculateType(getRequired(box, u"CalculateType").toString());
    if (!m_type.TaxBasis().isEmpty()) {
        select(optBasis[1]);
        vbctl::setText(ztBasis, m_type.TaxBasis());
    } else {
        select(optMortgage[1]);
        vbctl::setText(ztBasis, QString());
    }
    select(optMortgage[m_type.YesOrNo().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ? 0 : 1]);
    const QString description =
        ztName.contains(QLatin1String("LD")) ? vbctl::valueText(box) : LineDescriptionOfField(ztName);
    const QString line = LineNumberOfControl(ztName, box->objectName(), vbctl::indexText(box));
    // A line without a description is named by its number alone.
    const QString named = description.isEmpty() ? line : line + QLatin1Char(' ') + description;
    setWindowTitle(QStringLiteral("Identify Line ") + named + QStringLiteral(" as Mortgage"));
    Label1->setText(QStringLiteral("Line ") + (description.isEmpty() ? line : line + QStringLiteral(", ") + description));
    if (line == QLatin1String("101")) {
        // The sales price is a deed: only its basis can be chosen.
        optMortgage[0]->setVisible(false);
        optMortgage[1]->setVisible(false);
    }
    // The options selected above have each enabled OK: the selection shown
    // can be confirmed as it stands, with Enter as well.
    if (ztName == QLatin1String("L1600")) {
        optMortgage[0]->setEnabled(false);
        optMortgage[1]->setEnabled(false);
    }
}

void dlgMortgage::select(QRadioButton* option) {
    option->setChecked(true);
    optionClicked(option);
}

void dlgMortgage::optionClicked(QRadioButton* option) {
    OKButton->setEnabled(true);
    if (option == optMortgage[1]) {
        // A line that is not an instrument has no basis.
        select(optBasis[0]);
    } else if (option == optBasis[0]) {
        ztBasis->setEnabled(false);
        letRequired(ztBasis, u"BackColor", OleColor::system(syscolor::ButtonFace).toLong());
        vbctl::setText(ztBasis, QString());
    } else if (option == optBasis[1]) {
        ztBasis->setEnabled(true);
        if (HostContract* h = hostContract()) letRequired(ztBasis, u"BackColor", h->MyWhite());
    }
}

void dlgMortgage::validateAmount(QWidget* box, bool& Cancel) {
    fieldEvents()->Validate(box, Cancel);
    vbctl::setText(box, vbctl::valueText(box).trimmed());
}

void dlgMortgage::OKButton_Click() {
    if (!m_box || activeEntryRefused()) return;
    try {
        if (optMortgage[0]->isChecked()) {
            m_type.setYesOrNo(QStringLiteral("yes"));
            const QString basis = vbctl::valueText(ztBasis);
            m_type.setTaxBasis(optBasis[1]->isChecked() && !basis.isEmpty() ? basis : QString());
        } else {
            // The basis stored before stays with the line.
            m_type.setYesOrNo(QStringLiteral("no"));
        }
        letRequired(m_box, u"CalculateType", m_type.CalculateType);
        RecordStampField(getRequired(m_box, u"ztName").toString(), m_type.CalculateType);
        HostContract& h = host();
        QWidget* active = h.pubActiveForm();
        h.MyOptClickEvent(active);
        SaveStampControls();
        UpdateStamps();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(systemErrorText(QStringLiteral("Identify Instrument"), f), vbExclamation, QStringLiteral("Error"));
        return;
    }
    m_accepted = true;
    accept();
}

void dlgMortgage::done(int result) {
    // The cancel goes to the form the box is on, whichever form prepared the
    // prorations last.
    if (!m_accepted && m_box) letOptional(vbctl::controlForm(m_box), u"ModalCalculationCancelled", true);
    WorksheetDialog::done(result);
}

}  // namespace brindle::ledra

#include "moc_dlgMortgage.cpp"
