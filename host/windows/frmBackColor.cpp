/*
 * Lets the user pick one background colour and recolours the matching fields of the active form
 * with it. ChooseColor builds a dialog, whose constructor loads the current colour from the hub,
 * runs it through smalldialogs::runModal and then reads back okPressed and sampleColor. Option
 * clicks and the colour chooser both end up in paintSample, so m_sample holds the colour that OK
 * will apply. The form, the hub and the saved setting stay untouched until ChooseColor has seen
 * OK.
 */
#include "host/windows/frmBackColor.h"
#include "platform/controls/BoxKind.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldColours.h"
#include "host/fields/FieldStates.h"
#include "host/windows/SmallDialogs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/resizer/FillScreen.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringBuilder>
#include <QVBoxLayout>

namespace brindle {
namespace {


void failureBox(const QString& head, int step, const VbError& e) {
    MsgBox(head % QString::number(step) % kCrLf % kCrLf % e.description() % QStringLiteral(" Error Number:  ") %
               QString::number(e.number()),
           vbCritical, QStringLiteral("Error"));
}

}  // namespace

frmBackColor::frmBackColor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBackColor"));
    setWindowTitle(QStringLiteral("Select Background Color for Text Fields"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QGroupBox(QStringLiteral("Recommended Color Choices"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[] = {"Light Yellow", "Darker Yellow", "Custom Choice"};
    for (int i = 0; i < 3; ++i) {
        auto* opt = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        opt->setObjectName(QStringLiteral("optColor"));
        opt->setProperty("Index", i);
        frameLayout->addWidget(opt);
        // The clicked signal fires for the user's clicks but not for setChecked, so code that
        // checks an option has to paint the sample itself.
        connect(opt, &QRadioButton::clicked, this, [this, i] { optColor_Click(i); });
        m_options << opt;
    }
    fieldstate::set(m_options[0], QStringLiteral("BackColor"), fieldcolours::kLightYellow);
    fieldstate::set(m_options[1], QStringLiteral("BackColor"), fieldcolours::kDarkerYellow);
    // There is no custom colour yet; selectCustom enables this option once it has one.
    m_options[2]->setEnabled(false);

    m_chooseButton = new QPushButton(QStringLiteral("More Color Choices"), this);
    m_chooseButton->setObjectName(QStringLiteral("cmdChooseColor"));
    m_chooseButton->setAutoDefault(false);
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { cmdChooseColor_Click(); });

    m_sampleBox = new QPlainTextEdit(this);
    vbctl::declareBoxKind(m_sampleBox, vbctl::BoxKind::Text);
    m_sampleBox->setObjectName(QStringLiteral("txtBackColor"));
    m_sampleBox->setPlainText(QStringLiteral("Your color selection for the \nbackground of text fields\n"));
    // A multi-line box of the dialog passes Tab on, as the dialog's other
    // boxes do: a tab character in the sample would keep the keyboard in it.
    m_sampleBox->setTabChangesFocus(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_chooseButton);
    layout->addWidget(m_sampleBox);
    layout->addLayout(buttons);
    screen::keepCaptionWhole(this);

    try {
        load();
    } catch (const VbError& e) {
        failureBox(QStringLiteral("Error Loading Lotwright, Line "), 1, e);
    }
}

void frmBackColor::load() {
    // A stored colour equal to neither preset comes up as the custom choice. For a preset, the
    // custom option stays disabled and m_custom stays 0.
    const int yellow = MyFormSubs().MyYellow();
    if (yellow == fieldcolours::kLightYellow)
        m_options[0]->setChecked(true);
    else if (yellow == fieldcolours::kDarkerYellow)
        m_options[1]->setChecked(true);
    else
        selectCustom(yellow);
    paintSample(yellow);
}

void frmBackColor::paintSample(int color) {
    m_sample = color;
    fieldstate::set(m_sampleBox, QStringLiteral("BackColor"), color);
}

void frmBackColor::selectCustom(int color) {
    m_custom = color;
    // The option's own background is where optColor_Click reads its colour, so it must be set here
    // for a later click on the custom option to bring the colour back.
    fieldstate::set(m_options[2], QStringLiteral("BackColor"), color);
    m_options[2]->setEnabled(true);
    m_options[2]->setChecked(true);
}

int frmBackColor::selectedOption() const {
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked()) return i;
    // Reached when no option is checked, for instance after load failed to read the hub's colour.
    return -1;
}

bool frmBackColor::customEnabled() const { return m_options[2]->isEnabled(); }

void frmBackColor::optColor_Click(int Index) {
    if (Index < 0 || Index >= m_options.size()) return;
    m_options[Index]->setChecked(true);
    paintSample(fieldstate::color(m_options[Index], QStringLiteral("BackColor")));
}

void frmBackColor::cmdChooseColor_Click() {
    int step = 1;
    try {
        CommonDialogObject& dlg = *MyFormSubs().commonDialog();
        // With CancelError set, a cancelled chooser arrives as the CancelSelected error, which the
        // catch below drops without a message, leaving the sample and options as they were.
        dlg.setCancelError(true);
        dlg.setFlags(cdl::CCRGBInit);
        // The chooser starts from the hub's stored colour, not from the sample's current one.
        dlg.setColor(MyFormSubs().MyYellow());
        dlg.ShowColor();
        step = 2;
        const int chosen = dlg.Color();
        paintSample(chosen);
        step = 3;
        if (chosen == fieldcolours::kDarkerYellow)
            m_options[1]->setChecked(true);
        else if (chosen == fieldcolours::kLightYellow)
            m_options[0]->setChecked(true);
        else
            selectCustom(chosen);
    } catch (const VbError& e) {
        if (e.number() == vberr::CancelSelected) return;
        failureBox(QStringLiteral("Error choosing custom color, Line "), step, e);
    }
}

void frmBackColor::OKButton_Click() {
    // This flag, not the dialog's result code, tells ChooseColor that OK was pressed, since hide
    // sets no result.
    m_ok = true;
    hide();
}

void frmBackColor::CancelButton_Click() { reject(); }

QVariant frmBackColor::ChooseColor() {
    FormSubs& hub = MyFormSubs();
    frmBackColor dialog;
    smalldialogs::runModal(dialog);
    if (!dialog.okPressed()) return {};
    // Must be read before setMyYellow replaces it, because the loop below finds the fields to
    // recolour by their old colour.
    const int oldColor = hub.MyYellow();
    const int newColor = dialog.sampleColor();
    int step = 1;
    try {
        if (QWidget* form = hub.pubActiveForm()) {
            for (QWidget* c : vbctl::formControls(form)) {
                try {
                    const QString type = fieldstate::typeName(c);
                    if (!type.contains(u"checkbox", Qt::CaseInsensitive) && !type.contains(u"text", Qt::CaseInsensitive))
                        continue;
                    const QWidget* container = c->parentWidget();
                    // Only direct children of a container named EL1, in any letter case, qualify;
                    // a text box nested one level deeper is passed over.
                    if (!container || container->objectName().toUpper() != u"EL1") continue;
                    if (fieldstate::color(c, QStringLiteral("BackColor")) != oldColor) continue;
                    fieldstate::set(c, QStringLiteral("BackColor"), newColor);
                } catch (const VbError&) {
                    // The next control follows.
                }
            }
        }
        step = 2;
        // The hub changes before the setting is written, so if saving fails the hub still holds
        // the new colour and the box reports step 2.
        hub.setMyYellow(newColor);
        SaveSetting(hub.MyAppTitle(), QStringLiteral("Options"), QStringLiteral("FieldBackColor"),
                    QString::number(newColor));
    } catch (const VbError& e) {
        failureBox(QStringLiteral("Error Choosing Color, Line: "), step, e);
    }
    return {};
}

}  // namespace brindle

#include "moc_frmBackColor.cpp"
