#include "statement/shell/FormPreparation.h"

#include "host/commands/CommandWindows.h"
#include "host/fields/FieldStates.h"
#include "host/hub/HostContract.h"
#include "host/windows/frmTip.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/TabStrip.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/clsControlsSpecial.h"
#include "statement/shell/StatementForm.h"
#include "statement/shell/TabHandling.h"
#include "statement/shell/clsScreens.h"

#include <QGuiApplication>
#include <algorithm>

namespace brindle::ledra {
namespace {

void showTipsOnce(HostContract& h) {
    if (!h.TipStart()) return;
    h.setTipStart(false);
    if (GetSetting(AppTitle(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("1")) !=
        QLatin1String("1"))
        return;
    frmTip tips(frmTip::Variant::Ledra);
    commandwindows::showModal(&tips);
}

}  // namespace

void PreprocessForm(StatementForm* form, bool& BeenHere, bool& PrintTime) {
    if (!form) raiseVb(vberr::ObjectNotSet);
    if (host().ForceUnload() || !BeenHere) callRequired(form, u"HudFormLoad");
    BeenHere = true;
    PrepareStatementForm(form, PrintTime);
}

void PrepareStatementForm(StatementForm* form, bool PrintTime) {
    int step = 1;
    try {
        if (!form) raiseVb(vberr::ObjectNotSet);
        HostContract& h = host();
        auto* events = new clsControlsSpecial(form);
        events->setMyForm(form);
        events->setMySubs(Module1().Host.data());
        // The statement print window comes with the statement's printing.
        events->setPrinterForm(form->PrinterForm());
        form->replaceFieldEvents(events);

        step = 2;
        if (!Module1().PreloadingForms) {
            qint16 start = static_cast<qint16>(std::max(0, h.SelectedTab().toInt() - 1));
            // A form chosen without a tab (SelectedTab 0) whose first
            // picture is not picture 0 opens on its own first picture.
            if (!form->picOptions(start)) start = screens().FirstPic(form);
            form->setStartPic(start);
            form->setCurrentPic(start);
        }

        step = 3;
        if (!(PrintTime && form == h.pubActiveForm())) {
            form->setFormActivated(false);
            h.LoadControlsFromCol(form);
        }
        // A box the form kept its focus in gets it back when the form shows
        // again, which is no new entry: it holds the value it was filled with.
        if (!PrintTime) {
            QWidget* kept = vbctl::activeControl(form);
            if (kept && kept->metaObject()->indexOfProperty("Text") >= 0) events->holdValueOf(kept);
            // The box the user left the form from was validated as the form
            // was left (by Ctrl+Tab the focus stays in it); filled again, the
            // form owes it no validation against the new handler's empty
            // memory, which would ask about a change nobody made.
            vbctl::FieldRouter::instance().forget(form);
        }

        if (!PrintTime) {
            step = 5;
            const int start = form->StartPic();
            TabStrip* strip = form->tabStrip();
            for (int i = 0; i < strip->count(); ++i) {
                if (ElasticOne* pic = form->picOptions(i)) {
                    pic->setVisible(i == start);
                    pic->setEnabled(i == start);
                }
            }

            step = 6;
            bool force = false;
            SetTabCaptions(strip, force);

            step = 7;
            {
                FlagGuard selecting(Module1().SelectingStartTab);
                strip->setSelectedIndex(start + 1);
                callRequired(form, u"TabOptions", {static_cast<QObject*>(form)});
            }
        }

        step = 8;
        h.YellowLockedTextBoxes(form);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(QStringLiteral("An error occurred [PPC], you should reinstall this program. ") + f.description +
                          QStringLiteral(" No.: ") + QString::number(f.number) + QStringLiteral(" Line: ") +
                          QString::number(step),
                      vbCritical, QStringLiteral("Error"));
    }
}

void ActivateStatementForm(StatementForm* form) {
    try {
        if (!form) raiseVb(vberr::ObjectNotSet);
        HostContract& h = host();
        for (QWidget* wrap : {form->txtFrontUp(), form->txtBackDown()})
            fieldstate::set(wrap, QStringLiteral("TabStop"), false);
        form->setFormActivated(true);
        RestoreDefaultPointer();
        showTipsOnce(h);
        try {
            form->FileChanged();
        } catch (...) {
            // The Save button only mirrors the host's flag; the next change
            // of the flag sets it again.
        }
    } catch (...) {
        ledra::MsgBox(systemErrorText(QStringLiteral("FormActivate"), currentVbFailure()), vbCritical,
                      QStringLiteral("Error"));
    }
}

void ResizeStatementForm(StatementForm* form) {
    if (!form) return;
    LibraryGlobals& g = Module1();
    if (!form->FormActivated()) {
        g.ResizeSeenActive = false;
        return;
    }
    if (!g.ResizeSeenActive) {
        g.ResizeSeenActive = true;
        g.MoveToCornerPending = true;
    }
    if (!g.MoveToCornerPending) return;
    // A maximised window keeps the move pending until it is restored. The
    // window is the form's own or the one whose page it is.
    QWidget* window = form->window();
    if (window->isMaximized()) return;
    g.MoveToCornerPending = false;
    window->move(0, 0);
}

void FocusWrapGotFocus() {}

void RestoreDefaultPointer() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace brindle::ledra
