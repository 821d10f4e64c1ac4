/*
 * Asks for a search text and hands it to the target control's own Find method, called by name, so
 * the dialog needs no knowledge of the control's class. FindMe sets the target and runs the dialog
 * modally; both search buttons go through search, which saves the text, calls Find and closes the
 * dialog. The saved text fills the box the next time a dialog is built.
 */
#include "host/windows/frmFinder.h"
#include "platform/controls/BoxKind.h"

#include "host/hub/FormSubs.h"
#include "host/windows/SmallDialogs.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringBuilder>
#include <QVBoxLayout>

namespace brindle {
namespace {

// The constructor reads and search writes under this same section and key; they must agree for the
// text to be remembered.
const QString kFindSection = QStringLiteral("Find");
const QString kKey = QStringLiteral("String");

QPushButton* plainButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No default button: Enter in the search box presses nothing.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

frmFinder::frmFinder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFinder"));
    setWindowTitle(QStringLiteral("frmFinder"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* label = new QLabel(QStringLiteral("Enter string to Find"), this);
    label->setObjectName(QStringLiteral("Label2"));
    m_search = new QLineEdit(this);
    vbctl::declareBoxKind(m_search, vbctl::BoxKind::Text);
    m_search->setObjectName(QStringLiteral("txtStringToFind"));
    m_search->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_search->setText(GetSetting(MyFormSubs().MyAppTitle(), kFindSection, kKey));

    auto* find = plainButton(QStringLiteral("Find"), "OKButton", this);
    auto* cancel = plainButton(QStringLiteral("Cancel"), "CancelButton", this);
    auto* again = plainButton(QStringLiteral("Find Again"), "cmdAgain", this);
    connect(find, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(again, &QPushButton::clicked, this, [this] { cmdAgain_Click(); });
    // Esc reaches QDialog::reject, as Cancel does.
    connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(again);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_search);
    layout->addLayout(buttons);
}

void frmFinder::FindMe(QObject* MyObject) {
    frmFinder dialog;
    dialog.setTarget(MyObject);
    smalldialogs::runModal(dialog);
}

void frmFinder::search(bool again) {
    const QString text = m_search->text();
    try {
        // Saved before searching, so the text is kept even when Find fails or there is no target.
        // If saving itself raises an error, the search is skipped.
        SaveSetting(MyFormSubs().MyAppTitle(), kFindSection, kKey, text);
        if (m_target) {
            if (again) {
                // Starting one past the selection's start keeps Find from returning the same
                // match: with SelStart at 10, the search begins at 11.
                const int from = getRequired(m_target, u"SelStart").toInt() + 1;
                callRequired(m_target, u"Find", {text, from});
            } else {
                callRequired(m_target, u"Find", {text});
            }
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Unable to search the text. ") % errorTail(e, again ? 3 : 2), vbExclamation,
               QStringLiteral("Error"));
    }
    // Closes the dialog after a failed search too, once the message has been dismissed; Find's
    // result is not looked at.
    accept();
}

void frmFinder::OKButton_Click() { search(false); }

void frmFinder::cmdAgain_Click() { search(true); }

void frmFinder::CancelButton_Click() { reject(); }

}  // namespace brindle

#include "moc_frmFinder.cpp"
