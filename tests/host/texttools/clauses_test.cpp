// The clause library: its two files, the lists, inserting into the field and
// storing through the clause editor.
#include "TextToolsFixtures.h"

#include "controls/ztTextControl.h"
#include "host/data/Delimited.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/FieldCapacity.h"
#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/texttools/ClauseFiles.h"
#include "host/texttools/clsClause.h"
#include "host/texttools/frmClauseLib.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QUuid>

namespace brindle::test {
namespace {

const QString kYen = QString(QChar(cp1252::FieldEndYen));
const QString kOE = QString(QChar(cp1252::RecordEndOE));

// One clause file's text from name and text pairs (type as given).
QString clauseFileText(const QList<QStringList>& clauses) {
    QString text = "Name" + kYen + "Text" + kYen + "ClauseType" + kYen + kOE;
    for (const QStringList& c : clauses) text += c[0] + kYen + c[1] + kYen + c[2] + kYen + kOE;
    return text;
}

class ClauseTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        progDir = testHome() + "/prog " + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDir().mkpath(progDir);
        hub.setProgDir(progDir);
        hub.setIsExe(true);
        QFile::remove(customPath());
        field = new QPlainTextEdit(&form);
        field->setObjectName("txtTerms");
        field->setProperty("Tag", "100000");
        form.show();
        field->setFocus();
        hub.setPubActiveForm(&form);
    }
    void TearDown() override {
        hub.setPubActiveForm(nullptr);
        hub.setIsExe(true);
        QFile::remove(customPath());
        entry::setFitService({});
    }
    QString customPath() const { return modSettings::SettingsFolder() + "/customclauses.sys"; }
    QString standardPath() const { return progDir + "/FileSetClauses.sys"; }
    static void writeFile(const QString& path, const QString& text) {
        files::writeAllAtomic(path, cp1252::encode(text));
    }
    static QString readFile(const QString& path) { return cp1252::decode(files::readAll(path)); }
    // Opens the library at the caret and runs `script` in it; whether a
    // clause was inserted.
    bool open(qint32 caret, const std::function<void(frmClauseLib&)>& script) {
        frmClauseLib library(hub);
        library.setActiveControlSelStart(caret);
        bool ran = false;
        ModalScript modal([&](QObject* window) {
            if (window != &library) return;
            ran = true;
            script(library);
        });
        const bool inserted = library.TextWasInserted();
        EXPECT_TRUE(ran);
        return inserted;
    }
    static QStringList rows(const frmClauseLib& library, int list) {
        QStringList names;
        for (int i = 0; i < library.list(list)->count(); ++i) names << library.list(list)->item(i)->text();
        return names;
    }
    static void highlight(frmClauseLib& library, int list, const QString& name) {
        const auto found = library.list(list)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        library.list(list)->setCurrentItem(found[0]);
        library.lstClausesClick(list);
    }
    // Adds a clause through the editor.
    static void add(frmClauseLib& library, const QString& name, const QString& text) {
        const int shown = showScripted<frmClauseAdd>([&] { library.cmdAddClauseClick(); }, [&](frmClauseAdd& add) {
            add.textBox()->setPlainText(text);
            static_cast<QLineEdit*>(add.nameBox())->setText(name);
            EXPECT_TRUE(add.saveAsButton()->isEnabled());
            add.cmdSaveAsClick();
        });
        EXPECT_EQ(shown, 1);
    }

    FormSubs& hub = MyFormSubs();
    QString progDir;
    ToolForm form;
    QPlainTextEdit* field = nullptr;
};

// No files: the custom list, empty, without the list choice; Add writes the
// custom file and shows the new clause highlighted.
TEST_F(ClauseTest, WithoutFilesAddWritesTheCustomFile) {
    open(0, [&](frmClauseLib& lib) {
        EXPECT_TRUE(lib.listOption(1)->isChecked());
        EXPECT_FALSE(lib.listChoice()->isVisibleTo(&lib));
        EXPECT_TRUE(lib.list(1)->isVisibleTo(&lib));
        EXPECT_EQ(lib.list(1)->count(), 0);
        add(lib, "Escrow Deposit", "The deposit is held in escrow.\nIt is returned at closing.");
        EXPECT_EQ(rows(lib, 1), QStringList{"Escrow Deposit"});
        EXPECT_EQ(lib.list(1)->currentItem()->text(), "Escrow Deposit");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(),
                  "The deposit is held in escrow.\nIt is returned at closing.");
        lib.reject();
    });
    EXPECT_EQ(files::readAll(customPath()),
              cp1252::encode(clauseFileText(
                  {{"Escrow Deposit", "The deposit is held in escrow.\r\nIt is returned at closing.", "1"}})));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// The standard list first; checked clauses are joined with one empty line
