// The load steps of tabbed and picture-fill forms, their activation, and
// centring a form.
#include "host/hub/FormSubs.h"
#include "host/forms/MarkWatch.h"
#include "host/hub/PicFillContract.h"
#include "host/forms/TabbedForms.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PagePainter.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace brindle {
namespace {

using tabgeo::Edge;

// True only for the hub's active form while a print run is on. Both loaders then leave its
// FormActivated flag alone, and MyFormLoad also skips reloading its controls.
bool isActiveForPrinting(FormSubs& hub, QWidget* form, bool printTime) {
    return printTime && form == hub.pubActiveForm();
}

// The named container a control stands in; nullptr when it stands on the form.
QWidget* containerOf(QWidget* control, QWidget* form) {
    // Climbs from the direct parent and stops at the form itself. Unnamed widgets and Qt's
    // internal ones, named qt_ and so on, are stepped over, so the result is the nearest named
    // ancestor.
    for (QWidget* p = control->parentWidget(); p && p != form; p = p->parentWidget()) {
        const QString n = p->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_"))) return p;
    }
    return nullptr;
}

// A Picture property counts only when the widget's class declares it, since indexOfProperty does
// not see properties added at run time. A plain QLabel takes the pixmap instead, and any other
// widget raises 438.
void setPicture(QWidget* box, const QPixmap& picture) {
    if (box->metaObject()->indexOfProperty("Picture") >= 0) {
        box->setProperty("Picture", picture);
    } else if (auto* l = qobject_cast<QLabel*>(box)) {
        l->setPixmap(picture);
    } else {
        raiseVb(438, QStringLiteral("The page box has no picture"));
    }
}

// Page `index` of the engine document drawn directly into a picture: the
// system clipboard is never involved.
QPixmap renderPage(QObject* printControl, int index) {
    auto* doc = qobject_cast<PrintDocument*>(printControl);
    if (!doc) raiseVb(438, QStringLiteral("The form's print control is no print document"));
    const auto& pages = doc->document().pages;
    // The index is zero-based. One outside the document raises error 9, so an overlay form with
    // more page boxes than document pages ends its load in the error message.
    if (index < 0 || index >= int(pages.size())) raiseVb(9);
    const printdoc::Page& page = pages.at(size_t(index));
    // The page is measured in twips, and these factors turn twips into pixels. At 15 twips per
    // pixel, a page 12240 twips wide is drawn 816 pixels wide.
    const double sx = 1.0 / screen::twipsPerPixelX(), sy = 1.0 / screen::twipsPerPixelY();
    // At least one pixel each way, because a pixmap of zero size is null and a painter cannot draw
    // on it.
    QPixmap pm(qMax(1, screen::xPixels(page.width)), qMax(1, screen::yPixels(page.height)));
    // A new pixmap has undefined content, so the white ground must be laid before the page is
    // painted.
    pm.fill(Qt::white);
    QPainter painter(&pm);
    printdoc::paintPage(painter, page, sx, sy);
    return pm;
}

// A window the program makes itself (registered as no library's): never
// one of the older library forms.
bool isProgramOwnForm(FormSubs& hub, const QWidget* form) {
    // The first registry entry holding this window decides. A window with no entry gives false, so
    // activateForm treats it like a library form.
    for (const Collection::Entry& e : *hub.MyForms()) {
        const auto data = e.item.as<FormData>();
        if (data && data->Form == form) return !data->aDLL;
    }
    return false;
}

}  // namespace

// The print flag splits the work: the values are loaded for screen and print alike, except for the
// active form being printed, while the background file and the tab layout are done for the screen
// only. A VbError from any step ends the load with one message.
void FormSubs::MyFormLoad(QWidget* MyForm, bool& PrintTime) {
    try {
        if (!isActiveForPrinting(*this, MyForm, PrintTime)) {
            letRequired(MyForm, u"FormActivated", false);
            LoadControlsFromCol(MyForm);
        }
        if (PrintTime) return;
        OpenFormBackgroundFile(MyForm);
        TabbedFormLayout(MyForm);
    } catch (const VbError&) {
        MsgBox(QStringLiteral("An error occurred opening the <<Pre-Printed>> text file [MyFormLoad], you should "
                              "reinstall this program"),
               vbCritical, QStringLiteral("Error"));
    }
}

