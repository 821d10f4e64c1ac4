/*
 * Lets the user pick, edit and store reusable clauses, and puts the chosen text into the form
 * field that was active when the window opened. TextWasInserted drives it: Load reads the two
 * clause files, splits the field's text at the caret and opens on a list; lstClausesClick then
 * keeps the text box in step with highlights and ticks. Insert joins the two halves around the
 * box's text, so Load must have run first. The editor window stores nothing itself: it hands name
 * and text back to the library, where an empty name means the highlighted clause is edited. After
 * a save the list is reloaded from disk, so rows and clauses in memory match the file.
 */
#include "host/texttools/frmClauseLib.h"
#include "platform/controls/BoxKind.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Formats.h"
#include "host/fields/QuillonMod.h"
#include "host/fields/FieldAccess.h"
#include "host/hub/FormSubs.h"
#include "host/texttools/clsClause.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Codec.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace brindle {
namespace {

// Integer division at 15 twips to the pixel (96 dpi), with fractions dropped: 15075 gives 1005,
// and 1300 gives 86 rather than 86.67.
int clausePixels(int twips) { return twips / 15; }

// A clause is paragraphs, not a table: Tab and Shift+Tab go on to the
// window's other boxes and buttons, so that all are reached by keys, and so
// do Ctrl+Tab and Ctrl+Shift+Tab, the keys that leave a box taking Tab.
class ClauseTextBox : public QPlainTextEdit {
public:
    explicit ClauseTextBox(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

protected:
    // Qt reports Shift+Tab as Key_Backtab, so both keys are tested. Ctrl+Tab moves on and
    // Ctrl+Shift+Tab moves back; a Tab without Ctrl goes to the base class, which changes focus
    // because of setTabChangesFocus.
    void keyPressEvent(QKeyEvent* event) override {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && (event->modifiers() & Qt::ControlModifier)) {
            focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// Used by both the library and the editor, so the two boxes share one object name; a lookup by
// that name has to start from the right window.
QPlainTextEdit* clauseTextBox(QWidget* parent) {
    auto* box = new ClauseTextBox(parent);
    box->setObjectName(QStringLiteral("ztTextSelectedClauses"));
    box->setProperty("Index", 0);
    vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    return box;
}

// The box's text with CR LF line breaks, as clause texts hold them.
QString clauseBoxText(const QPlainTextEdit* box) {
    QString text = box->toPlainText();
    // Existing CR LF pairs are folded first; otherwise the next line would turn each of them into
    // CR CR LF.
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

// The reverse of clauseBoxText: the box gets plain line feeds, and CR LF comes back when the text
// is read. setPlainText fires textChanged, which matters in the editor, where that signal is
// connected.
void setClauseBoxText(QPlainTextEdit* box, const QString& text) {
    QString plain = text;
    plain.replace(kCrLf, QStringLiteral("\n"));
    box->setPlainText(plain);
}

// Null comes back for a missing list, an unknown name and an item that is not a clause alike, so
// callers test the result before using it.
std::shared_ptr<clsClause> clauseOf(const CollectionPtr& list, const QString& name) {
    if (!list) return nullptr;
    const CollItem* item = list->Find(name);
    return item ? std::dynamic_pointer_cast<clsClause>(item->qobject()) : nullptr;
}

QPushButton* clauseButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// ---- The library ---------------------------------------------------------------

frmClauseLib::frmClauseLib(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub) {
    setObjectName(QStringLiteral("frmClauseLib"));
    setWindowTitle(QStringLiteral("Clause Library"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clausePixels(15075), clausePixels(9960));
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* heading = new QLabel(QStringLiteral("Selected Clauses Box (Text to be Pasted Into Form Field):"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(clausePixels(7560), clausePixels(120), clausePixels(7200), clausePixels(285));
    m_box = clauseTextBox(this);
    m_box->setGeometry(clausePixels(7560), clausePixels(420), clausePixels(7320), clausePixels(6600));

    m_chooseList = new QGroupBox(QStringLiteral("Choose List of Clauses"), this);
    m_chooseList->setObjectName(QStringLiteral("fraChooseList"));
    m_chooseList->setGeometry(clausePixels(120), clausePixels(60), clausePixels(7200), clausePixels(600));
    const char* const optionCaptions[] = {"Standard", "Custom"};
    for (int i = 0; i < 2; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), m_chooseList);
        m_options[i]->setObjectName(QStringLiteral("optList"));
        m_options[i]->setProperty("Index", i);
        m_options[i]->setGeometry(clausePixels(240 + 2400 * i), clausePixels(240), clausePixels(2000),
                                  clausePixels(300));
        // Changing the choice fires toggled on both buttons, off for one and on for the other.
        // Without the test, the button being left would show its own list again.
        connect(m_options[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chooseList(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        m_lists[i] = new QListWidget(this);
        m_lists[i]->setObjectName(QStringLiteral("lstClauses"));
        m_lists[i]->setProperty("Index", i);
        m_lists[i]->setGeometry(clausePixels(120), clausePixels(720), clausePixels(7200), clausePixels(6300));
        // Clicking the row that is already highlighted changes no selection, yet it still refills
        // the box, for example after the user has typed over the clause.
        connect(m_lists[i], &QListWidget::itemClicked, this, [this, i] { lstClausesClick(i); });
        // The arrow keys highlight a clause as a click does.
        connect(m_lists[i], &QListWidget::itemSelectionChanged, this, [this, i] { lstClausesClick(i); });
        connect(m_lists[i], &QListWidget::itemChanged, this, [this, i](QListWidgetItem* row) {
            // Space ticks the row the keyboard stands on and highlights it,
            // as a click on its box does: a list of one clause is otherwise
            // never highlighted by keys, and its clause never edited.
            QListWidget* list = m_lists[i];
            // setSelected fires itemSelectionChanged, which runs lstClausesClick, so this branch
            // returns instead of running it a second time.
            if (list->hasFocus() && row == list->currentItem() && !row->isSelected()) {
                row->setSelected(true);
                return;
            }
            lstClausesClick(i);
        });
    }
    // Both lists occupy the same rectangle, so one must be hidden. shownList tells the current
    // list from this visibility alone.
    m_lists[1]->setVisible(false);
    auto* choose = new QLabel(QStringLiteral("Highlight a clause to place it in the Selected Clauses Box; or Check "
                                             "multiple clauses to place them in the Selected Clauses Box."),
                              this);
    choose->setObjectName(QStringLiteral("lblChoose"));
    choose->setWordWrap(true);
    choose->setGeometry(clausePixels(120), clausePixels(7080), clausePixels(7200), clausePixels(500));

    auto* insertFrame = new QGroupBox(QStringLiteral("Insert Clause Into Form"), this);
    insertFrame->setObjectName(QStringLiteral("Frame1"));
    insertFrame->setGeometry(clausePixels(7560), clausePixels(7140), clausePixels(7320), clausePixels(1380));
    m_paste = clauseButton(insertFrame, "cmdPaste", "Insert");
    m_paste->setGeometry(clausePixels(120), clausePixels(300), clausePixels(1300), clausePixels(400));
    m_pasteHint = new QLabel(insertFrame);
    m_pasteHint->setObjectName(QStringLiteral("lblPaste"));
    m_pasteHint->setWordWrap(true);
    m_pasteHint->setGeometry(clausePixels(1560), clausePixels(240), clausePixels(5640), clausePixels(1080));

    m_add = clauseButton(this, "cmdAddClause", "Add Clause");
    QFont bold = m_add->font();
    bold.setBold(true);
    m_add->setFont(bold);
    m_edit = clauseButton(this, "cmdEditClause", "Edit Highlighted Clause");
    m_delete = clauseButton(this, "cmdDelete", "Delete Highlighted Clause");
    // Edit and Uncheck All need no such line: Load chooses a list before the window shows, and
    // chooseList turns all three off.
    m_delete->setEnabled(false);
    m_selectNone = clauseButton(this, "cmdSelectNone", "Uncheck All");
    QPushButton* cancel = clauseButton(this, "cmdCancel", "Cancel");
    int place = 0;
    // Fills two columns row by row. The fourth button has place 3, so column 1 and row 1: 3780 by
    // 8160 twips, or 252 by 544 pixels.
    for (QPushButton* b : {m_add, m_edit, m_delete, m_selectNone}) {
        b->setGeometry(clausePixels(120 + 3660 * (place % 2)), clausePixels(7680 + 480 * (place / 2)),
                       clausePixels(3540), clausePixels(400));
        ++place;
    }
    cancel->setGeometry(clausePixels(13560), clausePixels(8700), clausePixels(1300), clausePixels(400));

    connect(m_paste, &QPushButton::clicked, this, &frmClauseLib::cmdPasteClick);
    connect(m_add, &QPushButton::clicked, this, &frmClauseLib::cmdAddClauseClick);
    connect(m_edit, &QPushButton::clicked, this, &frmClauseLib::cmdEditClauseClick);
    connect(m_delete, &QPushButton::clicked, this, &frmClauseLib::cmdDeleteClick);
    connect(m_selectNone, &QPushButton::clicked, this, &frmClauseLib::cmdSelectNoneClick);
    // Closing this way leaves m_textInserted false, as Load set it, so TextWasInserted reports
    // that nothing was inserted.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The calls here come from catch blocks, since the failure is not passed in but asked for as the
// current one. The number after "line:" is the caller's step counter, so a step must be set before
// the work it stands for, or the box points to the wrong place.
void frmClauseLib::errorBox(const QString& prefix, int step) {
    const VbFailure f = currentVbFailure();
    MsgBox(prefix + QString::number(f.number) + QLatin1Char(' ') + f.description + QStringLiteral(" line: ") +
               QString::number(step),
           vbCritical, QStringLiteral("Error"));
}

QString frmClauseLib::ClauseLocation(qint16 ListBoxIndex) {
    return clauses::folderOf(m_hub, clauses::fileName(ListBoxIndex));
}

// isVisibleTo asks whether the list would show if this window did. Plain isVisible is false for
// both lists while the window is hidden, and the answer would then be 1 whatever had been chosen.
int frmClauseLib::shownList() const { return m_lists[0]->isVisibleTo(this) ? 0 : 1; }

// Loads afresh at each opening, then blocks until the window closes. The flag is copied before it
// is cleared, so one insertion is reported once.
bool frmClauseLib::TextWasInserted() {
    Load();
    commandwindows::showModal(this);
    const bool inserted = m_textInserted;
    m_textInserted = false;
    return inserted;
}

// The order matters: the lists are filled before one is chosen, and the field's text is read
// before it is split at the caret. A failure stops at the current step and shows its number, and
// the window still opens.
void frmClauseLib::Load() {
    int step = 1;
    try {
        FormSubs& hub = m_hub;
        m_textInserted = false;
        LoadClauseFile(clauses::StandardList);
        LoadClauseFile(clauses::CustomList);
        step = 2;
        // Under IsExe the Standard/Custom choice is hidden when there is no standard file;
        // otherwise the frame is left as it is.
        if (hub.IsExe())
            m_chooseList->setVisible(files::isFile(clauses::pathOf(hub, clauses::StandardList)));
        step = 3;
        // An empty standard list opens the window on the custom one. Choosing also empties the
        // text box and turns the clause buttons off, so nothing is left over from an earlier
        // opening.
        const bool standardRows = m_lists[0]->count() > 0;
        selectOption(standardRows ? 0 : 1);
        step = 4;
        m_field = vbctl::activeControl(hub.pubActiveForm());
        const bool takes = clauses::takesClauses(m_field.data());
        step = 5;
        // Emptied first so that a field that takes no clauses leaves both halves empty rather than
        // holding an earlier field's text.
        m_fieldText.clear();
        if (takes) {
            m_fieldText = entry::fieldText(m_field.data());
            m_paste->setEnabled(true);
            m_pasteHint->setText(QStringLiteral("Click Insert to enter your text (from the above Selected Clauses "
                                                "Box) into your current form at the cursor position."));
        } else {
            m_paste->setEnabled(false);
            // A form whose terms are a rich-text box has that box to name.
            const QObject* terms = clauses::richTermsBoxOf(hub.pubActiveForm());
            const QString where =
                terms ? QStringLiteral("click in the ") + clauses::boxCaption(terms) + QStringLiteral(" box")
                      : QStringLiteral("navigate to a multi-line field for additional terms or special stipulations");
            m_pasteHint->setText(QStringLiteral("To insert a clause into your form, close this dialog box; then ") +
                                 where +
                                 QStringLiteral(" and place your cursor where you want the text to be pasted. Return "
                                                "to this Clause Library, then select and insert a clause."));
        }
        step = 6;
        // The stored caret may lie outside the text now in the field, so it is held to 0 through
        // the length. For "ABCD", a caret of 2 splits into "AB" and "CD"; a caret of 9 becomes 4
        // and leaves the second half empty.
        const qsizetype caret = std::clamp<qsizetype>(m_selStart, 0, m_fieldText.size());
        m_textBeforeCaret = m_fieldText.left(caret);
        m_textAfterCaret = m_fieldText.mid(caret);
    } catch (...) {
        errorBox(QStringLiteral("Error loading clauses: "), step);
    }
}

// Replaces both the clauses in memory and the rows shown for one list. Old row objects are deleted
// and ticks are lost, so callers must copy what they need from a row beforehand.
void frmClauseLib::LoadClauseFile(int index) {
    try {
        FormSubs& hub = m_hub;
        const clauses::ClauseFile file = clauses::readClauseFile(hub, clauses::pathOf(hub, index));
        m_unreadable[index] = file.unreadable;
        m_clauseLists[index] = file.clauses;
        // With no file, the rows stay as they are although the clauses in memory were just
        // replaced. cmdDeleteClick therefore clears the rows itself when the last clause goes.
        if (!file.exists) return;
        QListWidget* box = m_lists[index];
        // Setting a row's check state fires itemChanged, which would run lstClausesClick on a
        // half-filled list.
        const QSignalBlocker quiet(box);
        box->clear();
        QStringList names;
        for (const Collection::Entry& e : *file.clauses)
            if (auto clause = std::dynamic_pointer_cast<clsClause>(e.item.qobject())) names << clause->Name();
        // The custom list is kept in name order, letter case aside.
        if (index == clauses::CustomList)
            std::stable_sort(names.begin(), names.end(),
                             [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // The row's text is also the key by which clauseOf finds the clause, so it must stay
        // exactly the clause's name. The standard list keeps the order of its file.
        for (const QString& name : names) {
            auto* row = new QListWidgetItem(name, box);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only when a row holds a check state; the flag alone shows none.
            row->setCheckState(Qt::Unchecked);
        }
    } catch (...) {
        errorBox(QStringLiteral("Error loading clause List: "), 1);
    }
}

void frmClauseLib::selectOption(int index) {
    // Off, then on, so that the choice runs even when it was made already.
    m_options[index]->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted around this line. The off toggle does nothing; the on toggle below runs chooseList,
    // and exclusivity must be back by then for the other button to be turned off.
    m_options[index]->setChecked(false);
    m_options[index]->setAutoExclusive(true);
    m_options[index]->setChecked(true);
}

// Runs from the option buttons, also when selectOption presses them from code. It starts the
// chosen list without a highlight and with an empty box, so a caller that wants a row highlighted
// must do that afterwards.
void frmClauseLib::chooseList(int index) {
    m_lists[index]->setVisible(true);
    m_lists[1 - index]->setVisible(false);
    for (QListWidget* list : m_lists) {
        // Clearing the highlight would otherwise fire itemSelectionChanged and run lstClausesClick
        // for a list that is being left.
        const QSignalBlocker quiet(list);
        list->setCurrentItem(nullptr);
        list->clearSelection();
    }
    m_box->clear();
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    m_selectNone->setEnabled(false);
}

// Works everything out again from the rows, so it can be run repeatedly and by any signal. Ticks
// win over the highlight: with A highlighted and B and C ticked, the box holds B and C joined in
// row order, without A.
void frmClauseLib::lstClausesClick(int index) {
    int step = 1;
    try {
        QListWidget* list = m_lists[index];
        QListWidgetItem* highlighted = list->currentItem();
        // A row can be current, with the keyboard standing on it, without being selected; such a
        // row does not count as highlighted.
        if (highlighted && !highlighted->isSelected()) highlighted = nullptr;
        // Ticking a row's box does not highlight it here (a Windows list
        // does both): ticked rows count without a highlight.
        bool anyChecked = false;
        for (int row = 0; row < list->count() && !anyChecked; ++row)
            anyChecked = list->item(row)->checkState() == Qt::Checked;
        // This early return leaves the box's text and Uncheck All untouched, which is why
        // cmdSelectNoneClick resets both itself after calling here.
        if (!highlighted && !anyChecked) {
            m_edit->setEnabled(false);
            m_delete->setEnabled(false);
            return;
        }
        step = 2;
        m_box->clear();
        step = 3;
        QStringList checked;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() != Qt::Checked) continue;
            m_selectNone->setEnabled(true);
            if (auto clause = clauseOf(m_clauseLists[index], list->item(row)->text())) checked << clause->Text();
        }
        step = 4;
        // Also reached when ticked rows yielded no clause. If the highlighted name is not found
        // either, the box stays empty, as it was cleared in step 2.
        if (checked.isEmpty()) {
            m_selectNone->setEnabled(false);
            if (auto clause = highlighted ? clauseOf(m_clauseLists[index], highlighted->text()) : nullptr)
                setClauseBoxText(m_box, clause->Text());
        } else {
            setClauseBoxText(m_box, clauses::joinClauses(checked));
        }
        step = 5;
        // Edit and Delete act on the highlighted clause.
        const bool mayChange = highlighted && !(m_hub.IsExe() && index == clauses::StandardList);
        m_edit->setEnabled(mayChange);
        m_delete->setEnabled(mayChange);
    } catch (...) {
        errorBox(QStringLiteral("Error selecting clause: "), step);
    }
}

void frmClauseLib::cmdSelectNoneClick() {
    try {
        const int index = shownList();
        QListWidget* list = m_lists[index];
        {
            // Each unticked row would otherwise run lstClausesClick and rebuild the box. The
            // blocker ends with this scope, and one call afterwards settles the buttons.
            const QSignalBlocker quiet(list);
            for (int row = 0; row < list->count(); ++row) list->item(row)->setCheckState(Qt::Unchecked);
            list->setCurrentItem(nullptr);
            list->clearSelection();
        }
        lstClausesClick(index);
        m_box->clear();
        m_selectNone->setEnabled(false);
    } catch (...) {
        errorBox(QStringLiteral("Error selecting none: "), 1);
    }
}

// Inserts what stands in the box, including the user's own typing, not the stored clause. Each
// refusal returns with the window open, so the text can be corrected and inserted again.
void frmClauseLib::cmdPasteClick() {
    int step = 1;
    try {
        const QString clause = clauseBoxText(m_box);
        // Text of blanks alone is refused, but otherwise the clause goes in untrimmed, with its
        // leading and trailing blanks.
        if (clause.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Cannot insert text because you have not entered or selected a clause to insert."),
                   vbExclamation, QStringLiteral("No Text Entered for Insertion into form"));
            return;
        }
        // Typed into the box, a clause may hold a character the transaction
        // file cannot store; it would make every save of the form fail.
        const QString foreign = cp1252::firstForeign(clause);
        if (!foreign.isEmpty()) {
            MsgBox(QStringLiteral("The character \"") + foreign +
                       QStringLiteral("\" cannot be stored in your form. Remove it from the Selected Clauses Box, "
                                      "then insert again."),
                   vbExclamation, QStringLiteral("Character Not Allowed"));
            return;
        }
        step = 2;
        // Built from the halves Load took, not from the field as it is now. With "AB" and "CD" and
        // the clause "X", the new text is "ABXCD".
        QString newText = m_textBeforeCaret + clause + m_textAfterCaret;
        step = 3;
        // The raised error is caught below: the user sees the error box and the library stays
        // open, with nothing inserted.
        if (!m_field) raiseVb(vberr::ObjectRequired);
        const bool rich = clauses::isRichTermsBox(m_field.data());
        // A rich box carries its limit as the number at the start of its tag, and a text of
        // exactly that length still fits: with 500, a length of 500 passes and 501 is refused.
        // Other boxes are measured by the hub, where true means too long.
        const bool tooLong = rich ? newText.size() > formats::LeadingNumber(entry::tagText(m_field.data()))
                                  : m_hub.TestTextEntrySize(m_field.data(), newText);
        if (tooLong) {
            MsgBox(QStringLiteral("There is not sufficient room to paste the selected clause(s) in the current field "
                                  "in your form."),
                   vbExclamation, QStringLiteral("Insufficient Room to Paste Clause"));
            return;
        }
        step = 4;
        if (rich) {
            // At the caret, as plain text in the format there: the box's bold
            // and underline elsewhere stay.
            entry::setSelStart(m_field.data(), int(m_textBeforeCaret.size()));
            letRequired(m_field.data(), u"SelText", clause);
        } else {
            // A plain box has its whole text replaced, which is why the two halves had to be kept.
            entry::setFieldText(m_field.data(), newText);
        }
    } catch (...) {
        errorBox(QString(), step);
        return;
    }
    // A separate try, because the text is already in the field by now. If only the caret move
    // fails, no error box appears; the window closes with m_textInserted still false.
    try {
        // Puts the caret just behind the inserted clause: two characters before it and one in it
        // give 3. The length is taken with CR LF counted as two characters, as in the inserted
        // text.
        entry::setSelStart(m_field.data(), int(m_textBeforeCaret.size() + clauseBoxText(m_box).size()));
    } catch (...) {
        accept();
        return;
    }
    m_textInserted = true;
    accept();
}

void frmClauseLib::cmdAddClauseClick() {
    try {
        // The empty name makes the editor open for a new clause. It lives on the stack, so it is
        // gone before the library it refers to.
        frmClauseAdd editor(*this, QString(), QString(), this);
        commandwindows::showModal(&editor);
    } catch (...) {
        errorBox(QStringLiteral("Error loading clause window: "), 1);
    }
}

void frmClauseLib::cmdEditClauseClick() {
    try {
        // lstClausesClick enables Edit only with a highlighted row. Without a row the name would
        // be empty, and the editor would open for a new clause instead.
        QListWidgetItem* row = m_lists[shownList()]->currentItem();
        frmClauseAdd editor(*this, row ? row->text() : QString(), clauseBoxText(m_box), this);
        commandwindows::showModal(&editor);
    } catch (...) {
        errorBox(QStringLiteral("Error loading clause edit window: "), 1);
    }
}

// Must be asked before the list in memory is changed. When a file could not be read, writing that
// list would replace clauses that were not loaded. The flag is set anew at each LoadClauseFile, so
// a readable file lifts the refusal at the next load.
bool frmClauseLib::listWritable(int index) {
    if (!m_unreadable[index]) return true;
    MsgBox(QStringLiteral("The clause file \"") + clauses::fileName(index) +
               QStringLiteral("\" could not be read, so its clauses cannot be changed now. Nothing was stored. "
                              "Close the Clause Library, restore or repair the file, and try again."),
           vbExclamation, QStringLiteral("Clause List Not Read"));
    return false;
}

// Writes the whole list, not one clause, and needs a list already loaded, since the pointer is not
// tested. False means the write failed, and the caller must bring memory back in line with the
// disk.
bool frmClauseLib::writeList(int index) {
    return clauses::writeClauseFile(*m_clauseLists[index], clauses::pathOf(m_hub, index));
}

// Compares names exactly, letter case included, and highlights nothing when none matches.
// lstClausesClick is called outright because setCurrentRow fires no signal if the row was already
// current and selected.
void frmClauseLib::highlightRow(int index, const QString& name) {
    QListWidget* list = m_lists[index];
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() != name) continue;
        list->setCurrentRow(row);
        lstClausesClick(index);
        return;
    }
}

// Called by the editor for both of its Save buttons. A name means a new clause, refused if it
// exists; an empty name means new text for the highlighted clause. The clause is changed in
// memory, written, undone if the write fails, then read back from disk.
void frmClauseLib::cmdSaveAsClick(QString& NewClauseName, QString& NewClauseText) {
    int step = 1;
    try {
        FormSubs& hub = m_hub;
        int index = shownList();
        QListWidgetItem* row = m_lists[index]->currentItem();
        // Copied as text because LoadClauseFile below deletes the row objects.
        const QString highlighted = row && row->isSelected() ? row->text() : QString();
        step = 2;
        const bool edit = NewClauseName.trimmed().isEmpty();
        QString name = edit ? highlighted : NewClauseName;
        step = 3;
        // Under IsExe the standard list is not written, so a clause added while it is shown goes
        // to the custom list. From here on, index means the list stored to, not the list on show.
        if (hub.IsExe() && index == clauses::StandardList) index = clauses::CustomList;
        if (!listWritable(index)) return;
        step = 4;
        CollectionPtr list = m_clauseLists[index];
        std::shared_ptr<clsClause> clause;
        const bool existed = QuillonMod::KeyExists(*list, name);
        if (existed)
            clause = clauseOf(list, name);
        else {
            clause = std::make_shared<clsClause>();
            clause->setName(name);
        }
        step = 6;
        if (existed && !edit) {
            MsgBox(NewClauseName +
                       QStringLiteral(" already exists. To modify that clause, return to the clause library and choose "
                                      "Edit."),
                   vbInformation, QStringLiteral("Clause Exists"));
            return;
        }
        // Developer mode stores names in initial capitals (a refused name
        // above is left as it was).
        step = 5;
        // Name, text and type are kept before the first change, so that a failed write can put
        // them back.
        const QString oldName = clause->Name();
        if (!hub.IsExe()) clause->setName(QuillonMod::InitialCaps(clause->Name()));
        step = 7;
        const QString oldText = clause->Text();
        const QString oldType = clause->ClauseType();
        clause->setClauseType(QString::number(index));
        clause->setText(NewClauseText);
        // Added only after the capitals are settled, so the key is the final name and the removal
        // below finds it.
        if (!existed) list->Add(clause, clause->Name());
        step = 8;
        if (!writeList(index)) {
            // Nothing changed on the disk, so nothing changes here.
            if (!existed) list->Remove(clause->Name());
            // The removal above looks the clause up by its present name, so the old name may
            // return only after it.
            clause->setName(oldName);
            clause->setText(oldText);
            clause->setClauseType(oldType);
        }
        step = 9;
        // Reading back from disk gives the rows in their proper order and, after a failed write,
        // shows what the file really holds.
        LoadClauseFile(index);
        step = 10;
        // Goes through chooseList, which clears highlights and box, so highlightRow must come
        // last; it then fills the box and sets the buttons.
        selectOption(hub.IsExe() ? clauses::CustomList : index);
        step = 11;
        m_box->clear();
        step = 12;
        highlightRow(index, edit ? highlighted : clause->Name());
    } catch (...) {
        errorBox(QStringLiteral("Error saving clause: "), step);
    }
}

void frmClauseLib::cmdDeleteClick() {
    int step = 1;
    try {
        const int index = shownList();
        CollectionPtr list = m_clauseLists[index];
        step = 2;
        if (!list || list->IsEmpty()) {
            MsgBox(QStringLiteral("There are no clauses in the list that can be deleted."), vbExclamation,
                   QStringLiteral("Nothing to Delete"));
            return;
        }
        if (!listWritable(index)) return;
        step = 3;
        QListWidgetItem* row = m_lists[index]->currentItem();
        if (!row || !row->isSelected()) return;
        // Copied because both the removal and the reload below still run after this row may have
        // been deleted.
        const QString name = row->text();
        auto clause = clauseOf(list, name);
        if (!clause) return;
        list->Remove(name);
        step = 4;
        const bool written = writeList(index);
        step = 5;
        // A failed write also reloads, which brings the removed clause back from the file. Only a
        // list written empty takes the other branch.
        if (!written || !list->IsEmpty()) {
            LoadClauseFile(index);
            // The reloaded rows have neither highlight nor tick, so this call turns Edit and
            // Delete off.
            lstClausesClick(index);
        } else {
            const QSignalBlocker quiet(m_lists[index]);
            m_lists[index]->clear();
            m_delete->setEnabled(false);
        }
        step = 6;
        m_box->clear();
    } catch (...) {
        errorBox(QStringLiteral("Error deleting clause : "), step);
    }
}

// ---- The editor ----------------------------------------------------------------

frmClauseAdd::frmClauseAdd(frmClauseLib& library, const QString& editedName, const QString& text, QWidget* parent)
    : QDialog(parent), m_library(library) {
    // The name alone decides the mode for the window's whole life: title, label, visible Save
    // button and whether a name can be typed.
    const bool edit = !editedName.isEmpty();
    setObjectName(QStringLiteral("frmClauseAdd"));
    setWindowTitle(edit ? QStringLiteral("Edit Clause") : QStringLiteral("Add New Clause"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clausePixels(8640), clausePixels(9180));
    auto* label = new QLabel(edit ? QStringLiteral("Clause Being Edited:  ") + editedName
                                  : QStringLiteral("Enter new clause and enter clause name below, then click Save "
                                                   "Clause As"),
                             this);
    label->setObjectName(QStringLiteral("lblClauseName"));
    label->setGeometry(clausePixels(120), clausePixels(120), clausePixels(8280), clausePixels(300));
    m_text = clauseTextBox(this);
    m_text->setGeometry(clausePixels(120), clausePixels(480), clausePixels(8280), clausePixels(6900));
    // Set before textChanged is connected, so filling the box does not run updateSaveAs, which
    // reads the name box created further down.
    setClauseBoxText(m_text, text);
    auto* nameLabel = new QLabel(QStringLiteral("Clause Name"), this);
    nameLabel->setObjectName(QStringLiteral("lblEnterClauseName"));
    nameLabel->setGeometry(clausePixels(120), clausePixels(7500), clausePixels(1500), clausePixels(300));
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("ztTextClauseName"));
    vbctl::declareBoxKind(name, vbctl::BoxKind::Text);
    // Raised above Qt's default limit of 32767 characters.
    name->setMaxLength(33000);
    name->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    name->setGeometry(clausePixels(1680), clausePixels(7500), clausePixels(6720), clausePixels(300));
    m_name = name;
    m_saveAs = clauseButton(this, "cmdSaveAs", "Save Clause As");
    m_saveAs->setEnabled(false);
    m_save = clauseButton(this, "cmdSave", "Save Stored Clause");
    // Both Save buttons share one place; the mode hides one of them below.
    for (QPushButton* b : {m_saveAs, m_save})
        b->setGeometry(clausePixels(120), clausePixels(8100), clausePixels(2000), clausePixels(450));
    QPushButton* cancel = clauseButton(this, "cmdCancel", "Cancel");
    cancel->setGeometry(clausePixels(7100), clausePixels(8100), clausePixels(1300), clausePixels(450));
    if (edit) {
        m_saveAs->setVisible(false);
        nameLabel->setVisible(false);
        name->setVisible(false);
    } else {
        m_save->setVisible(false);
    }
    connect(m_text, &QPlainTextEdit::textChanged, this, &frmClauseAdd::updateSaveAs);
    connect(name, &QLineEdit::textChanged, this, &frmClauseAdd::updateSaveAs);
    // Runs on Enter or when the box loses focus. cmdSaveAsClick trims again and so does not depend
    // on it.
    connect(name, &QLineEdit::editingFinished, this, [name] { name->setText(name->text().trimmed()); });
    connect(m_saveAs, &QPushButton::clicked, this, &frmClauseAdd::cmdSaveAsClick);
    connect(m_save, &QPushButton::clicked, this, &frmClauseAdd::cmdSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The cast holds because the constructor stores a QLineEdit in m_name and nothing else here
// assigns it.
QString frmClauseAdd::clauseName() const { return static_cast<QLineEdit*>(m_name)->text(); }

// A name of blanks does not count, since an empty name would tell the library to edit the
// highlighted clause. Blanks in the text do count as text.
void frmClauseAdd::updateSaveAs() {
    m_saveAs->setEnabled(!m_text->toPlainText().isEmpty() && !clauseName().trimmed().isEmpty());
}

// True means refused, with the message already shown. The name is checked before the text and one
// character is reported at a time, so a second one appears at the next save.
bool frmClauseAdd::refusesSeparators(const QString& name, const QString& text) {
    QString character = clauses::firstSeparatorIn(name);
    if (character.isEmpty()) character = clauses::firstSeparatorIn(text);
    if (character.isEmpty()) return false;
    MsgBox(QStringLiteral("The character \"") + character +
               QStringLiteral("\" cannot be stored in a clause. Remove it from the clause name and text, then save "
                              "again."),
           vbExclamation, QStringLiteral("Character Not Allowed"));
    return true;
}

void frmClauseAdd::cmdSaveAsClick() {
    QString name = clauseName().trimmed();
    QString text = clauseBoxText(m_text);
    // Returning here keeps the editor open with everything typed still in place.
    if (refusesSeparators(name, text)) return;
    m_library.cmdSaveAsClick(name, text);
    accept();
}

void frmClauseAdd::cmdSaveClick() {
    // Left empty on purpose: the library then takes the name from its highlighted row, so that row
    // must not change while the editor is open.
    QString name;
    QString text = clauseBoxText(m_text);
    if (refusesSeparators(name, text)) return;
    m_library.cmdSaveAsClick(name, text);
    accept();
}

}  // namespace brindle

#include "moc_frmClauseLib.cpp"
