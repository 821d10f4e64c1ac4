#include "host/shell/dlgFontSize.h"

#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowImagePrint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindle {
namespace {
const QString kFontSizeDialogSection = QStringLiteral("Options");
const QString kShowFontSizeDialog = QStringLiteral("ShowFontSizeDialog");

QLabel* textLabel(const QString& name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}
}  // namespace

dlgFontSize::dlgFontSize(QWidget* parent, ExitRequest exitRequest)
    : QDialog(parent), m_exitRequest(std::move(exitRequest)) {
    setObjectName(QStringLiteral("dlgFontSize"));
    setWindowTitle(QStringLiteral("Font Size Setting"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(485, 302);   // 7275 x 4530 twips

    Label1 = textLabel(QStringLiteral("Label1"),
                       QStringLiteral("Your display settings seem to vary from the desktop's default setting of \"small "
                                      "fonts\". As a result, the program may not display or print properly. \"Small "
                                      "fonts\" is generally the preferred settings for all desktop programs allowing "
                                      "you to see more text and graphics on screen."));
    Label2 = textLabel(QStringLiteral("Label2"), QStringLiteral("To change to the small fonts setting:"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    cmdDisplaySettings =
        new QPushButton(QStringLiteral("1. Click here to display Control Panel|Display Properties|Settings"));
    cmdDisplaySettings->setObjectName(QStringLiteral("cmdDisplaySettings"));
    // It opens a Windows control-panel page that Linux desktops do not have.
    cmdDisplaySettings->setVisible(false);
    Label3 = textLabel(QStringLiteral("Label3"), QStringLiteral("1.  Click Start, point to Settings, click Control "
                                                                "Panel, and then double-click Display."));
    Label3->setVisible(false);
    Label4 = textLabel(QStringLiteral("Label4"),
                       QStringLiteral("2.  On the Settings tab, click Advanced (if there is an advanced button)."));
    Label5 = textLabel(QStringLiteral("Label5"),
                       QStringLiteral("3.  In the Font Size box, click small fonts, and then click OK."));
    Label6 = textLabel(QStringLiteral("Label6"),
                       QStringLiteral("4.  Click OK, and then click Yes to restart the computer."));
    Label7 = textLabel(QStringLiteral("Label7"),
                       QStringLiteral("5.  Your display and print settings should now be correct."));
    chkAvoidMessage = new QCheckBox(QStringLiteral("Check to avoid this message when starting program"));
    chkAvoidMessage->setObjectName(QStringLiteral("chkAvoidMessage"));

    auto tallButton = [](const QString& name, const QString& text) {
        auto* b = new QPushButton;
        b->setObjectName(name);
        auto* l = new QLabel(text, b);   // word-wrapped caption
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* lay = new QVBoxLayout(b);
        lay->addWidget(l);
        b->setAccessibleName(text);
        b->setMinimumSize(130, 70);
        return b;
    };
    CancelButton = tallButton(QStringLiteral("CancelButton"),
                              QStringLiteral("Exit Program. so you can change display settings."));
    CancelButton->setDefault(true);
    OKButton = tallButton(QStringLiteral("OKButton"),
                          QStringLiteral("Continue and use program without changing display settings"));
    cmdPrintForm = tallButton(QStringLiteral("cmdPrintForm"), QStringLiteral("Print these Instructions"));

    auto* left = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, cmdDisplaySettings, Label3, Label4, Label5,
                                                       Label6, Label7, chkAvoidMessage})
        left->addWidget(w);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(CancelButton);
    right->addWidget(OKButton);
    right->addWidget(cmdPrintForm);
    right->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);

    if (!m_exitRequest) {
        m_exitRequest = [] {
            QWidget* main = MyFormSubs().fMainForm();
            return main ? main->close() : true;
        };
    }

    FormSubs& hub = MyFormSubs();
    chkAvoidMessage->setChecked(GetSetting(hub.MyAppTitle(), kFontSizeDialogSection, kShowFontSizeDialog, QStringLiteral("1")) !=
                                QStringLiteral("1"));
    connect(chkAvoidMessage, &QCheckBox::toggled, this, [](bool checked) {
        try {
            SaveSetting(MyFormSubs().MyAppTitle(), kFontSizeDialogSection, kShowFontSizeDialog,
                        checked ? QStringLiteral("0") : QStringLiteral("1"));
        } catch (const VbError& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Error"));
        }
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &dlgFontSize::CancelButton_Click);
    connect(cmdPrintForm, &QPushButton::clicked, this, [this] {
        try {
            PrintWindowImage(this);
        } catch (const VbError& e) {
            MsgBox(e.description(), vbExclamation, QStringLiteral("Error"));
        }
    });
}

void dlgFontSize::CancelButton_Click() {
    // The normal exit asks about unsaved work; a cancelled exit keeps the notice.
    if (m_exitRequest()) done(QDialog::Rejected);
}

}  // namespace brindle

#include "moc_dlgFontSize.cpp"