// Loads a form whose pages are pictures. The order matters: values first, then the menu and
// strikeout controls, the page area, the pictures and finally the overlay, which replaces those
// pictures. A VbError abandons the remaining steps, while a missing picture file is only noted and
// reported at the end.
void FormSubs::MyFormLoadPicFill(QWidget* MyForm, bool& PrintTime) {
    int step = 1;
    QList<int> missingPictures;
    try {
        if (!isActiveForPrinting(*this, MyForm, PrintTime)) letRequired(MyForm, u"FormActivated", false);
        step = 2;
        // Unlike MyFormLoad, this reads the values even for the active form during printing; only
        // the FormActivated reset is skipped there.
        LoadControlsFromCol(MyForm);
        step = 3;
        if (PrintTime) return;
        const QString name = vbctl::formName(MyForm);
        step = 4;
        // The entry of the form's own menu bar, else a menu object of that name.
        const MenuModel* menus = MenuModel::of(MyForm);
        QObject* printMenu = menus ? menus->entry(QStringLiteral("mnuFilePrint")) : nullptr;
        if (!printMenu) printMenu = MyForm->findChild<QObject*>(QStringLiteral("mnuFilePrint"));
        if (!printMenu) raiseVb(438, QStringLiteral("mnuFilePrint"));
        vbctl::setCaption(printMenu, QStringLiteral("Print/Preview/PDF"));
        step = 5;
        if (IsExe()) vbctl::findControl(MyForm, QStringLiteral("txtFontSize"))->setVisible(false);
        step = 6;
        GetXOLines(name);
        step = 7;
        // Without InkhavenOn the strikeout frame is cut down to its delete button, which is
        // renamed and set 2000 wide for the longer caption.
        if (!InkhavenOn()) {
            vbctl::findControl(MyForm, QStringLiteral("optXO"), QStringLiteral("5"))->setVisible(false);
            QWidget* frame = vbctl::findControl(MyForm, QStringLiteral("elfXO"));
            frame->setVisible(true);
            vbctl::setCaption(frame, QStringLiteral("Strikeout Functions"));
            tabgeo::set(frame, Edge::Left, 50);
            QWidget* del = vbctl::findControl(MyForm, QStringLiteral("cmdDelXO"));
            vbctl::setCaption(del, QStringLiteral("Delete Strikeout"));
            tabgeo::set(del, Edge::Width, 2000);
            // Only controls whose nearest named container is the frame are hidden here. Those
            // nested deeper disappear with the container that holds them.
            for (QWidget* c : vbctl::formControls(MyForm))
                if (c != del && containerOf(c, MyForm) == frame) c->setVisible(false);
        }
        step = 8;
        letRequired(MyForm, u"FormResized", false);
        step = 9;
        QWidget* vp = vbctl::findControl(MyForm, QStringLiteral("Vp"));
        const qint16 res = GetScreenRes();
        // The wider band is tested first: a result of 1400 takes 150 off the width, 1280 takes off
        // 80, and 1024 leaves it as designed.
        if (res >= 1301) tabgeo::set(vp, Edge::Width, tabgeo::width(vp) - 150);
        else if (res >= 1101) tabgeo::set(vp, Edge::Width, tabgeo::width(vp) - 80);
        step = 10;
        QWidget* tbs = vbctl::findControl(MyForm, QStringLiteral("tbsOptions"));
        // The tab strip copies the left edge and width of Vp, so this has to follow the narrowing
        // above.
        tabgeo::set(tbs, Edge::Left, tabgeo::left(vp));
        tabgeo::set(tbs, Edge::Width, tabgeo::width(vp));
        step = 11;
        // The position in the El1 array is also the zero-based page number used for the picture
        // file and the overlay page.
        const QList<QWidget*> pages = tabgeo::controlArray(MyForm, QStringLiteral("El1"));
        for (int i = 0; i < pages.size(); ++i) {
            const QString picture = picfill::findPagePictureFile(ProgDir(), name, i);
            // A page whose picture is not installed still loads, blank, so
            // the form is whole on screen; the user is told once it is.
            if (picture.isEmpty()) {
                missingPictures << i;
                continue;
            }
            setPicture(pages.at(i), QPixmap(picture));
            // The screen shows a raster; printing draws the file itself, so
            // an SVG page prints as vectors.
            pages.at(i)->setProperty("PictureBytes", files::readAll(picture));
        }
        step = 12;
        // An overlay form takes its page pictures from a .vpd document named after the form. The
        // document must be loaded before renderPage reads its pages and is released with KillDoc
        // after the last one.
        const bool overlay = picfill::formFlag(MyForm, u"Overlay");
        QObject* printControl = nullptr;
        if (overlay) {
            printControl = picfill::formObject(MyForm, u"vsPrinter");
            const QString doc = files::findCaseInsensitive(ProgDir(), name + QStringLiteral(".vpd"));
            // A missing overlay document stops the load with error 53, whereas a missing page
            // picture does not.
            if (!files::isFile(doc)) raiseVb(53, QStringLiteral("File not found: ") + doc);
            callRequired(printControl, u"LoadDoc", {doc});
        }
        step = 13;
        // The first page is brought to the front, so the form opens on it. A form without El1
        // pages passes through here and the loops untouched.
        if (!pages.isEmpty()) {
            tabgeo::set(pages.first(), Edge::Top, 0);
            pages.first()->raise();
        }
        step = 14;
        for (int i = 0; i < pages.size(); ++i) {
            if (overlay) {
                setPicture(pages.at(i), renderPage(printControl, i));
                // The bytes belong to the picture file set earlier. They are cleared so that they
                // do not stay attached to a box now showing the rendered overlay page.
                pages.at(i)->setProperty("PictureBytes", QVariant());
            }
            tabgeo::set(pages.at(i), Edge::Left, 0);
            tabgeo::setBackColor(pages.at(i), 0xFFFFFF);
        }
        step = 15;
        if (overlay) callRequired(printControl, u"KillDoc");
        step = 16;
        picfill::watchMarks(*this, MyForm);
    } catch (const VbError& e) {
        Q_UNUSED(step);
        MsgBox(QStringLiteral("An error occurred opening the form [Form Load PF], you should reinstall this program. ") +
                   e.description(),
               vbCritical, QStringLiteral("Error"));
        // After a failed load the missing pictures are not reported as well; the user gets one
        // message.
        return;
    }
    if (!missingPictures.isEmpty()) {
        QStringList pages, files;
        for (int i : missingPictures) {
            // Indexes become page numbers as the user counts them: 0 and 2 are shown as "1, 3".
            pages << QString::number(i + 1);
            files << picfill::pagePictureWanted(ProgDir(), vbctl::formName(MyForm), i);
        }
        const bool one = pages.size() == 1;
        // Both values go into a single arg call, which fills the places in one pass, so a percent
        // sign followed by a digit in a file path is not taken for a place.
        const QString text = (one ? QStringLiteral("The picture of page %1 of this form is missing from the program folder (%2). The "
                                     "page shows blank, and the form cannot be printed until the picture is back: "
                                     "reinstall the program to bring it back.")
                    : QStringLiteral("The pictures of pages %1 of this form are missing from the program folder (%2). "
                                     "The pages show blank, and the form cannot be printed until the pictures are "
                                     "back: reinstall the program to bring them back."))
                   .arg(pages.join(QStringLiteral(", ")), files.join(QStringLiteral(", ")));
        // Told once the form is on screen: a box during the load would stand
        // over a window that has nothing to draw yet (the form being left is
        // gone, this one not shown).
        QTimer::singleShot(0, MyForm, [text] { MsgBox(text, vbExclamation, QStringLiteral("Error")); });
    }
}

