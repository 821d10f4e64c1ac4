/*
 * Holds a grid whose row 0 is the header and shows it to Qt views as a flat table, with grid row r
 * as model row r - 1 and row 0 as the horizontal header. The grid's own methods take grid rows,
 * while data(), setData() and the index calls take model rows. Cell edits go through forRange()
 * and cellsChanged(), which send the matching Qt signals; changes to layout or look go through
 * presentation(), which setRedraw() can hold back. Amounts are read and written by two functions
 * set with setMoneyText(), and sum(), subtotal() and numeric sorting throw until a reader is set.
 */
#include "platform/grid/FlexGridModel.h"

#include "platform/core/VbError.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <utility>

namespace brindle {

// Starts with the header row in place, because headerData() and setFormatString() use m_rows[0]
// without a check.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { m_rows.push_back(emptyRow()); }

FlexGridModel::~FlexGridModel() = default;

void FlexGridModel::setMoneyText(MoneyReader reader, MoneyWriter writer) {
    m_read = std::move(reader);
    m_write = std::move(writer);
    // Formatted columns show different text with new functions, so the body is repainted; the
    // header is never formatted. The tests keep cellsChanged() from getting an empty range.
    if (rowCount() > 0 && m_cols > 0) cellsChanged(1, 0, rows() - 1, m_cols - 1);
}

// Each row must hold exactly m_cols cells, since the loops here index cells without checking a
// row's own size.
FlexGridModel::Row FlexGridModel::emptyRow() const {
    Row r;
    r.cells.resize(static_cast<std::size_t>(m_cols));
    return r;
}

// The header row counts as valid; callers that need a body row test FixedRows themselves.
void FlexGridModel::checkRow(int row) const {
    if (row < 0 || row >= rows()) throw VbError(vberr::SubscriptOutOfRange);
}

void FlexGridModel::checkCol(int col) const {
    if (col < 0 || col >= m_cols) throw VbError(vberr::SubscriptOutOfRange);
}

// Puts the corners in order in the caller's own variables: (3,2)-(1,0) becomes (1,0)-(3,2). Both
// ends are inclusive.
void FlexGridModel::checkRange(int& r1, int& c1, int& r2, int& c2) const {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    checkRow(r1);
    checkRow(r2);
    checkCol(c1);
    checkCol(c2);
}

// The range is checked before the first cell is touched, so a bad one changes nothing, and the
// block is announced once instead of cell by cell.
template <typename F>
void FlexGridModel::forRange(int r1, int c1, int r2, int c2, F f) {
    checkRange(r1, c1, r2, c2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) f(m_rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]);
    cellsChanged(r1, c1, r2, c2);
}

// Takes inclusive grid rows and splits them between Qt's two signals. Rows 0 to 3 give a header
// signal and dataChanged for model rows 0 to 2; row 0 alone gives just the header signal.
void FlexGridModel::cellsChanged(int r1, int c1, int r2, int c2) {
    if (r1 == 0) emit headerDataChanged(Qt::Horizontal, c1, c2);
    const int first = std::max(r1, 1);
    if (first <= r2) emit dataChanged(index(first - 1, c1), index(r2 - 1, c2));
}

// With redraw off the request is only remembered, and any number of them become one signal later.
// Cell and row signals are not held back.
void FlexGridModel::presentation() {
    if (m_redraw) emit presentationChanged();
    else m_pending = true;
}

// For work that cannot go on without a reader; displayText() tests m_read itself and shows the
// plain text instead.
const FlexGridModel::MoneyReader& FlexGridModel::reader() const {
    if (!m_read) throw VbError(vberr::InvalidProcedureCall, QStringLiteral("The grid has no money reader"));
    return m_read;
}

