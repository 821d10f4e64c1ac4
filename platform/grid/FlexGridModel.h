#pragma once
// The outline grid's table, without any widget: cells addressed the way the
// grid's callers address them, row 0 being the header row and data rows
// starting at row 1. As a Qt model it shows the data rows only; the header
// row is the model's horizontal header, so a QTableView over it (and
// PrintDocument::RenderControl, which prints such a view) shows row 0 as the
// header.
//
// Amounts never pass through binary floating point: sums, subtotals and the
// money display format read cell texts with the owner's money reader and
// write with its money writer (setMoneyText), as Currency. Until they are
// set, a sum or a subtotal raises VbError 5, and formatted columns show
// their texts as they are.
//
// Rows are collapsed under outline nodes: a collapsed node hides the rows
// after it up to the next node, and the nodes of a higher level up to the
// next node of its own level or lower. Column widths are in twips; 0 hides the
// column. Both are read by the view (FlexGridView).
//
// Rows and columns outside the grid raise VbError 9 ("Subscript out of
// range").
#include "platform/core/Currency.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brindle {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using MoneyReader = std::function<Currency(const QString&)>;
    using MoneyWriter = std::function<QString(Currency)>;

    enum class CheckBox { None, Checked, Unchecked };
    enum class SortKind {
        NumericAscending,      // numbers by value (money reader), ties keep their order
        TextAscendingNoCase,   // text without regard to letter case, ties keep their order
    };

    explicit FlexGridModel(QObject* parent = nullptr);
    ~FlexGridModel() override;

    void setMoneyText(MoneyReader reader, MoneyWriter writer);

    // Rows and columns, the header row included: 1 keeps the header only;
    // a larger count appends empty rows.
    int rows() const { return static_cast<int>(m_rows.size()); }
    void setRows(int count);
    int cols() const { return m_cols; }
    void setCols(int count);
    static constexpr int FixedRows = 1;
    // "|"-separated header titles; sets the column count.
    void setFormatString(const QString& titles);
    // Empties every cell (rows, columns and their settings stay).
    void clearCells();

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // A row from tab-separated cell texts, before `before` (-1: at the end).
    void addItem(const QString& tabbedCells, int before = -1);

    int currentRow() const { return m_row; }
    int currentCol() const { return m_col; }
    void setCurrent(int row, int col);
    // Orders the data rows by the current column; stable.
    void sort(SortKind kind);

    // Cell properties over the range r1..r2, c1..c2 (inclusive, any order).
    CheckBox checkBox(int row, int col) const;
    void setCheckBox(int r1, int c1, int r2, int c2, CheckBox state);
    std::optional<QColor> foreColor(int row, int col) const;
    void setForeColor(int r1, int c1, int r2, int c2, const QColor& color);
    bool bold(int row, int col) const;
    void setBold(int r1, int c1, int r2, int c2, bool bold);
    // The bottom border line drawn under a selected range.
    bool bottomBorder(int row, int col) const;
    void setBottomBorder(int r1, int c1, int r2, int c2, bool on);

    // Width in twips (-1: the view's default; 0 hides the column).
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    QString colFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // The text a cell shows: its text through its column's format.
    QString displayText(int row, int col) const;

    bool isSubtotal(int row) const;
    void setSubtotal(int row, bool node);
    int outlineLevel(int row) const;
    void setOutlineLevel(int row, int level);
    bool isCollapsed(int row) const;
    void setCollapsed(int row, bool collapsed);
    // Nodes of a lower level than `level` expanded, the others collapsed;
    // -1 expands every node.
    void outline(int level);
    // Hidden under a collapsed node.
    bool isRowHidden(int row) const;
    // Hidden by its owner, whatever the outline (a hidden node's rows keep
    // their own state). The view shows a row that neither hides.
    bool hiddenRow(int row) const;
    void setHiddenRow(int row, bool hidden);
    // The column that shows the outline's buttons: a node row's cell there
    // reads "+" while the node is collapsed and "-" while it is open, and a
    // click on it folds or unfolds the node (FlexGridView). -1: none.
    int outlineCol() const { return m_outlineCol; }
    void setOutlineCol(int col);
    // A node row (level 1) above each run of equal texts in `groupCol` among
    // the data rows that are no nodes, holding the run's text in `groupCol`
    // and the sum of its `sumCol` cells in `totalCol`.
    void subtotal(int groupCol, int sumCol, int totalCol);

    // Sum of the money values of the cells of the range.
    Currency sum(int r1, int c1, int r2, int c2) const;

    // Drawing suspended (false) and resumed around bulk changes: while
    // suspended, presentationChanged is held back and sent once on resuming.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name);

    bool editable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }

    // Qt model: data rows only (model row r is grid row r + 1).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Widths, hidden rows, font or drawing changed: the view shows them anew.
    void presentationChanged();

private:
    struct Cell {
        QString text;
        CheckBox check = CheckBox::None;
        std::optional<QColor> fore;
        bool bold = false;
        bool bottomBorder = false;
    };
    struct Row {
        std::vector<Cell> cells;
        bool subtotal = false;
        int level = 0;
        bool collapsed = false;
        bool hidden = false;
    };
    struct Column {
        int width = -1;
        QString format;
    };

    Row emptyRow() const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    const Cell& cellAt(int row, int col) const;
    void checkRange(int& r1, int& c1, int& r2, int& c2) const;
    template <typename F>
    void forRange(int r1, int c1, int r2, int c2, F f);
    void cellsChanged(int r1, int c1, int r2, int c2);
    void presentation();
    const MoneyReader& reader() const;

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    int m_cols = 0;
    int m_row = 0;
    int m_col = 0;
    bool m_redraw = true;
    bool m_pending = false;
    bool m_editable = false;
    int m_outlineCol = -1;
    QString m_fontName;
    MoneyReader m_read;
    MoneyWriter m_write;
};

}  // namespace brindle
