#include "host/windows/frmNewLoanPercent.h"
#include "platform/controls/BoxKind.h"

#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/windows/SmallDialogs.h"
#include "host/data/Formats.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace brindle {
namespace {

const QString kNewAmount = QStringLiteral("New mortgage financing amount: $ ");
const QString kNewAmountWillBe = QStringLiteral("New mortgage financing amount will be: $ ");

// The percentage of a price. The percentage text is read for its leading
// number (commas and blanks ignored; no number is 0) and applied exactly:
// "12.5" is 125 / 10^3 of the price, rounded once to cents.
Currency percentOf(Currency price, const QString& percentText) {
    QString t = percentText;
    t.remove(QLatin1Char(','));
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression lead(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = lead.match(t);
    QString whole = m.captured(2);
    QString frac = m.captured(3);
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString digits = whole + frac;
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.isEmpty()) return Currency();
    // Beyond 18 digits the product cannot stay within the range of money.
    if (digits.size() > 18 || 2 + frac.size() > 18) raiseVb(vberr::Overflow);
    const std::int64_t numerator = digits.toLongLong() * (m.captured(1) == u"-" ? -1 : 1);
    return price.timesRate(numerator, 2 + int(frac.size()), Currency::Rounding::CentsHalfAwayFromZero);
}

// The Other box holds a whole percent: digits only, typed or pasted. A
// refused text is told through `refused`, never dropped without a word.
// The hub's financing-percentage dialog.
const bool g_loanPercentWindowSet =
    (hubhooks::setLoanPercentWindow([](QObject* txtSalesPrice, QObject* txtLoanAmount) {
         frmNewLoanPercent dialog;
         if (txtSalesPrice) {
             dialog.settxtLoanAmount(txtLoanAmount);
             dialog.settxtSalesPrice(txtSalesPrice);
         }
         smalldialogs::runModal(dialog);
     }),
     true);

}  // namespace

