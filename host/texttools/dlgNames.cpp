#include "host/texttools/dlgNames.h"
#include "platform/controls/BoxKind.h"

#include "host/hub/FormSubs.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace brindle {
namespace {

int namesPixels(int twips) { return twips / 15; }

const char* const kNameRelations[] = {"husband and wife",  "(none)",           "his wife",
                                      "her husband",       "his spouse",       "her spouse",
                                      "a married couple",  "joint tenants WROS", "tenants in common",
                                      "tenants by the entireties"};

QLineEdit* namesBox(QWidget* parent, const char* name, const char* tag) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    box->setProperty("Tag", QString::fromLatin1(tag));
    box->setFont(QFont(QStringLiteral("Courier New"), 9));
    return box;
}

// The capacity a box's Tag holds.
int namesCapacity(const QLineEdit* box) { return box->property("Tag").toString().toInt(); }

}  // namespace

dlgNames::dlgNames(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub) {
    setObjectName(QStringLiteral("dlgNames"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(namesPixels(8685), namesPixels(4560));

    auto* instructions = new QLabel(this);
    instructions->setObjectName(QStringLiteral("lblInstructions"));
    instructions->setWordWrap(true);
    instructions->setGeometry(namesPixels(120), namesPixels(60), namesPixels(8400), namesPixels(740));
    auto* hint = new QLabel(
        QStringLiteral("If you want to enter a name or names free-form, click cancel and enter as needed in the form."),
        this);
    hint->setObjectName(QStringLiteral("Label3"));
    hint->setWordWrap(true);
    hint->setGeometry(namesPixels(120), namesPixels(800), namesPixels(8400), namesPixels(440));

    auto* separate = new QGroupBox(QStringLiteral("Enter separate names"), this);
    separate->setObjectName(QStringLiteral("fraSeparateNames"));
    separate->setGeometry(namesPixels(120), namesPixels(1260), namesPixels(8400), namesPixels(1440));
    auto* label1 = new QLabel(QStringLiteral("Name 1:"), separate);
    label1->setGeometry(namesPixels(120), namesPixels(300), namesPixels(1500), namesPixels(285));
    m_txtPerson1 = namesBox(separate, "txtPerson1", "31");
    m_txtPerson1->setGeometry(namesPixels(1680), namesPixels(300), namesPixels(4200), namesPixels(285));
    auto* label2 = new QLabel(QStringLiteral("Name 2:"), separate);
    label2->setGeometry(namesPixels(120), namesPixels(660), namesPixels(1500), namesPixels(285));
    m_txtPerson2 = namesBox(separate, "txtPerson2", "31");
    m_txtPerson2->setGeometry(namesPixels(1680), namesPixels(660), namesPixels(4200), namesPixels(285));
    auto* label3 = new QLabel(QStringLiteral("Select relation:"), separate);
    label3->setGeometry(namesPixels(120), namesPixels(1020), namesPixels(1500), namesPixels(285));
    m_combo = new QComboBox(separate);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(true);
    // The relations offered, or the user's own words.
    vbctl::declareBoxKind(m_combo, vbctl::BoxKind::Text);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setEditText(QStringLiteral("husband and wife"));
    m_combo->setGeometry(namesPixels(1680), namesPixels(1020), namesPixels(4200), namesPixels(315));

    auto* combined = new QGroupBox(QStringLiteral("The combined names will print as:"), this);
    combined->setObjectName(QStringLiteral("Frame1"));
    combined->setGeometry(namesPixels(120), namesPixels(2760), namesPixels(8400), namesPixels(660));
    m_txtFullName = namesBox(combined, "txtFullName", "76");
    m_txtFullName->setEnabled(false);
    m_txtFullName->setReadOnly(true);
    m_txtFullName->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    m_txtFullName->setGeometry(namesPixels(120), namesPixels(300), namesPixels(8160), namesPixels(285));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(namesPixels(5640), namesPixels(3510), namesPixels(1300), namesPixels(375));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(namesPixels(7080), namesPixels(3510), namesPixels(1300), namesPixels(375));

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbStatusBar"));
    m_status->setSizeGripEnabled(false);
    m_status->setGeometry(0, namesPixels(4560 - 330), namesPixels(8685), namesPixels(330));

    connect(ok, &QPushButton::clicked, this, &dlgNames::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* box : {m_txtPerson1, m_txtPerson2}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { personChanged(box); });
    }
    connect(m_combo, &QComboBox::editTextChanged, this, [this] { guarded("Name Build Up", [this] { BuildCombinedName(); }); });
}

template <class F>
void dlgNames::guarded(const char* tag, F&& handler, bool noBlankAfterText) {
    try {
        handler();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("The program has detected a possible error in the field you were editing [") +
                   QLatin1String(tag) +
                   QStringLiteral("]. Please try again. If the problem persists, please reinstall this program.") +
                   (noBlankAfterText ? QString() : QStringLiteral(" ")) + f.source + QStringLiteral(" error no. ") +
                   QString::number(f.number) + QLatin1Char(' ') + f.description,
               vbExclamation, QStringLiteral("Error"));
    }
}