// The count includes the header row, so it cannot go below FixedRows.
void FlexGridModel::setRows(int count) {
    if (count < FixedRows) throw VbError(vberr::InvalidProcedureCall);
    const int now = rows();
    if (count > now) {
        // Qt wants the first and last new model row. Going from 3 to 5 adds grid rows 3 and 4,
        // which are model rows 2 and 3.
        beginInsertRows({}, now - 1, count - 2);
        m_rows.resize(static_cast<std::size_t>(count), emptyRow());
        endInsertRows();
    } else if (count < now) {
        // Going from 5 to 3 removes grid rows 3 and 4, again model rows 2 and 3.
        beginRemoveRows({}, count - 1, now - 2);
        m_rows.resize(static_cast<std::size_t>(count));
        endRemoveRows();
    }
    // Keeps the current row inside a grid that has shrunk.
    m_row = std::min(m_row, rows() - 1);
    presentation();
}

void FlexGridModel::setCols(int count) {
    if (count < 0) throw VbError(vberr::InvalidProcedureCall);
    beginResetModel();
    m_cols = count;
    m_columns.resize(static_cast<std::size_t>(count));
    // Cells in columns that remain keep their content; the header row is resized with the rest.
    for (Row& r : m_rows) r.cells.resize(static_cast<std::size_t>(count));
    // Stays at 0 when no columns are left, a value checkCol() then refuses.
    m_col = std::min(m_col, std::max(count - 1, 0));
    endResetModel();
    presentation();
}

