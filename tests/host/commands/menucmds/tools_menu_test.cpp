// Opening the Tools and Format menus, the symbols and Bold/Underline: what
// the active field allows and what the commands write into it.
#include "MenuCmdFixtures.h"

#include "host/hub/FormSubs.h"
#include "host/commands/MenuCommandsCommon.h"
#include "host/menus/clsMenuItem.h"

#include <functional>

using namespace brindle;
using namespace brindle::menucmdtest;

namespace {

class ClosedTextBox : public QLineEdit {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "TextBox")
    Q_PROPERTY(bool Enabled READ isOpen)
public:
    using QLineEdit::QLineEdit;
    bool isOpen() const { return false; }
};

class ToolsMenu : public CommandTest {
protected:
    MenuEntry* spellItem() { return form.model->element(QStringLiteral("mnuToolsSubMenu"), 4); }
    MenuEntry* clauseItem() { return form.model->element(QStringLiteral("mnuToolsSubMenu"), 1); }
};

TEST_F(ToolsMenu, SpellAndSymbolEntriesFollowTheActiveField) {
    struct Case {
        const char* what;
        std::function<QWidget*(MenuForm&)> field;
        bool spell;
        bool symbol;
    };
    const auto text = [](const QString& value, const QString& tag, bool locked = false) {
        return [=](MenuForm& f) -> QWidget* {
            f.txt->setText(value);
            f.txt->setProperty("Tag", tag);
            f.txt->setReadOnly(locked);
            return f.txt;
        };
    };
    const auto zt = [](int boxStyle, const QString& tag) {
        return [=](MenuForm& f) -> QWidget* {
            f.zt->setProperty("BoxStyle", boxStyle);
            f.zt->setProperty("Text", QStringLiteral("1,200.00"));
            f.zt->setProperty("Tag", tag);
            return f.zt;
        };
    };
    const Case cases[] = {
        {"empty text box", text("", "40"), false, true},
        {"blanks only", text("   ", "40"), false, true},
        {"a word", text("house", "40"), true, true},
        {"locked text box", text("house", "40", true), false, true},
        {"text box without capacity", text("house", ""), true, false},
        {"amount field without Tag", zt(2, ""), true, false},
        {"amount field with Tag", zt(2, "14"), true, true},
        {"plain zt field", zt(1, ""), true, true},
        {"check box with Tag",
         [](MenuForm& f) -> QWidget* {
             f.chk->setProperty("Tag", "40");
             return f.chk;
         },
         false, false},
        {"combo box with Tag",
         [](MenuForm& f) -> QWidget* {
             f.cmb->setProperty("Tag", "40");
             f.cmb->setEditText(QStringLiteral("house"));
             return f.cmb;
         },
         false, false},
        {"rich-text box",
         [](MenuForm& f) -> QWidget* {
             f.rtf->setText(QStringLiteral("house"));
             return f.rtf;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.focus(c.field(form));
        spellItem()->setEnabled(!c.spell);
        form.entry("mnuToolsInsertSymbol")->setEnabled(!c.symbol);
        hub.ClickMenuTools(&form);
        EXPECT_EQ(spellItem()->Enabled(), c.spell);
        EXPECT_EQ(form.entry("mnuToolsInsertSymbol")->Enabled(), c.symbol);
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(ToolsMenu, DisabledFieldOffersNoSpellCheck) {
    // A library's text box that says it is disabled while it has the focus.
    auto* closed = new ClosedTextBox(&form);
    closed->setObjectName(QStringLiteral("txtClosed"));
    closed->setText(QStringLiteral("house"));
    form.focus(closed);
    ASSERT_EQ(menucmds::activeField(hub), closed);
    spellItem()->setEnabled(true);
    hub.ClickMenuTools(&form);
    EXPECT_FALSE(spellItem()->Enabled());
}

TEST_F(ToolsMenu, StrikeoutGenerateAndClauseLibraryFollowTheActiveForm) {
    StandInWindow editor(QStringLiteral("frmXOEditor"));
    struct Case {
        const char* what;
        QObject* strikeOut;
        bool strikeOutFails;
        bool generates;
        bool strikeoutAfter;
    };
    // Strikeout only where the form has an editor to show: a form without
    // one, or one that cannot name it, would fail the command.
    const Case cases[] = {
        {"editor set", &editor, false, true, true},
        {"no editor", nullptr, false, false, false},
        {"editor cannot be read", nullptr, true, true, false},
    };
    form.txt->setText(QStringLiteral("house"));
    form.txt->setProperty("Tag", "40");
    for (const Case& c : cases) {
        // The field that has the focus, or none, changes none of these.
        for (QWidget* focused : {static_cast<QWidget*>(form.txt), static_cast<QWidget*>(nullptr)}) {
            SCOPED_TRACE(std::string(c.what) + (focused ? ", a field focused" : ", no field focused"));
            if (focused) {
                form.focus(focused);
            } else {
                form.txt->clearFocus();
                QApplication::processEvents();
                ASSERT_EQ(menucmds::activeField(hub), nullptr);
            }
            form.strikeOut = c.strikeOut;
            form.strikeOutFails = c.strikeOutFails;
            form.generatesAddendum = c.generates;
            form.entry("mnuToolsStrikeout")->setEnabled(!c.strikeoutAfter);
            form.entry("mnuToolsGenerate")->setEnabled(!c.generates);
            clauseItem()->setEnabled(false);
            hub.ClickMenuTools(&form);
            EXPECT_EQ(form.entry("mnuToolsStrikeout")->Enabled(), c.strikeoutAfter);
            EXPECT_EQ(form.entry("mnuToolsGenerate")->Enabled(), c.generates);
            EXPECT_TRUE(clauseItem()->Enabled());
            EXPECT_EQ(form.entry("mnuToolsInsertSymbol")->Enabled(), focused != nullptr);
            EXPECT_TRUE(boxes().isEmpty());
        }
    }
}

TEST_F(ToolsMenu, FormThatCannotSayItGeneratesOffersNoAddendum) {
    // A form without GeneratesAddendum (or StrikeOutForm): both entries are
    // disabled, the others follow the field and nothing is shown.
    MenuForm bare(QStringLiteral("frmBare"));
    hub.setPubActiveForm(&bare);
    bare.txt->setText(QStringLiteral("house"));
    bare.txt->setProperty("Tag", "40");
    bare.focus(bare.txt);
    bare.entry("mnuToolsGenerate")->setEnabled(true);
    bare.entry("mnuToolsStrikeout")->setEnabled(true);
    bare.model->element(QStringLiteral("mnuToolsSubMenu"), 1)->setEnabled(false);
    hub.ClickMenuTools(&bare);
    EXPECT_TRUE(bare.entry("mnuToolsInsertSymbol")->Enabled());
    EXPECT_FALSE(bare.entry("mnuToolsGenerate")->Enabled());
    EXPECT_FALSE(bare.entry("mnuToolsStrikeout")->Enabled());
    EXPECT_TRUE(bare.model->element(QStringLiteral("mnuToolsSubMenu"), 1)->Enabled());
    EXPECT_TRUE(bare.model->element(QStringLiteral("mnuToolsSubMenu"), 4)->Enabled());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ToolsMenu, WindowWithoutTheToolsArrayReportsTheSpellStep) {
    QWidget plain;
    plain.setObjectName(QStringLiteral("frmPlain"));
    hub.ClickMenuTools(&plain);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("Error choosing Tools menu: ")));
    EXPECT_TRUE(boxes()[0].prompt.endsWith(QStringLiteral(" line: 2")));
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes()[0].style, vbCritical);
}

TEST_F(ToolsMenu, DegreeReplacesTheSelectionAsTypingWould) {
    QObject::connect(form.txt, &QLineEdit::textChanged, &form, [this] { hub.MyChangeEvent(&form); });
    form.txt->setText(QStringLiteral("N 45 degrees E"));
    form.focus(form.txt);
    form.formchanged = false;
    hub.setFileChanged(false);
    form.txt->setSelection(5, 7);
    hub.ClickMenuToolsInsertSymbolDegree();
    EXPECT_EQ(form.txt->text(), QStringLiteral("N 45 \u00BA E"));
    EXPECT_EQ(form.txt->cursorPosition(), 6);
    EXPECT_TRUE(form.formchanged);
    EXPECT_TRUE(hub.FileChanged());
}

TEST_F(ToolsMenu, SectionGoesIntoTextControlsAtTheCaret) {
    form.zt->setProperty("Text", QStringLiteral("See 4"));
    form.focus(form.zt);
    form.zt->setProperty("SelStart", 4);
    hub.ClickMenuToolsInsertSymbolSection();
    EXPECT_EQ(form.zt->property("Text").toString(), QStringLiteral("See \u00A74"));
    EXPECT_EQ(form.zt->property("SelStart").toInt(), 5);
}

TEST_F(ToolsMenu, SymbolWithoutAFieldIsReported) {
    QWidget empty;
    hub.setPubActiveForm(&empty);
    hub.ClickMenuToolsInsertSymbolDegree();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(
        QStringLiteral("An error occurred; try again. If that does not help, then reinstall this software. Error: ")));
    EXPECT_TRUE(boxes()[0].prompt.endsWith(QStringLiteral(" No. 91")));
    EXPECT_EQ(boxes()[0].style, vbExclamation);
}