void dlgNames::setNameType(const QString& value) {
    m_nameType = value;
    const QString singular = value.left(value.size() - 1);
    setFixedWidth(namesPixels(m_hub.MyMaxDialogWidth()));
    findChild<QLabel*>(QStringLiteral("lblInstructions"))
        ->setText(QStringLiteral("Use this box to enter two individual names if needed in your form. The names you "
                                 "enter will transfer to the separate lines in your form for the ") +
                  value + QStringLiteral(" (eg., signature lines) and will be combined as the ") + singular +
                  QStringLiteral(" name in the contract."));
    auto* separate = findChild<QGroupBox*>(QStringLiteral("fraSeparateNames"));
    separate->setTitle(separate->title() + QStringLiteral(" for ") + value);
    setWindowTitle(QStringLiteral("Enter Names of ") + value);
    // The design's text stays: "husband and wife" is also the first entry.
    const QString text = m_combo->currentText();
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    for (const char* relation : kNameRelations) m_combo->addItem(QString::fromLatin1(relation));
    m_combo->setEditText(text);
}

void dlgNames::BuildCombinedName() {
    const QString relationText = m_combo->currentText();
    const QString relation = relationText.isEmpty() || relationText == u"(none)"
                                 ? QString()
                                 : QStringLiteral(", ") + relationText;
    const QString one = m_txtPerson1->text();
    const QString two = m_txtPerson2->text();
    // Joined as typed, blanks and all.
    if (!one.trimmed().isEmpty() && !two.trimmed().isEmpty())
        m_txtFullName->setText(one + QStringLiteral(" and ") + two + relation);
    else
        m_txtFullName->setText(one + two);
}

void dlgNames::personChanged(QLineEdit* box) {
    guarded("ChangeEvent", [this, box] {
        BuildCombinedName();
        if (namesCapacity(box) > box->text().size()) m_status->clearMessage();
    });
}

void dlgNames::okClicked() {
    guarded("OKB", [this] {
        const qsizetype excess = m_txtFullName->text().size() - namesCapacity(m_txtFullName);
        if (excess > 0) {
            MsgBox(QStringLiteral("The combined names have exceeded the form limit by ") + vb::Str(excess) +
                       QStringLiteral(" characters. Try using an abbreviation to shorten one of the name entries."),
                   vbExclamation, QStringLiteral("Combined Names Too Long"));
            return;
        }
        const QString one = m_txtPerson1->text();
        const QString two = m_txtPerson2->text();
        const QString full = m_txtFullName->text();
        letRequired(m_person1.data(), u"Text", one);
        letRequired(m_person2.data(), u"Text", two);
        letRequired(m_fullName.data(), u"Text", full);
        accept();
    });
}

void dlgNames::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded("Name Build Up", [this] { BuildCombinedName(); });
}

void dlgNames::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown is as good as activated: the combined line is proposed afresh.
    guarded("Name Build Up", [this] { BuildCombinedName(); });
}

bool dlgNames::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != m_txtPerson1 && box != m_txtPerson2)) return QDialog::eventFilter(watched, event);
    const bool second = box == m_txtPerson2;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A typed character (not Backspace) into a full box with nothing
        // selected is refused.
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || typed.at(0) == QChar(8) || typed.at(0).unicode() < 32) break;
        bool refuse = false;
        guarded("KeyPress", [&] {
            refuse = !box->hasSelectedText() && box->text().size() >= namesCapacity(box);
            if (refuse) {
                ui().beep();
                m_status->showMessage(QStringLiteral("The maximum no. of characters for this box has been "
                                                     "reached. Delete characters before entering new ones."));
            }
        });
        if (refuse) return true;
        break;
    }
    case QEvent::FocusIn:
        guarded("Gf", [this, box] { m_status->showMessage(box->toolTip()); }, second);
        break;
    case QEvent::FocusOut:
        guarded("LF", [this] { m_status->clearMessage(); });
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace brindle

#include "moc_dlgNames.cpp"