void FlexGridModel::setFormatString(const QString& titles) {
    // "A|B|C" makes three columns. An empty string still splits into one empty piece and so makes
    // one untitled column.
    const QStringList parts = titles.split(u'|');
    setCols(static_cast<int>(parts.size()));
    for (int c = 0; c < m_cols; ++c) m_rows[0].cells[static_cast<std::size_t>(c)].text = parts[c];
    // setCols() ended its reset before the titles were stored, so views have to be told about them
    // separately.
    if (m_cols > 0) emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

// Clears text only, titles included; rows, check boxes, colours and outline levels stay.
void FlexGridModel::clearCells() {
    for (Row& r : m_rows)
        for (Cell& c : r.cells) c.text.clear();
    if (m_cols > 0) cellsChanged(0, 0, rows() - 1, m_cols - 1);
}

const FlexGridModel::Cell& FlexGridModel::cellAt(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

QString FlexGridModel::text(int row, int col) const { return cellAt(row, col).text; }

void FlexGridModel::setText(int row, int col, const QString& text) {
    // A one-cell range, which brings the bounds check and the signal; row 0 sets a column title.
    forRange(row, col, row, col, [&](Cell& c) { c.text = text; });
}

void FlexGridModel::addItem(const QString& tabbedCells, int before) {
    // -1 appends. With 3 rows it becomes 3, the one position past the last row that the next check
    // allows.
    if (before == -1) before = rows();
    if (before < FixedRows || before > rows()) throw VbError(vberr::SubscriptOutOfRange);
    Row r = emptyRow();
    const QStringList parts = tabbedCells.split(u'\t');
    // Pieces beyond the last column are dropped, and columns without a piece stay empty.
    for (int c = 0; c < m_cols && c < parts.size(); ++c) r.cells[static_cast<std::size_t>(c)].text = parts[c];
    beginInsertRows({}, before - 1, before - 1);
    m_rows.insert(m_rows.begin() + before, std::move(r));
    endInsertRows();
    presentation();
}

// Sends no signal; sort() takes its column from here.
void FlexGridModel::setCurrent(int row, int col) {
    checkRow(row);
    checkCol(col);
    m_row = row;
    m_col = col;
}

void FlexGridModel::sort(SortKind kind) {
    // With at most one body row there is nothing to order, and the current column is not even
    // checked.
    if (rows() <= FixedRows + 1) return;
    checkCol(m_col);
    const auto col = static_cast<std::size_t>(m_col);
    beginResetModel();
    const auto first = m_rows.begin() + FixedRows;
    if (kind == SortKind::NumericAscending) {
        const MoneyReader& read = reader();
        std::vector<std::pair<Currency, Row>> keyed;
        keyed.reserve(m_rows.size() - FixedRows);
        // Reads each key once instead of at every comparison. std::move only marks the row; it is
        // moved inside emplace_back, after the key has been read.
        for (auto it = first; it != m_rows.end(); ++it) keyed.emplace_back(read(it->cells[col].text), std::move(*it));
        // Compares the amounts alone, and the stable sort leaves rows with equal amounts in their
        // old order.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto out = first;
        for (auto& k : keyed) *out++ = std::move(k.second);
    } else {
        // Any other kind sorts as text without regard to letter case, so "10" comes before "9".
        // Subtotal nodes are moved like plain rows, so sort before calling subtotal().
        std::stable_sort(first, m_rows.end(), [col](const Row& a, const Row& b) {
            return QString::compare(a.cells[col].text, b.cells[col].text, Qt::CaseInsensitive) < 0;
        });
    }
    endResetModel();
    presentation();
}

FlexGridModel::CheckBox FlexGridModel::checkBox(int row, int col) const { return cellAt(row, col).check; }

void FlexGridModel::setCheckBox(int r1, int c1, int r2, int c2, CheckBox state) {
    forRange(r1, c1, r2, c2, [&](Cell& c) { c.check = state; });
}

std::optional<QColor> FlexGridModel::foreColor(int row, int col) const { return cellAt(row, col).fore; }

void FlexGridModel::setForeColor(int r1, int c1, int r2, int c2, const QColor& color) {
    forRange(r1, c1, r2, c2, [&](Cell& c) { c.fore = color; });
}

bool FlexGridModel::bold(int row, int col) const { return cellAt(row, col).bold; }

void FlexGridModel::setBold(int r1, int c1, int r2, int c2, bool on) {
    forRange(r1, c1, r2, c2, [&](Cell& c) { c.bold = on; });
}

bool FlexGridModel::bottomBorder(int row, int col) const { return cellAt(row, col).bottomBorder; }

void FlexGridModel::setBottomBorder(int r1, int c1, int r2, int c2, bool on) {
    forRange(r1, c1, r2, c2, [&](Cell& c) { c.bottomBorder = on; });
}

int FlexGridModel::colWidth(int col) const {
    checkCol(col);
    return m_columns[static_cast<std::size_t>(col)].width;
}

void FlexGridModel::setColWidth(int col, int twips) {
    checkCol(col);
    // Anything below -1 is stored as -1; 0 is kept.
    m_columns[static_cast<std::size_t>(col)].width = std::max(twips, -1);
    presentation();
}

QString FlexGridModel::colFormat(int col) const {
    checkCol(col);
    return m_columns[static_cast<std::size_t>(col)].format;
}

void FlexGridModel::setColFormat(int col, const QString& format) {
    checkCol(col);
    m_columns[static_cast<std::size_t>(col)].format = format;
    // Only the body, as displayText() leaves the header unformatted.
    if (rowCount() > 0) cellsChanged(1, col, rows() - 1, col);
}

QString FlexGridModel::displayText(int row, int col) const {
    const QString t = text(row, col);
    // The cell keeps its own text; only what it shows is formatted.
    if (row < FixedRows || t.trimmed().isEmpty() || m_columns[static_cast<std::size_t>(col)].format.isEmpty() ||
        !m_read || !m_write)
        return t;
    // The format's wording is not used: any non-empty format sends the text through the reader and
    // back through the writer. Blank cells returned above, so they stay blank instead of showing a
    // zero amount.
    return m_write(m_read(t));
}

bool FlexGridModel::isSubtotal(int row) const {
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row)].subtotal;
}

void FlexGridModel::setSubtotal(int row, bool node) {
    checkRow(row);
    m_rows[static_cast<std::size_t>(row)].subtotal = node;
    presentation();
}