TEST_F(ToolsMenu, FormatFollowsTheRichTextSelection) {
    form.rtf->setText(QStringLiteral("bold plain"));
    form.focus(form.rtf);
    QTextCursor cursor = form.rtf->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    form.rtf->setTextCursor(cursor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    form.rtf->mergeCurrentCharFormat(bold);

    hub.ClickMenuFormat(&form);
    EXPECT_TRUE(form.entry("mnuFormatBold")->Enabled());
    EXPECT_TRUE(form.entry("mnuFormatBold")->Checked());
    EXPECT_FALSE(form.entry("mnuFormatUnderline")->Checked());

    hub.ClickMenuFormatBold(&form);
    EXPECT_FALSE(form.entry("mnuFormatBold")->Checked());
    hub.ClickMenuFormat(&form);
    EXPECT_FALSE(form.entry("mnuFormatBold")->Checked());

    // A selection that is partly bold counts as not bold.
    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    form.rtf->setTextCursor(cursor);
    hub.ClickMenuFormatUnderline(&form);
    EXPECT_TRUE(form.entry("mnuFormatUnderline")->Checked());
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    form.rtf->setTextCursor(cursor);
    form.rtf->mergeCurrentCharFormat(bold);
    cursor.setPosition(0);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    form.rtf->setTextCursor(cursor);
    hub.ClickMenuFormat(&form);
    EXPECT_FALSE(form.entry("mnuFormatBold")->Checked());
    EXPECT_TRUE(form.entry("mnuFormatUnderline")->Checked());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(ToolsMenu, FormatIsOffForOtherFieldsAndWithoutOne) {
    form.txt->setText(QStringLiteral("plain"));
    form.focus(form.txt);
    form.entry("mnuFormatBold")->setChecked(true);
    hub.ClickMenuFormat(&form);
    EXPECT_FALSE(form.entry("mnuFormatBold")->Enabled());
    EXPECT_FALSE(form.entry("mnuFormatUnderline")->Enabled());
    EXPECT_TRUE(form.entry("mnuFormatBold")->Checked());   // the check mark is left alone
    hub.ClickMenuFormatBold(&form);
    EXPECT_TRUE(form.entry("mnuFormatBold")->Checked());

    QWidget empty;
    hub.setPubActiveForm(&empty);
    form.entry("mnuFormatBold")->setEnabled(true);
    hub.ClickMenuFormat(&form);
    hub.ClickMenuFormatBold(&form);
    EXPECT_FALSE(form.entry("mnuFormatBold")->Enabled());
    EXPECT_TRUE(boxes().isEmpty());
}

}  // namespace

#include "tools_menu_test.moc"
