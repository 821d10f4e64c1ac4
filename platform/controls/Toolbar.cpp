/*
 * Keeps a keyed and numbered list of buttons over the actions of a QToolBar. addButton makes the
 * action and its ToolbarButton together and appends the button to m_buttonList, which lookups by
 * key and by number both read. Caption, tool tip and flags live in the action, so setting them
 * changes the bar directly.
 */
#include "platform/controls/Toolbar.h"

#include "platform/core/VbError.h"

#include <QAction>
#include <QIcon>

namespace brindle {
namespace {
constexpr int ErrElementNotFound = 35601;
constexpr int ErrKeyNotUnique = 35602;
}  // namespace

// The action is held weakly: once it is gone, getters give empty or False and setters do nothing.
ToolbarButton::ToolbarButton(Toolbar* bar, QAction* action, const QString& key, int index)
    : QObject(bar), m_action(action), m_key(key), m_index(index) {}

QString ToolbarButton::Caption() const { return m_action ? m_action->text() : QString(); }
void ToolbarButton::setCaption(const QString& value) {
    if (m_action) m_action->setText(value);
}
QString ToolbarButton::ToolTipText() const { return m_action ? m_action->toolTip() : QString(); }
void ToolbarButton::setToolTipText(const QString& value) {
    if (m_action) m_action->setToolTip(value);
}
bool ToolbarButton::Visible() const { return m_action && m_action->isVisible(); }
void ToolbarButton::setVisible(bool value) {
    if (m_action) m_action->setVisible(value);
}
bool ToolbarButton::Enabled() const { return m_action && m_action->isEnabled(); }
void ToolbarButton::setEnabled(bool value) {
    if (m_action) m_action->setEnabled(value);
}

ToolbarButtons::ToolbarButtons(Toolbar* bar) : QObject(bar), m_bar(bar) {}

int ToolbarButtons::Count() const { return int(m_bar->buttons().size()); }

// The argument's type decides the lookup: the text "2" is a key, the number 2 is the second
// button, at list position 1.
QObject* ToolbarButtons::Item(const QVariant& Index) {
    if (Index.metaType().id() == QMetaType::QString) {
        if (ToolbarButton* b = m_bar->button(Index.toString())) return b;
    } else {
        bool ok = false;
        const int n = Index.toInt(&ok);
        if (ok && n >= 1 && n <= Count()) return m_bar->buttons().at(n - 1);
    }
    raiseVb(ErrElementNotFound, QStringLiteral("Element not found"));
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent), m_buttons(new ToolbarButtons(this)) {
    setMovable(false);
    setFloatable(false);
}

ToolbarButton* Toolbar::addButton(const QString& key, const QString& caption, const QIcon& icon) {
    // Checked before addAction, so a refused key leaves no stray action on the bar.
    if (button(key)) raiseVb(ErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    QAction* action = addAction(icon, caption);
    action->setObjectName(key);
    // A non-empty tool tip set here stays as it is when setCaption later changes the text.
    action->setToolTip(caption);
    // The size before the append plus one: the first button gets 1, matching what Item expects.
    auto* b = new ToolbarButton(this, action, key, int(m_buttonList.size()) + 1);
    m_buttonList.append(b);
    connect(action, &QAction::triggered, this, [this, b] { emit ButtonClick(b); });
    return b;
}

ToolbarButton* Toolbar::button(const QString& key) const {
    for (ToolbarButton* b : m_buttonList)
        if (b->Key().compare(key, Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

}  // namespace brindle

#include "moc_Toolbar.cpp"