int FlexGridModel::outlineLevel(int row) const {
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row)].level;
}

void FlexGridModel::setOutlineLevel(int row, int level) {
    checkRow(row);
    m_rows[static_cast<std::size_t>(row)].level = level;
    presentation();
}

bool FlexGridModel::isCollapsed(int row) const {
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row)].collapsed;
}

void FlexGridModel::setCollapsed(int row, bool collapsed) {
    checkRow(row);
    m_rows[static_cast<std::size_t>(row)].collapsed = collapsed;
    // The +/- mark in the outline column is the only cell text that depends on this flag.
    if (row >= FixedRows && m_outlineCol >= 0) cellsChanged(row, m_outlineCol, row, m_outlineCol);
    presentation();
}

void FlexGridModel::outline(int level) {
    // outline(1) leaves level 0 nodes open and collapses those of level 1 and up; a negative level
    // opens them all.
    for (std::size_t r = FixedRows; r < m_rows.size(); ++r)
        if (m_rows[r].subtotal) m_rows[r].collapsed = level >= 0 && m_rows[r].level >= level;
    if (rowCount() > 0 && m_outlineCol >= 0) cellsChanged(1, m_outlineCol, rows() - 1, m_outlineCol);
    presentation();
}

// Answers from the outline alone. The flag set by setHiddenRow() is separate and is read with
// hiddenRow().
bool FlexGridModel::isRowHidden(int row) const {
    checkRow(row);
    // The nearest node above that holds this row: any node for a detail row,
    // an outer (lower level) node for a node row. A row is hidden when that
    // node is collapsed or itself hidden.
    const Row& self = m_rows[static_cast<std::size_t>(row)];
    for (int r = row - 1; r >= FixedRows; --r) {
        const Row& above = m_rows[static_cast<std::size_t>(r)];
        if (!above.subtotal || (self.subtotal && above.level >= self.level)) continue;
        // Asks upward node by node. With a collapsed level 1 node in row 1, an open level 2 node
        // in row 2 and a detail in row 3, row 3 finds row 2 open, then row 2 finds row 1
        // collapsed, so both are hidden.
        return above.collapsed || isRowHidden(r);
    }
    return false;
}

bool FlexGridModel::hiddenRow(int row) const {
    checkRow(row);
    return m_rows[static_cast<std::size_t>(row)].hidden;
}

void FlexGridModel::setHiddenRow(int row, bool hidden) {
    checkRow(row);
    m_rows[static_cast<std::size_t>(row)].hidden = hidden;
    presentation();
}

void FlexGridModel::setOutlineCol(int col) {
    // -1 means no outline column, so it skips the check.
    if (col != -1) checkCol(col);
    m_outlineCol = col;
    if (rowCount() > 0 && col >= 0) cellsChanged(1, col, rows() - 1, col);
}

// Puts a level 1 node above each run of neighbouring rows with the same group text. Keys A, A, B
// with amounts 1, 2, 5 become node A with 3, its two rows, node B with 5 and its row. Equal keys
// that are apart get separate nodes, so the grid is normally sorted by the group column first.
void FlexGridModel::subtotal(int groupCol, int sumCol, int totalCol) {
    checkCol(groupCol);
    checkCol(sumCol);
    checkCol(totalCol);
    const MoneyReader& read = reader();
    if (!m_write) throw VbError(vberr::InvalidProcedureCall, QStringLiteral("The grid has no money writer"));
    const auto g = static_cast<std::size_t>(groupCol);
    std::vector<Row> out(m_rows.begin(), m_rows.begin() + FixedRows);
    std::size_t r = FixedRows;
    while (r < m_rows.size()) {
        // Nodes already present are kept and end a run, so a second call adds nodes rather than
        // replacing them.
        if (m_rows[r].subtotal) {
            out.push_back(std::move(m_rows[r++]));
            continue;
        }
        const QString key = m_rows[r].cells[g].text;
        std::size_t end = r;
        Currency total;
        // An exact comparison, unlike the text sort: "ab" and "AB" are separate groups. The row at
        // r always matches itself, so each pass takes at least one row.
        while (end < m_rows.size() && !m_rows[end].subtotal && m_rows[end].cells[g].text == key) {
            total += read(m_rows[end].cells[static_cast<std::size_t>(sumCol)].text);
            ++end;
        }
        Row node = emptyRow();
        node.subtotal = true;
        node.level = 1;
        node.cells[g].text = key;
        // Written after the key, so the total wins when both columns are the same.
        node.cells[static_cast<std::size_t>(totalCol)].text = m_write(total);
        // The node goes in before its rows because isRowHidden() searches upward for the node that
        // holds a row.
        out.push_back(std::move(node));
        for (; r < end; ++r) out.push_back(std::move(m_rows[r]));
    }
    beginResetModel();
    m_rows = std::move(out);
    endResetModel();
    presentation();
}

