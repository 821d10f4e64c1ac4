// The conversions of the Qt services between VB's conventions and Qt's,
// checked without showing any window, and the message box as it shows.
#include "platform/ui/QtUiServices.h"

#include "platform/resizer/FillScreen.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(QtUiConversions, VbFiltersBecomeQtNameFilters) {
    struct Case { const char* vb; QStringList qt; };
    const Case cases[] = {
        {"Text (*.txt)|*.txt", {"Text (*.txt)"}},
        {"Data Files (*.hud)|*.hud", {"Data Files (*.hud)"}},
        {"Data Files (*.qntr;*.dat)|*.qntr;*.dat", {"Data Files (*.qntr *.dat)"}},
        {"Text (*.txt)|*.txt|All (*.*)|*.*", {"Text (*.txt)", "All (*)"}},
        {"Addendum (*.doc)|*.doc", {"Addendum (*.doc)"}},
        {"PDF Files (SMITH*.pdf)|SMITH*.pdf", {"PDF Files (SMITH*.pdf)"}},
        // A blank, a quote or a letter outside ASCII belongs to the name:
        // one character of any kind stands for it.
        {"PDF Files (Smith Purchase*.pdf)|Smith Purchase*.pdf", {"PDF Files (Smith?Purchase*.pdf)"}},
        {"PDF Files|O'Brien (2) Jos\u00e9*.pdf", {"PDF Files (O?Brien??2??Jos?*.pdf)"}},
        {"Data Files|*.qntr; *.dat", {"Data Files (*.qntr *.dat)"}},
        {"Documents|*.doc;*.rtf", {"Documents (*.doc *.rtf)"}},
        // Parentheses that are not the pattern list stay in the description.
        {"Pictures (bitmaps)|*.bmp", {"Pictures (bitmaps) (*.bmp)"}},
        {"Data Files (*.hud)|*.hud;*.dat", {"Data Files (*.hud) (*.hud *.dat)"}},
        {"|*.txt", {"*.txt (*.txt)"}},
        {"Anything", {"Anything (*)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(vbFilterToQtFilters(QString::fromUtf8(c.vb)), c.qt) << c.vb;
}

TEST(QtUiConversions, StylesMapToButtonsIconsAndAnswers) {
    using B = QMessageBox;
    EXPECT_EQ(msgBoxButtons(vbYesNoCancel | vbQuestion), (QList<B::StandardButton>{B::Yes, B::No, B::Cancel}));
    EXPECT_EQ(msgBoxButtons(vbAbortRetryIgnore), (QList<B::StandardButton>{B::Abort, B::Retry, B::Ignore}));
    EXPECT_EQ(msgBoxButtons(vbOKOnly | vbCritical), (QList<B::StandardButton>{B::Ok}));
    EXPECT_EQ(msgBoxDefaultButton(vbYesNo | vbDefaultButton2), B::No);
    EXPECT_EQ(msgBoxDefaultButton(vbOKCancel | vbDefaultButton3), B::Ok);

    struct Icon { int style; B::Icon icon; };
    const Icon icons[] = {{vbOKOnly, B::NoIcon}, {vbCritical, B::Critical}, {vbQuestion | vbYesNo, B::Question},
                          {vbExclamation, B::Warning}, {vbInformation | vbDefaultButton2, B::Information}};
    for (const Icon& i : icons) EXPECT_EQ(msgBoxIcon(i.style), i.icon) << i.style;

    struct Answer { B::StandardButton clicked; int style; int answer; };
    const Answer answers[] = {
        {B::Ok, vbOKOnly, vbOK},         {B::Cancel, vbOKCancel, vbCancel}, {B::Abort, vbAbortRetryIgnore, vbAbort},
        {B::Retry, vbRetryCancel, vbRetry}, {B::Ignore, vbAbortRetryIgnore, vbIgnore},
        {B::Yes, vbYesNo, vbYes},        {B::No, vbYesNoCancel, vbNo},
        // Closed with the window's close box: what Escape gives.
        {B::NoButton, vbYesNoCancel, vbCancel}, {B::NoButton, vbOKOnly, vbOK}, {B::NoButton, vbOKCancel, vbCancel},
        {B::NoButton, vbYesNo | vbDefaultButton1, vbNo}, {B::NoButton, vbAbortRetryIgnore, vbAbort},
        {B::NoButton, vbRetryCancel, vbCancel},
    };
    for (const Answer& a : answers) EXPECT_EQ(msgBoxAnswer(a.clicked, a.style), a.answer) << a.style;
}

// A short message under a longer caption: the box is as wide as a window
// manager's title bar needs for the whole caption beside its buttons (the
// statement's "Line is Out of Balance" showed as "Line is Out of Balan"),
// and the message and the buttons are as they were.
TEST(QtUiMessageBoxes, ABoxIsAsWideAsItsCaptionNeeds) {
    struct Case { const char* title; const char* prompt; int style; };
    const Case cases[] = {
        {"Line is Out of Balance", "Line 1001 is out of balance.", vbExclamation},
        {"Out of Balance", "Line 901 is out of balance.", vbExclamation},
        {"Save File Required",
         "Your HUD file must be saved before using the QuickBooks transfer features.\r\n\r\nDo you want to save "
         "this file now?",
         vbYesNo | vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::unique_ptr<QMessageBox> box =
            makeMsgBox(QString::fromLatin1(c.prompt), c.style, QString::fromLatin1(c.title), nullptr);
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(box->windowTitle(), QLatin1String(c.title));
        EXPECT_GE(box->width(), screen::captionWidthNeeded(box.get()));
        EXPECT_EQ(box->text(), QLatin1String(c.prompt));
        const auto within = [&box](QWidget* w) {
            return box->rect().contains(QRect(w->mapTo(box.get(), QPoint(0, 0)), w->size()));
        };
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->text()) EXPECT_TRUE(within(label));
        for (QAbstractButton* button : box->buttons()) EXPECT_TRUE(within(button));
        EXPECT_EQ(box->buttons().size(), (c.style & 7) == vbYesNo ? 2 : 1);
        box->hide();
    }
}

}  // namespace
}  // namespace brindle
