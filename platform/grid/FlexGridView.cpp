/*
 * Translates Qt's view and delegate events into the grid's own signals, and applies the model's
 * widths, hidden rows and font to the table. A text edit passes through edit(), which asks
 * beforeEdit, then createEditor and editorOpened, which keeps the line edit and filters its keys;
 * setModelData stores the text and raises afterEdit. Check cells open no editor, so the delegate's
 * editorEvent raises both signals for them. Qt counts data rows from 0, so view row 4 is reported
 * as row 5.
 */
#include "platform/grid/FlexGridView.h"

#include "platform/grid/FlexGridModel.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace brindle {

// Opens a line editor for a cell and passes the grid's events on: the view
// asks beforeEdit, the delegate reports afterEdit once the text is in.
class FlexGridView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(FlexGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        m_view->editorOpened(e);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor starts from the cell's own text, never its formatted view.
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(index.data(Qt::EditRole).toString());
    }
    // The model is written before the signal, so a handler of afterEdit reads the new text; the
    // signal comes even when the text is unchanged.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) return;
        model->setData(index, e->text(), Qt::EditRole);
        emit m_view->afterEdit(index.row() + FlexGridModel::FixedRows, index.column());
    }
    // A cell with a valid CheckStateRole is a check cell. The base class does the switching;
    // comparing the state before and after tells whether it happened.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QVariant before = index.data(Qt::CheckStateRole);
        if (!before.isValid()) return QStyledItemDelegate::editorEvent(event, model, option, index);
        // Qt switches a check box on mouse release or on a key press, so beforeEdit must be asked
        // at those events, ahead of the base call.
        const bool press = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress;
        if (press && m_view->grid()->editable()) {
            bool cancel = false;
            emit m_view->beforeEdit(index.row() + FlexGridModel::FixedRows, index.column(), cancel);
            if (cancel) return true;
        }
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (handled && index.data(Qt::CheckStateRole) != before)
            emit m_view->afterEdit(index.row() + FlexGridModel::FixedRows, index.column());
        return handled;
    }

    // Becomes null by itself when Qt deletes the editor, so no dead pointer is followed.
    QPointer<QLineEdit> editor;

private:
    FlexGridView* m_view;
};

FlexGridView::FlexGridView(FlexGridModel* model, QWidget* parent)
    : QTableView(parent), m_grid(model), m_delegate(new Delegate(this)) {
    setModel(model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    // Tab leaves the grid for the window's next control, as it leaves any
    // other box; the arrow keys move from cell to cell. A grid that kept Tab
    // would hold the keyboard user in it for good, for its last cell wraps
    // round to its first.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Connected after setModel, so the view has already handled a reset or inserted rows when
    // showPresentation sets widths and hidden rows on the new sections.
    connect(model, &FlexGridModel::presentationChanged, this, &FlexGridView::showPresentation);
    connect(model, &QAbstractItemModel::modelReset, this, &FlexGridView::showPresentation);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FlexGridView::showPresentation);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit dblClick(index.row() + FlexGridModel::FixedRows, index.column());
    });
    showPresentation();
}

FlexGridView::~FlexGridView() = default;

// Does nothing while the model's redraw is off; a held-back presentationChanged leads here again
// on resuming.
void FlexGridView::showPresentation() {
    if (!m_grid->redraw()) return;
    setUpdatesEnabled(false);
    if (!m_grid->fontName().isEmpty()) {
        QFont f = font();
        f.setFamily(m_grid->fontName());
        setFont(f);
    }
    for (int c = 0; c < m_grid->cols(); ++c) {
        const int twips = m_grid->colWidth(c);
        setColumnHidden(c, twips == 0);
        // Rounds to the nearest pixel: 1000 twips give (1000 + 7) / 15 = 67. At -1 the view's
        // present width stays.
        if (twips > 0) setColumnWidth(c, (twips + TwipsPerPixel / 2) / TwipsPerPixel);
    }
    for (int r = FlexGridModel::FixedRows; r < m_grid->rows(); ++r)
        setRowHidden(r - FlexGridModel::FixedRows, m_grid->hiddenRow(r) || m_grid->isRowHidden(r));
    setUpdatesEnabled(true);
}