// between them, whether or not the first ends with a line break.
TEST_F(ClauseTest, CheckedClausesAreJoinedTopToBottom) {
    writeFile(standardPath(), clauseFileText({{"A", "Alpha.", "0"}, {"B", "Beta.", "0"}, {"C", "Gamma.", "0"},
                                              {"D", "Delta.\r\n", "0"}}));
    open(0, [&](frmClauseLib& lib) {
        EXPECT_TRUE(lib.listOption(0)->isChecked());
        EXPECT_TRUE(lib.listChoice()->isVisibleTo(&lib));
        EXPECT_EQ(rows(lib, 0), (QStringList{"A", "B", "C", "D"}));
        highlight(lib, 0, "B");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Beta.");
        // The standard list is read-only outside developer mode.
        EXPECT_FALSE(lib.editButton()->isEnabled());
        EXPECT_FALSE(lib.deleteButton()->isEnabled());
        lib.list(0)->item(0)->setCheckState(Qt::Checked);
        lib.list(0)->item(2)->setCheckState(Qt::Checked);
        highlight(lib, 0, "C");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Alpha.\n\nGamma.");
        EXPECT_TRUE(lib.uncheckAllButton()->isEnabled());
        lib.list(0)->item(0)->setCheckState(Qt::Unchecked);
        lib.list(0)->item(3)->setCheckState(Qt::Checked);
        highlight(lib, 0, "C");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Gamma.\n\nDelta.\n");
        lib.list(0)->item(2)->setCheckState(Qt::Unchecked);
        lib.list(0)->item(0)->setCheckState(Qt::Checked);
        highlight(lib, 0, "C");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Alpha.\n\nDelta.\n");
        lib.cmdSelectNoneClick();
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "");
        EXPECT_FALSE(lib.uncheckAllButton()->isEnabled());
        lib.reject();
    });
    writeFile(standardPath(), clauseFileText({{"A", "Alpha.\r\n", "0"}, {"C", "Gamma.", "0"}}));
    open(0, [&](frmClauseLib& lib) {
        lib.list(0)->item(0)->setCheckState(Qt::Checked);
        lib.list(0)->item(1)->setCheckState(Qt::Checked);
        highlight(lib, 0, "A");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Alpha.\n\nGamma.");
        lib.reject();
    });
}

// The keys highlight a clause as a click does: its text comes into the box
// and a clause of the user's own may be edited; Space ticks it.
TEST_F(ClauseTest, TheArrowKeysHighlightAClauseAsAClickDoes) {
    writeFile(customPath(), clauseFileText({{"Appraisal", "Subject to appraisal.", "1"},
                                            {"Inspection", "Subject to inspection.", "1"}}));
    open(0, [&](frmClauseLib& lib) {
        lib.show();
        QApplication::setActiveWindow(&lib);
        QListWidget* list = lib.list(1);
        ASSERT_TRUE(list->isVisibleTo(&lib));
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), "Inspection");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Subject to inspection.");
        EXPECT_TRUE(lib.editButton()->isEnabled());
        EXPECT_TRUE(lib.deleteButton()->isEnabled());
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Subject to appraisal.");
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_TRUE(lib.uncheckAllButton()->isEnabled());
        lib.reject();
    });
    // A list of one clause: the keyboard comes onto it, Space ticks and
    // highlights it.
    writeFile(customPath(), clauseFileText({{"Appraisal", "Subject to appraisal.", "1"}}));
    open(0, [&](frmClauseLib& lib) {
        lib.show();
        QApplication::setActiveWindow(&lib);
        QListWidget* list = lib.list(1);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Subject to appraisal.");
        EXPECT_TRUE(lib.editButton()->isEnabled());
        lib.reject();
    });
}

