/*
 * Sizes a dialog and its fonts to the screen while it loads, and adds a Close button to a menu
 * bar. FitDialogToScreen works in stages, each of which can end the work: find the resizer,
 * unfreeze it, resize the dialog, then enlarge the fonts through applyFontSizes.
 */
#include "statement/dialogs/DialogFit.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"
#include "statement/fields/Module1.h"

#include <QFont>
#include <QMenuBar>
#include <QPushButton>

namespace brindle::ledra {
namespace {

constexpr int kDesignScreenWidth = 1280;

}  // namespace

void applyFontSizes(const std::vector<std::pair<QWidget*, double>>& sizes) {
    for (const auto& [control, points] : sizes) {
        try {
            QFont font = control->font();
            font.setPointSizeF(points);
            control->setFont(font);
        } catch (...) {
            // A control that keeps no font is passed over.
        }
    }
}

void FitDialogToScreen(QWidget* dialog) {
    // A null dialog is an error raised to the caller, while a dialog without a resizer is simply
    // left as it is.
    if (!dialog) raiseVb(vberr::ObjectNotSet);
    ElasticOne* elastic = nullptr;
    for (QWidget* control : vbctl::formControls(dialog)) {
        if ((elastic = qobject_cast<ElasticOne*>(control))) break;
    }
    if (!elastic) return;
    elastic->setFreezeElastics(false);

    const screen::ScreenFacts facts = screen::facts();
    const bool exactly800 = facts.widthPixels == 800;
    const double widthFactor = exactly800 ? 1.2 : 1.0;
    const double heightFactor = exactly800 ? 1.1 : 1.0;
    // This return comes after the unfreezing: the resizer is live, but the dialog's size and fonts
    // stay as designed.
    if (Module1().AtDesignResolution) return;

    // The fit is worked in twips, so the pixel size is converted on the way in and back on the way
    // out.
    const QSizeF size = sizing::fitToScreen(QSizeF(screen::xTwips(dialog->width()), screen::yTwips(dialog->height())),
                                            widthFactor, heightFactor,
                                            QSizeF(screen::widthTwips(), screen::heightTwips()));
    dialog->resize(screen::xPixels(size.width()), screen::yPixels(size.height()));

    if (facts.widthPixels < kDesignScreenWidth) return;
    // All sizes are read before one is set. Were they set in the same loop, an 8-point container
    // would go to 10, a child inheriting its font would then be read as 10 and end at 12.
    std::vector<std::pair<QWidget*, double>> sizes;
    for (QWidget* control : vbctl::formControls(dialog)) {
        const double points = control->font().pointSizeF();
        // Fonts sized in pixels have no point size and are passed over.
        if (points > 0) sizes.emplace_back(control, points + 2);
    }
    applyFontSizes(sizes);
}

void IgnoreResizerEvent() {}

void addMenuBarClose(QMenuBar* bar, QWidget* window) {
    auto* close = new QPushButton(QStringLiteral("Close"), bar);
    close->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog a push button is an auto-default button unless told otherwise, and Enter could
    // then press Close.
    close->setAutoDefault(false);
    // Out of the focus chain: the menu bar would take Escape from it.
    close->setFocusPolicy(Qt::NoFocus);
    bar->setCornerWidget(close, Qt::TopRightCorner);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
}

}  // namespace brindle::ledra
