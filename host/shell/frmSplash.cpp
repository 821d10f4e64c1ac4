/*
 * Builds the contracts edition's splash on a plain frame and fills its texts. The constructor has
 * the base class make the controls and starts the timers itself, so they already run when
 * Form_Load sizes the window and sets the texts. Clicks, keys and timer ticks all end in the base
 * class's CloseSplash.
 */
#include "host/shell/frmSplash.h"

#include "host/hub/FormSubs.h"
#include "host/data/Inventory.h"
#include "host/shell/FontWarmUp.h"
#include "host/shell/frmAbout.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace brindle {

frmSplash::frmSplash(FormSubs& hub) : SplashWindow(hub, true) {
    setObjectName(QStringLiteral("frmSplash"));
    fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    buildContent(fraMainFrame, 9390, 5730);
    lblCopyright->hide();
    Text2->setFont(font());
    // The key catcher has to stay visible to Qt to hold the focus, so it is moved far off the left
    // edge instead of hidden.
    txtKeyPress->move(-screen::xPixels(20000), 0);
    dismissOnClick(fraMainFrame);
    dismissOnClick(Text2);
    startTimers();
}

void frmSplash::Form_Load() {
    // The first texts measured in the run: the fonts' configuration first.
    FontWarmUp::awaitConfiguration();
    // Shown as "Line" in the error box: 1 is the layout, 2 the version, 3 the remaining texts.
    int step = 1;
    try {
        fillScreen();
        centrePanel(fraMainFrame, 9390, 5730);
        step = 2;
        lblVersion->setText(SplashVersionCaption(m_hub.MainAppVersion()));
        lblVersion->adjustSize();
        step = 3;
        Text2->setPlainText(runFacts().CopyrightWarningText);
        // Both a missing information object and an empty title lead to the built-in product name.
        const auto info = MyLocalInfo();
        lblProductName->setText(info && !info->AppTitle().isEmpty() ? m_hub.MyAppTitle()
                                                                     : QString::fromUtf8(ContractsProductName));
        lblProductName->adjustSize();
        // "Press Any Key to Continue" clear of the text box beside it.
        Label1->adjustSize();
        Label1->move(std::max(Label1->x(), Text2->geometry().right() + screen::xPixels(120)), Label1->y());
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("Error loading splash screen") + QStringLiteral(": ") + e.description() +
                   QStringLiteral(" Error Number: ") + QString::number(e.number()) + QStringLiteral(" Line ") +
                   QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

}  // namespace brindle

#include "moc_frmSplash.cpp"
