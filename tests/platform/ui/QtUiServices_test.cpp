// The conversions of the Qt services between VB's conventions and Qt's,
// checked without showing any window.
#include "platform/ui/QtUiServices.h"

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

}  // namespace
}  // namespace brindle