// Adds whatever rows the range covers, so a range that includes subtotal nodes counts their
// amounts along with the details.
Currency FlexGridModel::sum(int r1, int c1, int r2, int c2) const {
    checkRange(r1, c1, r2, c2);
    const MoneyReader& read = reader();
    Currency total;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            total += read(m_rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)].text);
    return total;
}

void FlexGridModel::setRedraw(bool on) {
    m_redraw = on;
    // Switching redraw on without a held-back request sends nothing.
    if (on && m_pending) {
        m_pending = false;
        emit presentationChanged();
    }
}

void FlexGridModel::setFontName(const QString& name) {
    m_fontName = name;
    presentation();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a flat table, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows() - FixedRows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_cols) return {};
    const int row = index.row() + FixedRows;
    const Cell& cell = m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // A node shows its mark here instead of its text, which Qt::EditRole still returns.
        if (index.column() == m_outlineCol && m_rows[static_cast<std::size_t>(row)].subtotal)
            return m_rows[static_cast<std::size_t>(row)].collapsed ? QStringLiteral("+") : QStringLiteral("-");
        return displayText(row, index.column());
    case Qt::EditRole:
        return cell.text;
    case Qt::CheckStateRole:
        // An empty value means no box at all, which differs from an unchecked one; flags() relies
        // on this.
        if (cell.check == CheckBox::None) return {};
        return cell.check == CheckBox::Checked ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        if (cell.fore) return QBrush(*cell.fore);
        return {};
    case Qt::FontRole:
        // Leaves the font to the view unless the cell or the grid asks for something else.
        if (cell.bold || !m_fontName.isEmpty()) {
            QFont f;
            if (!m_fontName.isEmpty()) f.setFamily(m_fontName);
            f.setBold(cell.bold);
            return f;
        }
        return {};
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_cols) return false;
    const int row = index.row() + FixedRows;
    if (role == Qt::EditRole) {
        // setText() sends the change signal, so none is sent here.
        setText(row, index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        // A view can switch an existing box but cannot give a cell one.
        if (checkBox(row, index.column()) == CheckBox::None) return false;
        // A partially checked value counts as unchecked.
        const bool on = value.toInt() == Qt::Checked;
        setCheckBox(row, index.column(), row, index.column(), on ? CheckBox::Checked : CheckBox::Unchecked);
        return true;
    }
    return false;
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Cell& cell = m_rows[0].cells[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ForegroundRole:
        if (cell.fore) return QBrush(*cell.fore);
        return {};
    case Qt::FontRole:
        if (cell.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A grid that is not editable shows its boxes but lets no click switch them.
    if (m_editable) f |= Qt::ItemIsEditable;
    // Only cells that have a box become checkable.
    if (m_editable && data(index, Qt::CheckStateRole).isValid()) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace brindle

#include "moc_FlexGridModel.cpp"
