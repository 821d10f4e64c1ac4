#pragma once
// The outline grid on a window: a QTableView over a FlexGridModel that shows
// the model's column widths (twips at 15 a pixel, 0 hidden), hides the rows
// under collapsed nodes, and raises the grid's edit events:
//  - beforeEdit(row, col, cancel): a cell editor is about to open; cancel
//    keeps it closed;
//  - keyPressEdit(row, col, key): a character typed in the open editor;
//    setting key to 0 swallows it;
//  - afterEdit(row, col): the editor's text went into the cell, or a PAY
//    check box was switched by the user;
//  - afterCollapse(row, collapsed): the user folded or unfolded a node by a
//    click on its button in the model's outline column (changes made by
//    code raise nothing);
//  - dblClick(row, col): the user double-clicked a cell (also one whose
//    editor beforeEdit kept closed).
// Tab and Shift+Tab leave the grid, from a cell or from an open editor
// (whose text goes into its cell first); the arrow keys move among cells.
// Rows and columns are the grid's (row 0 the header). The editor's text,
// caret and selection are read and written while it is open.
#include "platform/controls/BoxKind.h"

#include <QTableView>

namespace brindle {

class FlexGridModel;

class FlexGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;

    explicit FlexGridView(FlexGridModel* model, QWidget* parent = nullptr);
    ~FlexGridView() override;

    FlexGridModel* grid() const { return m_grid; }
    using QTableView::edit;

    // Fits columns c1..c2 to their content plus `extraTwips`, into the model.
    void autoSize(int c1, int c2, int extraTwips = 0);

    // The open editor's text, caret and selection ("" and 0 while none is open).
    QString editText() const;
    void setEditText(const QString& text);
    int editSelStart() const;
    void setEditSelStart(int pos);
    int editSelLength() const;
    void setEditSelLength(int length);
    bool isEditing() const;
    // What the cell editor takes: each editor the grid opens declares it.
    void setEditorKind(vbctl::BoxKind kind) { m_editorKind = kind; }

signals:
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void keyPressEdit(int row, int col, int& key);
    void afterCollapse(int row, bool collapsed);
    void dblClick(int row, int col);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void showPresentation();
    void editorOpened(QWidget* editor);

    FlexGridModel* m_grid;
    class Delegate;
    Delegate* m_delegate;
    vbctl::BoxKind m_editorKind = vbctl::BoxKind::Text;
};

}  // namespace brindle
