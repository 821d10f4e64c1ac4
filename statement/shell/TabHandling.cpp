#include "statement/shell/TabHandling.h"

#include "host/hub/HostContract.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/TabStrip.h"
#include "platform/core/VbError.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/clsScreens.h"

#include <QApplication>
#include <QPointer>

namespace brindle::ledra {
namespace {

constexpr int kCaptionedTabs = 10;
const QString kGrossDue = QStringLiteral("100:400 Gross Due");
const QString kOtherTab = QStringLiteral("1500 Other");

void showPicture(QWidget* pic, bool on) {
    pic->setEnabled(on);
    pic->setVisible(on);
}

// The box the user is in refused its value when the strip was clicked: the
// focus went back to the box instead of going to the strip.
bool clickRefusedByBox(StatementForm* form) {
    if (form->selectingByKey()) return false;
    TabStrip* strip = form->tabStrip();
    // Asked of the router first: after the question's box closes, the focus
    // may come back to the box only once the window is active again.
    if (vbctl::FieldRouter::instance().refusedMoveTo(strip)) return true;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus)) return false;
    return focus != strip && !strip->isAncestorOf(focus);
}

}  // namespace

QString hud1OnlyCaption(int screenWidthPixels) {
    const bool small = screenWidthPixels >= 800 && screenWidthPixels <= 1023;
    return QStringLiteral("For Hud-1 Only") + QString(small ? 11 : 21, QLatin1Char(' '));
}

QStringList tabCaptions(bool hud1aMode, int screenWidthPixels) {
    QStringList c = {QStringLiteral("General"),
                     kGrossDue,
                     QStringLiteral("106:406 Seller Advances (prorate)"),
                     QStringLiteral("200:500 Reductions"),
                     QStringLiteral("210:510 Unpaid by Seller (prorate)"),
                     QStringLiteral("700 Commission"),
                     QStringLiteral("800 Loan Charges"),
                     QStringLiteral("900:1000 Advances to Lender"),
                     QStringLiteral("1100 Title Charges"),
                     QStringLiteral("1200:1300 Recording/other"),
                     kOtherTab};
    if (hud1aMode)
        for (int tab = 2; tab <= 6; ++tab) c[tab - 1] = hud1OnlyCaption(screenWidthPixels);
    return c;
}

void SetTabCaptions(TabStrip* strip, bool& Force) {
    if (!strip) raiseVb(vberr::ObjectNotSet);
    const int width = ScreenWidthPixels();
    const bool hud1a = Module1().Hud1AMode;
    if (strip->count() <= kCaptionedTabs) strip->addTab(kOtherTab);
    if (!Force) {
        const QString second = strip->tab(2)->Caption();
        if ((second == hud1OnlyCaption(width) && hud1a) || (second == kGrossDue && !hud1a)) return;
    }
    const QStringList captions = tabCaptions(hud1a, width);
    for (int tab = 1; tab <= kCaptionedTabs; ++tab) strip->tab(tab)->setCaption(captions.at(tab - 1));
}

void TabStripClick(StatementForm* form) {
    LibraryGlobals& g = Module1();
    if (!form || g.TabClickBusy || g.SelectingStartTab) return;
    FlagGuard busy(g.TabClickBusy);
    QPointer<StatementForm> guard(form);
    if (clickRefusedByBox(form)) {
        FlagGuard selecting(g.SelectingStartTab);
        form->tabStrip()->setSelectedIndex(form->CurrentPic() + 1);
        return;
    }
    // A click that arrives meanwhile finds the strip busy and is dropped.
    QCoreApplication::processEvents();
    if (!guard) return;
    ShowSelectedTab(guard);
}

void ShowSelectedTab(StatementForm* form) {
    int step = 1;
    try {
        if (!form) raiseVb(vberr::ObjectNotSet);
        TabStrip* strip = form->tabStrip();
        const int tab = strip->SelectedIndex();
        const auto picture = static_cast<qint16>(tab - 1);
        const QString owner = screens().PickedFormName(picture);

        step = 2;
        if (owner != form->objectName()) {
            HostContract& h = host();
            h.setSelectedTab(tab);
            form->setFormActivated(false);
            QVariant oldForm = QVariant::fromValue<QWidget*>(form);
            QVariant newForm = owner;
            // The host hides or unloads this form: nothing of it is touched
            // from here on.
            h.SelectForm(oldForm, newForm);
            return;
        }

        step = 3;
        form->setCurrentPic(picture);
        ElasticOne* pic = form->picOptions(picture);
        if (!pic) raiseVb(vberr::ObjectNotSet);
        const bool hidden = Module1().Hud1AMode &&
                            !pic->property("Tag").toString().contains(QLatin1String("hud1a"), Qt::CaseInsensitive);
        // Showing a picture brings it to the front: the others are hidden.
        showPicture(pic, !hidden);

        step = 4;
        // A tab chosen by keys from a box of the page going away: the
        // keyboard goes to the strip, where a click on the tab puts it, so
        // that Tab goes on into the page shown (a hidden box takes the
        // keyboard with it, to no widget at all).
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; focus && i < strip->count(); ++i) {
            ElasticOne* other = i == picture ? nullptr : form->picOptions(i);
            if (other && other->isAncestorOf(focus)) {
                strip->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        for (int i = 0; i < strip->count(); ++i) {
            if (i == picture) continue;
            if (ElasticOne* other = form->picOptions(i)) showPicture(other, false);
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(systemErrorText(QStringLiteral("TabOptions"), f) + QStringLiteral(" Line: ") + QString::number(step),
                      vbCritical, QStringLiteral("Error"));
    }
}

}  // namespace brindle::ledra