// Ticking boxes alone, with no row highlighted, fills the box and Insert
// puts the ticked clauses into the field.
TEST_F(ClauseTest, TickedClausesWithoutAHighlightAreInserted) {
    writeFile(standardPath(), clauseFileText({{"A", "Alpha.", "0"}, {"B", "Beta.", "0"}, {"C", "Gamma.", "0"}}));
    field->setPlainText("");
    const bool inserted = open(0, [&](frmClauseLib& lib) {
        ASSERT_EQ(lib.list(0)->currentItem(), nullptr);
        lib.list(0)->item(0)->setCheckState(Qt::Checked);
        lib.list(0)->item(2)->setCheckState(Qt::Checked);
        EXPECT_TRUE(lib.list(0)->selectedItems().isEmpty());
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "Alpha.\n\nGamma.");
        EXPECT_TRUE(lib.uncheckAllButton()->isEnabled());
        // No highlighted clause to edit or delete.
        EXPECT_FALSE(lib.editButton()->isEnabled());
        EXPECT_FALSE(lib.deleteButton()->isEnabled());
        lib.cmdPasteClick();
    });
    EXPECT_TRUE(inserted);
    EXPECT_EQ(field->toPlainText(), "Alpha.\n\nGamma.");
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Insert puts the box's text at the caret the opener gave (text selected
// there stays, after the clause) and leaves the caret after the clause.
TEST_F(ClauseTest, InsertsAtTheCaret) {
    struct Case {
        qint32 caret;
        const char* after;
        int caretAfter;
    } cases[] = {{0, "[x]Hello world", 3}, {11, "Hello world[x]", 14}, {6, "Hello [x]world", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        field->setPlainText("Hello world");
        const bool inserted = open(c.caret, [](frmClauseLib& lib) {
            EXPECT_TRUE(lib.insertButton()->isEnabled());
            lib.selectedClausesBox()->setPlainText("[x]");
            lib.cmdPasteClick();
            EXPECT_EQ(lib.result(), QDialog::Accepted);
        });
        EXPECT_TRUE(inserted);
        EXPECT_EQ(field->toPlainText(), QString::fromLatin1(c.after));
        EXPECT_EQ(entry::selStart(field), c.caretAfter);
    }
    // A field of 50,000 characters with the caret at 40,000.
    field->setPlainText(QString(50000, QLatin1Char('a')));
    EXPECT_TRUE(open(40000, [](frmClauseLib& lib) {
        lib.selectedClausesBox()->setPlainText("CLAUSE");
        lib.cmdPasteClick();
    }));
    EXPECT_EQ(field->toPlainText().mid(40000, 6), "CLAUSE");
    EXPECT_EQ(field->toPlainText().size(), 50006);
    EXPECT_EQ(entry::selStart(field), 40006);
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

TEST_F(ClauseTest, InsertRefusesABlankBoxAndAFullField) {
    field->setPlainText("Terms");
    EXPECT_FALSE(open(5, [](frmClauseLib& lib) {
        lib.selectedClausesBox()->setPlainText("  ");
        lib.cmdPasteClick();
        entry::setFitService([](const entry::FitQuestion&) { return true; });
        lib.selectedClausesBox()->setPlainText("Long clause");
        lib.cmdPasteClick();
        EXPECT_NE(lib.result(), QDialog::Accepted);
        lib.reject();
    }));
    EXPECT_EQ(field->toPlainText(), "Terms");
    const auto boxes = scriptedUi().boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, "No Text Entered for Insertion into form");
    EXPECT_EQ(boxes[1].title, "Insufficient Room to Paste Clause");
}

// Only paragraph fields and text boxes made for long text take clauses.
TEST_F(ClauseTest, WhichFieldsTakeClauses) {
    struct Case {
        const char* kind;
        const char* capacity;
        bool takes;
    } cases[] = {
        {"ztTextRight", "14P", true}, {"ztTextRight", "14p", false}, {"ztTextRight", "3.5i", false},
        {"ztText", "14P", false},     {"TextBox", "100000", true},   {"TextBox", "99999", false},
        {"TextBox", "", false},       {"RichTextBox", "100000", true},   {"RichTextBox", "99999", false},
        {"locked RichTextBox", "100000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.capacity);
        QWidget* w = nullptr;
        if (QByteArray(c.kind).startsWith("zt")) {
            w = zttext::createControl(QString::fromLatin1(QByteArray(c.kind) == "ztText" ? zttext::ztTextName
                                                                                         : zttext::ztTextRightName),
                                      &form, "txtOther");
            letRequired(w, u"MaxLength", QString::fromLatin1(c.capacity));
        } else if (QByteArray(c.kind) == "TextBox") {
            w = new QLineEdit(&form);
            w->setProperty("Tag", QString::fromLatin1(c.capacity));
        } else {
            auto* rich = new QTextEdit(&form);
            rich->setReadOnly(QByteArray(c.kind).startsWith("locked"));
            w = rich;
            w->setProperty("Tag", QString::fromLatin1(c.capacity));
        }
        EXPECT_EQ(clauses::takesClauses(w), c.takes);
        delete w;
    }
    // The library explains itself on a field that takes none.
    auto* small = new QLineEdit(&form);
    small->setObjectName("txtSmall");
    small->setProperty("Tag", "99999");
    small->show();
    small->setFocus();
    open(0, [](frmClauseLib& lib) {
        EXPECT_FALSE(lib.insertButton()->isEnabled());
        EXPECT_TRUE(lib.insertHint()->text().startsWith("To insert a clause into your form, close this dialog box"));
        lib.reject();
    });
}

// A name already there in any case is refused; the developer's names go in
// initial capitals, also into the standard list.
TEST_F(ClauseTest, StoringNames) {
    writeFile(customPath(), clauseFileText({{"escrow deposit", "Held.", "1"}}));
    open(0, [&](frmClauseLib& lib) {
        add(lib, "Escrow Deposit", "Other.");
        EXPECT_EQ(rows(lib, 1), QStringList{"escrow deposit"});
        lib.reject();
    });
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Clause Exists");
    EXPECT_EQ(scriptedUi().boxes()[0].prompt,
              "Escrow Deposit already exists. To modify that clause, return to the clause library and choose Edit.");
    EXPECT_EQ(readFile(customPath()), clauseFileText({{"escrow deposit", "Held.", "1"}}));

    hub.setIsExe(false);
    writeFile(standardPath(), clauseFileText({{"Zoning", "Zoned.", "0"}}));
    open(0, [&](frmClauseLib& lib) {
        EXPECT_TRUE(lib.listOption(0)->isChecked());
        add(lib, "HOA FEES", "Fees.");
        EXPECT_EQ(rows(lib, 0), (QStringList{"Zoning", "Hoa Fees"}));
        highlight(lib, 0, "Zoning");
        EXPECT_TRUE(lib.editButton()->isEnabled());
        lib.reject();
    });
    EXPECT_EQ(readFile(standardPath()), clauseFileText({{"Zoning", "Zoned.", "0"}, {"Hoa Fees", "Fees.", "0"}}));
}

// Outside developer mode a clause added while the standard list is shown
// goes to the custom list, kept in name order without regard to case;
// editing and deleting write the file at once.
TEST_F(ClauseTest, AddEditAndDeleteInTheCustomList) {
    writeFile(standardPath(), clauseFileText({{"Zoning", "Zoned.", "0"}}));
    writeFile(customPath(), clauseFileText({{"beta", "B.", "1"}, {"Alpha", "A.", "1"}}));
    open(0, [&](frmClauseLib& lib) {
        EXPECT_EQ(rows(lib, 1), (QStringList{"Alpha", "beta"}));
        add(lib, "Gamma", "G.");
        EXPECT_TRUE(lib.listOption(1)->isChecked());
        EXPECT_EQ(rows(lib, 1), (QStringList{"Alpha", "beta", "Gamma"}));
        EXPECT_EQ(lib.list(1)->currentItem()->text(), "Gamma");

        highlight(lib, 1, "beta");
        EXPECT_TRUE(lib.editButton()->isEnabled());
        ModalScript editor([](QObject* window) {
            auto* edit = qobject_cast<frmClauseAdd*>(window);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->windowTitle(), "Edit Clause");
            EXPECT_EQ(edit->findChild<QLabel*>("lblClauseName")->text(), "Clause Being Edited:  beta");
            EXPECT_EQ(edit->textBox()->toPlainText(), "B.");
            edit->textBox()->setPlainText("B, edited.");
            edit->cmdSaveClick();
        });
        lib.cmdEditClauseClick();
        EXPECT_EQ(lib.list(1)->currentItem()->text(), "beta");
        EXPECT_EQ(lib.selectedClausesBox()->toPlainText(), "B, edited.");

        highlight(lib, 1, "Alpha");
        lib.cmdDeleteClick();
        EXPECT_EQ(rows(lib, 1), (QStringList{"beta", "Gamma"}));
        EXPECT_FALSE(lib.deleteButton()->isEnabled());
        lib.reject();
    });
    EXPECT_EQ(readFile(customPath()),
              clauseFileText({{"beta", "B, edited.", "1"}, {"Gamma", "G.", "1"}}));
    EXPECT_EQ(readFile(standardPath()), clauseFileText({{"Zoning", "Zoned.", "0"}}));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// Deleting the last clause leaves an empty file.
TEST_F(ClauseTest, DeletingTheLastClauseEmptiesTheFile) {
    writeFile(customPath(), clauseFileText({{"Only", "O.", "1"}}));
    open(0, [&](frmClauseLib& lib) {
        highlight(lib, 1, "Only");
        lib.cmdDeleteClick();
        EXPECT_EQ(lib.list(1)->count(), 0);
        EXPECT_FALSE(lib.deleteButton()->isEnabled());
        lib.cmdDeleteClick();
        lib.reject();
    });
    EXPECT_EQ(files::readAll(customPath()), QByteArray());
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_EQ(scriptedUi().boxes()[0].title, "Nothing to Delete");
}

// A file that cannot be read is never written over: its list refuses
// every change for this opening, and the file keeps every byte.
TEST_F(ClauseTest, AnUnreadableFileIsLeftAlone) {
    const QString corrupt = "Name" + kYen + "Name" + kYen + kOE + "a" + kYen + "b" + kYen + kOE;
    writeFile(customPath(), corrupt);
    const QByteArray before = files::readAll(customPath());
    open(0, [&](frmClauseLib& lib) {
        EXPECT_EQ(lib.list(1)->count(), 0);
        scriptedUi().clear();
        add(lib, "New", "N.");
        lib.cmdDeleteClick();
        lib.reject();
    });
    EXPECT_EQ(files::readAll(customPath()), before);
    const auto boxes = scriptedUi().boxes();
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Clause List Not Read");
}

// Add Clause worked by keys alone: Tab and Ctrl+Tab leave the clause text
// without putting a tab into it, Shift+Tab comes back, the name box and
// "Save Clause As" are reached by Tab, and Space on the button stores the
// clause as typed. The library's own box passes Tab on as well.
TEST_F(ClauseTest, AClauseIsAddedByKeysAlone) {
    open(0, [&](frmClauseLib& lib) {
        lib.show();
        QApplication::setActiveWindow(&lib);
        QApplication::processEvents();
        QPlainTextEdit* selected = lib.selectedClausesBox();
        QTest::mouseClick(selected->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), selected);
        QTest::keyClick(selected, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), selected);
        EXPECT_EQ(selected->toPlainText(), "");

        auto* addButton = lib.findChild<QPushButton*>("cmdAddClause");
        ASSERT_NE(addButton, nullptr);
        const int shown = showScripted<frmClauseAdd>([&] { QTest::mouseClick(addButton, Qt::LeftButton); },
                                                     [&](frmClauseAdd& add) {
            add.show();
            QApplication::setActiveWindow(&add);
            QApplication::processEvents();
            auto typed = [] { return QApplication::focusWidget(); };
            QTest::mouseClick(add.textBox()->viewport(), Qt::LeftButton);
            ASSERT_EQ(typed(), add.textBox());
            QTest::keyClicks(typed(), "Held in escrow.");
            QTest::keyClick(typed(), Qt::Key_Tab);
            ASSERT_EQ(typed(), add.nameBox());
            QTest::keyClicks(typed(), "Escrow");
            QTest::sendKeyEvent(QTest::Click, typed(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            ASSERT_EQ(typed(), add.textBox());
            QTest::keyClick(typed(), Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_EQ(typed(), add.nameBox());
            EXPECT_EQ(add.textBox()->toPlainText(), "Held in escrow.");
            QTest::keyClick(typed(), Qt::Key_Tab);
            ASSERT_EQ(typed(), add.saveAsButton());
            QTest::keyClick(typed(), Qt::Key_Space);
            EXPECT_EQ(add.result(), QDialog::Accepted);
        });
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(rows(lib, 1), QStringList{"Escrow"});
        lib.reject();
    });
    EXPECT_EQ(files::readAll(customPath()), cp1252::encode(clauseFileText({{"Escrow", "Held in escrow.", "1"}})));
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

// The two separators of the file are refused in the editor, named; the
// clause is not stored.
TEST_F(ClauseTest, TheEditorRefusesTheFileSeparators) {
    for (const QString& bad : {kYen, kOE}) {
        scriptedUi().clear();
        open(0, [&](frmClauseLib& lib) {
            ModalScript editor([&](QObject* window) {
                auto* add = qobject_cast<frmClauseAdd*>(window);
                ASSERT_NE(add, nullptr);
                add->textBox()->setPlainText("Price in " + bad + " only.");
                static_cast<QLineEdit*>(add->nameBox())->setText("Currency");
                add->cmdSaveAsClick();
                EXPECT_NE(add->result(), QDialog::Accepted);
                add->reject();
            });
            lib.cmdAddClauseClick();
            EXPECT_EQ(lib.list(1)->count(), 0);
            lib.reject();
        });
        EXPECT_FALSE(QFile::exists(customPath()));
        ASSERT_EQ(scriptedUi().boxes().size(), 1);
        EXPECT_EQ(scriptedUi().boxes()[0].title, "Character Not Allowed");
        EXPECT_TRUE(scriptedUi().boxes()[0].prompt.contains("\"" + bad + "\""));
    }
}

// A character the code page lacks reaches the writer only by a paste the
// guard did not see: the writer refuses it, and neither the file nor the
// list changes.
TEST_F(ClauseTest, ACharacterTheFileCannotHoldIsNotStored) {
    writeFile(customPath(), clauseFileText({{"Kept", "K.", "1"}}));
    const QByteArray before = files::readAll(customPath());
    open(0, [&](frmClauseLib& lib) {
        add(lib, "Arrow", "Left " + QString(QChar(0x2192)) + " right.");
        EXPECT_EQ(rows(lib, 1), QStringList{"Kept"});
        lib.reject();
    });
    EXPECT_EQ(files::readAll(customPath()), before);
    ASSERT_EQ(scriptedUi().boxes().size(), 1);
    EXPECT_TRUE(scriptedUi().boxes()[0].prompt.startsWith("FFS-FSO MOD Error: "));
}

// The shipped standard clauses read as a list (each record on its own line),
// every one named as a sample awaiting legal review.
TEST_F(ClauseTest, TheShippedClausesAreMarkedAsSamples) {
    const QString shipped = QDir(fixturesDir() + "/../../system").canonicalPath();
    QFile::copy(shipped + "/filesetclauses.sys", progDir + "/filesetclauses.sys");
    const clauses::ClauseFile file = clauses::readClauseFile(hub, clauses::pathOf(hub, clauses::StandardList));
    EXPECT_FALSE(file.unreadable);
    ASSERT_GE(file.clauses->Count(), 3);
    for (const Collection::Entry& e : *file.clauses) {
        const auto* clause = qobject_cast<const clsClause*>(e.item.qobject().get());
        ASSERT_NE(clause, nullptr);
        EXPECT_TRUE(clause->Name().startsWith("Sample - ")) << clause->Name().toStdString();
        EXPECT_FALSE(clause->Text().trimmed().isEmpty());
        EXPECT_EQ(clause->ClauseType(), "0");
    }
    EXPECT_TRUE(scriptedUi().boxes().isEmpty());
}

}  // namespace
}  // namespace brindle::test