void FlexGridView::autoSize(int c1, int c2, int extraTwips) {
    if (c1 > c2) std::swap(c1, c2);
    for (int c = c1; c <= c2; ++c) {
        const int px = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        // The model keeps the width in twips: 80 pixels with 60 extra twips are stored as 80 * 15
        // + 60 = 1260.
        m_grid->setColWidth(c, px * TwipsPerPixel + extraTwips);
    }
}

// A check cell is left out because the delegate asks for it, and a trigger missing from
// editTriggers() because it would open no editor. Returning false on cancel skips the base call
// that opens one.
bool FlexGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only a new editor asks; the view also calls edit() for open ones.
    if (index.isValid() && m_grid->editable() && trigger != QAbstractItemView::NoEditTriggers &&
        !index.data(Qt::CheckStateRole).isValid() && !isEditing() && (editTriggers() & trigger)) {
        bool cancel = false;
        emit beforeEdit(index.row() + FlexGridModel::FixedRows, index.column(), cancel);
        if (cancel) return false;
    }
    return QTableView::edit(index, trigger, event);
}

void FlexGridView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    // An outline column of -1 matches no valid cell, so clicks fold nothing then.
    if (event->button() != Qt::LeftButton || !at.isValid() || at.column() != m_grid->outlineCol()) return;
    const int row = at.row() + FlexGridModel::FixedRows;
    if (!m_grid->isSubtotal(row)) return;
    const bool collapsed = !m_grid->isCollapsed(row);
    m_grid->setCollapsed(row, collapsed);
    emit afterCollapse(row, collapsed);
}

void FlexGridView::editorOpened(QWidget* editor) {
    m_delegate->editor = qobject_cast<QLineEdit*>(editor);
    vbctl::declareBoxKind(editor, m_editorKind);
    editor->installEventFilter(this);
}

// Offers the first character of a key press that carries text, control characters such as
// Backspace included. An unchanged key goes on to the line edit; if a handler turns 97 into 65,
// "A" is inserted and the typed "a" is dropped.
bool FlexGridView::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* e = m_delegate->editor;
    if (e && watched == e && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty()) {
            const int typed = k->text().at(0).unicode();
            int key = typed;
            const QModelIndex at = currentIndex();
            emit keyPressEdit(at.row() + FlexGridModel::FixedRows, at.column(), key);
            if (key == 0) return true;
            if (key != typed) {
                e->insert(QString(QChar(key)));
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab or Shift+Tab in an open cell editor: the text goes into the cell
    // and the keyboard leaves the grid, as Tab does on a cell.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (tabKeyNavigation() || (!next && hint != QAbstractItemDelegate::EditPreviousItem)) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // NoHint closes the editor without opening one in the neighbouring cell, as the Tab hints
    // would. Focus moves only afterwards, forwards for Tab and backwards for Shift+Tab.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(next);
}

// The accessors below dereference the editor on this answer, so the view's state alone is not
// enough.
bool FlexGridView::isEditing() const { return state() == QAbstractItemView::EditingState && m_delegate->editor; }

QString FlexGridView::editText() const { return isEditing() ? m_delegate->editor->text() : QString(); }

void FlexGridView::setEditText(const QString& text) {
    if (isEditing()) m_delegate->editor->setText(text);
}

int FlexGridView::editSelStart() const {
    if (!isEditing()) return 0;
    const QLineEdit* e = m_delegate->editor;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

// Moving the caret drops any selection, so a caller sets the start first and the length after it.
void FlexGridView::setEditSelStart(int pos) {
    if (isEditing()) m_delegate->editor->setCursorPosition(pos);
}

int FlexGridView::editSelLength() const { return isEditing() ? m_delegate->editor->selectionLength() : 0; }

void FlexGridView::setEditSelLength(int length) {
    if (!isEditing()) return;
    QLineEdit* e = m_delegate->editor;
    // Taken before the selection changes: with the caret at 3, a length of 4 selects positions 3
    // to 6.
    const int start = editSelStart();
    if (length <= 0) e->setCursorPosition(start);
    else e->setSelection(start, length);
}

}  // namespace brindle

#include "moc_FlexGridView.cpp"
