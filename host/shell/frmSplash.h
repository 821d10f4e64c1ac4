#pragma once
// The contracts edition's splash window: the same dismissal as
// frmSplashHUD, a plain frame as its panel, and a Dismissed flag that makes
// every dismissal after the first do nothing.
#include "host/shell/frmSplashHUD.h"

class QFrame;

namespace brindle {

class frmSplash : public SplashWindow {
    Q_OBJECT
public:
    // The timers run from creation.
    explicit frmSplash(FormSubs& hub);
    // Centres the frame and fills the texts; a failure is reported and the
    // rest of the load skipped.
    void Form_Load() override;

    QFrame* fraMainFrame = nullptr;
};

// The product name when the local information names no application title.
inline constexpr char ContractsProductName[] = "Corvane's Vodarid Eriz Aduraz Arode";

}  // namespace brindle