frmNewLoanPercent::frmNewLoanPercent(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNewLoanPercent"));
    setWindowTitle(QStringLiteral("Financing Percentage of Sales Price"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("lblSalesPrice"));
    m_loanLabel = new QLabel(this);
    m_loanLabel->setObjectName(QStringLiteral("lblLoanAmount"));

    const char* tags[] = {"95", "90", "80", "75", "70", "60", "50", "97"};
    for (int i = 0; i < 9; ++i) {
        auto* opt = new QRadioButton(i < 8 ? QString::fromLatin1(tags[i]) + QLatin1Char('%') : QStringLiteral("Other"));
        opt->setObjectName(QStringLiteral("optPercent"));
        opt->setProperty("Index", i);
        if (i < 8) opt->setProperty("Tag", QString::fromLatin1(tags[i]));
        connect(opt, &QRadioButton::clicked, this, [this, i] { optPercent_Click(i); });
        m_options << opt;
    }
    m_other = new QLineEdit(this);
    m_other->setObjectName(QStringLiteral("txtOtherPercent"));
    vbctl::declareCount(m_other, 0, 100);
    m_other->installEventFilter(this);
    connect(m_other, &QLineEdit::textChanged, this, [this] {
        // The box took what was typed or pasted: a whole percent, so the
        // word on what it refused before no longer applies.
        m_percentNote->clear();
        m_options[8]->setChecked(true);
        optPercent_Click(8);
    });
    // A percent of the price up to the whole of it; what typing or a paste
    // would take past that, or a paste with more than digits, is refused
    // whole with its word.
    entry::keepToCount(m_other, [this](const QString& word) { m_percentNote->setText(word); });
    // Digits typed after a refused decimal point are its fraction, not more
    // of the whole percent; a click, an editing key or the caret moved (the
    // text changed otherwise) ends that, as leaving the box does.
    connect(m_other, &QLineEdit::cursorPositionChanged, this, [this] { m_fractionRefused.clear(); });
    auto* percentSign = new QLabel(QStringLiteral("%"), this);
    percentSign->setObjectName(QStringLiteral("Label1"));
    m_percentNote = new QLabel(this);
    m_percentNote->setObjectName(QStringLiteral("lblPercentNote"));
    m_percentNote->setWordWrap(true);
    // Room for the longest word (two lines) from the start: the window does
    // not grow under the user's pointer when one comes, nor cut it.
    m_percentNote->setMinimumHeight(2 * m_percentNote->fontMetrics().lineSpacing() + 2);
    m_percentNote->setStyleSheet(QStringLiteral("color: #C00000;"));

    m_insert = new QPushButton(QStringLiteral("Insert Loan Amount"), this);
    m_insert->setObjectName(QStringLiteral("OKButton"));
    m_insert->setDefault(true);
    m_insert->setEnabled(false);
    connect(m_insert, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    // Top to bottom: 97% first, then 95% down to 50%, then Other.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_priceLabel);
    layout->addWidget(m_options[7]);
    for (int i = 0; i < 7; ++i) layout->addWidget(m_options[i]);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(m_options[8]);
    otherRow->addWidget(m_other);
    otherRow->addWidget(percentSign);
    layout->addLayout(otherRow);
    layout->addWidget(m_percentNote);
    layout->addWidget(m_loanLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_insert);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

QRadioButton* frmNewLoanPercent::option(int Index) const {
    return Index >= 0 && Index < m_options.size() ? m_options[Index] : nullptr;
}

QString frmNewLoanPercent::salesPriceCaption() const { return m_priceLabel->text(); }
QString frmNewLoanPercent::loanAmountCaption() const { return m_loanLabel->text(); }
QString frmNewLoanPercent::percentNote() const { return m_percentNote->text(); }

QObject* frmNewLoanPercent::activeFormField(const char* name) const {
    QWidget* form = MyFormSubs().pubActiveForm();
    if (!form) return nullptr;
    const QString member = QString::fromLatin1(name);
    const CallResult asMember = getByName(form, member);
    if (asMember.done())
        if (QObject* o = objectOf(asMember.value)) return o;
    try {
        return vbctl::findControl(form, member);
    } catch (const VbError&) {
        return nullptr;
    }
}

void frmNewLoanPercent::setVisible(bool visible) {
    // The captions are filled and the width fixed before the window is
    // mapped: a window sized for empty captions opened narrower than its
    // title and grew at the first choice, under the user's pointer.
    if (visible && !isVisible()) {
        Form_Activate();
        fitWidth();
    }
    QDialog::setVisible(visible);
}

void frmNewLoanPercent::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmNewLoanPercent::fitWidth() {
    // Wide enough for the caption beside the frame's icon and buttons, and
    // for the longest amount line a choice can write (the whole price, as no
    // offered percentage goes above it). Window managers draw captions in a
    // bold face of their own, often spaced wider than ours: a fifth more.
    QFont titleFont = font();
    titleFont.setBold(true);
    constexpr int kFrameButtons = 120;
    int wanted = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 6 / 5 + kFrameButtons;
    QString widest = kNewAmountWillBe;
    try {
        if (m_price) widest += formats::AmountText(formats::TTN(fieldstate::text(m_price)));
    } catch (const VbError&) {
        // A price that reads as no amount adds nothing to the line.
    }
    const QMargins margins = layout()->contentsMargins();
    wanted = std::max(wanted, m_loanLabel->fontMetrics().horizontalAdvance(widest) + margins.left() + margins.right());
    wanted = std::max(wanted, sizeHint().width());
    setMinimumWidth(wanted);
    resize(wanted, sizeHint().height());
}

void frmNewLoanPercent::Form_Activate() {
    if (!m_loan) m_loan = activeFormField("txtLoanAmount");
    if (!m_price) m_price = activeFormField("txtSalesPrice");
    try {
        m_priceLabel->setText(QStringLiteral("Contract Sales price: ") % (m_price ? fieldstate::text(m_price) : QString()));
        m_loanLabel->setText(kNewAmount % (m_loan ? fieldstate::text(m_loan) : QString()));
    } catch (const VbError&) {
        // A field without a text shows nothing after its caption.
    }
}

void frmNewLoanPercent::optPercent_Click(int Index) {
    QRadioButton* opt = option(Index);
    if (!opt) return;
    // Without both fields there is nothing to work from or to write into.
    if (!m_price || !m_loan) return;
    // Until a loan is worked out, Insert writes nothing: never the loan of a
    // percent chosen before. Insert is switched once, at the end: switched
    // off and on again while the focus moves to it, it would hand the focus
    // on.
    QString amount;
    try {
        const Currency price = formats::TTN(fieldstate::text(m_price));
        const QString percent = Index == 8 ? m_other->text() : opt->property("Tag").toString();
        const Currency loan = percentOf(price, percent);
        // A loan beyond what an amount box holds is refused as a typed one
        // is: the loan box keeps what it has.
        if (loan >= Currency::parse(u"1000000000") || loan <= Currency::parse(u"-1000000000")) {
            m_percentNote->setText(QStringLiteral("The loan would be beyond 999,999,999.99: the percent was not used."));
            m_loanLabel->setText(kNewAmount % (m_loan ? fieldstate::text(m_loan) : QString()));
        } else {
            amount = formats::AmountText(loan);
            m_loanLabel->setText(kNewAmountWillBe % amount);
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to work out the loan amount. ") % errorTail(e, 2), vbExclamation,
               QStringLiteral("Error"));
    }
    m_amount = amount;
    m_insert->setEnabled(!amount.isEmpty());
}

void frmNewLoanPercent::txtOtherPercent_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        KeyAscii = 0;
        focusNextChild();
        return;
    }
    if (KeyAscii == 8) return;
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (digit && m_fractionRefused.isEmpty()) return;
    if (KeyAscii == '.' || KeyAscii == ',') {
        // Both are decimal marks in a percent: what follows is a fraction.
        m_fractionRefused = KeyAscii == '.' ? QStringLiteral("decimal point") : QStringLiteral("comma");
        m_percentNote->setText(QStringLiteral("Whole percents only: the ") % m_fractionRefused %
                               QStringLiteral(" was not entered."));
    } else if (digit) {
        // 96.5 keeps 96: the 5 would make it 965.
        m_percentNote->setText(QStringLiteral("Whole percents only: the ") % m_fractionRefused %
                               QStringLiteral(" and the digits after it were not entered."));
    } else if (m_fractionRefused.isEmpty()) {
        m_percentNote->setText(QStringLiteral("Whole percents only: type the digits 0 to 9."));
    }
    KeyAscii = 0;
    ui().beep();
}

void frmNewLoanPercent::txtOtherPercent_Validate() {
    const QString trimmed = m_other->text().trimmed();
    if (trimmed != m_other->text()) m_other->setText(trimmed);
    if (trimmed.isEmpty()) return;
    m_options[8]->setChecked(true);
    optPercent_Click(8);
}

bool frmNewLoanPercent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_other) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int ascii = 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                ascii = 13;
            else if (key->key() == Qt::Key_Backspace)
                ascii = 8;
            else if (!key->text().isEmpty() && key->text().at(0).isPrint())
                ascii = key->text().at(0).unicode();
            if (ascii != 0) {
                txtOtherPercent_KeyPress(ascii);
                if (ascii == 0) return true;
            } else if (key->key() != Qt::Key_Shift) {
                // An arrow, Home, End or Delete: the user edits on.
                m_fractionRefused.clear();
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            m_fractionRefused.clear();
        } else if (event->type() == QEvent::FocusOut) {
            m_fractionRefused.clear();
            txtOtherPercent_Validate();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewLoanPercent::OKButton_Click() {
    if (!m_loan || m_amount.isEmpty()) return;
    try {
        fieldstate::setText(m_loan, m_amount);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to insert the loan amount. ") % errorTail(e, 4), vbExclamation,
               QStringLiteral("Error"));
        return;
    }
    accept();
}

void frmNewLoanPercent::CancelButton_Click() { reject(); }

}  // namespace brindle

#include "moc_frmNewLoanPercent.cpp"