// Centres across the screen only; the top edge stays. In twips, a form 9000 wide on a screen 15360
// wide gets a left edge of 3180, and one wider than the screen gets a negative one.
void FormSubs::CenterScreen(QWidget* MyForm) {
    tabgeo::set(MyForm, Edge::Left, (screen::widthTwips() - tabgeo::width(MyForm)) / 2);
}

namespace tabbed {

// Runs the form's FileChanged, marks the form activated and clears leftover wait cursors, then
// shows the notices that apply. The step number is reported as "Line" in the error message.
void activateForm(FormSubs& hub, QWidget* form, const std::function<void(QWidget*)>& fontSizeNotice) {
    int step = 1;
    try {
        // callByName hands back a failure instead of throwing it. It is rethrown here so that
        // FormActivated is not set when FileChanged fails.
        const CallResult changed = callByName(form, u"FileChanged");
        if (changed.failed()) throw changed.error();
        step = 2;
        letRequired(form, u"FormActivated", true);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        step = 3;
        // Forms whose name ends in PF, in either case, and every form while Brindle() holds, get
        // neither the format notice nor the font size advice.
        if (vbctl::formName(form).endsWith(QLatin1String("PF"), Qt::CaseInsensitive) || hub.Brindle()) return;
        const QString title = hub.MyAppTitle();
        // The notice on the older format is about library forms.
        if (!isProgramOwnForm(hub, form) &&
            GetSetting(title, QStringLiteral("Options"), QStringLiteral("Version3OlderFormsUsed"), QStringLiteral("0"))
                .trimmed() == QLatin1String("0")) {
            step = 4;
            MsgBox(QStringLiteral("The form you selected is in our older (Version 3) format.\r\n\r\n"
                                  "During the Version 4 phase-in period, Corvane plans to convert all older forms to "
                                  "our new Version 4 format.\r\n\r\n"
                                  "In the meantime, you may use the form you selected and all other version 3 forms, "
                                  "which operate as usual and are fully compatible with the current version."),
                   vbInformation, QStringLiteral("Verson Information"));
            // Stored once the notice has been closed. The check above reads a missing setting as
            // "0", so the notice appears until this "1" is saved and not after.
            SaveSetting(title, QStringLiteral("Options"), QStringLiteral("Version3OlderFormsUsed"), QStringLiteral("1"));
        }
        step = 5;
        try {
            // The callback may be empty, and calling an empty std::function would throw.
            if (fontSizeNotice) fontSizeNotice(form);
        } catch (...) {
            // The advice is a courtesy; its failures are not the user's concern.
        }
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System Error [FormActivate]. ") + QStringLiteral("\r\n") + QStringLiteral("Error : ") +
                   e.description() + QStringLiteral(" Error Number:  ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbCritical, QStringLiteral("Error"));
    }
}

}  // namespace tabbed
}  // namespace brindle
