/*
 * Numbers tabs from 1 on top of QTabBar, which counts from 0. Tab objects hold just the strip and
 * a number, so captions and selection are looked up in the bar on each call. User selections reach
 * Click through currentChanged; assigned ones emit it in setSelectedIndex, with m_selecting
 * holding the other path back.
 */
#include "platform/controls/TabStrip.h"

#include "platform/core/VbError.h"

#include <QToolButton>

namespace brindle {
namespace {
constexpr int ErrIndexOutOfBounds = 35600;
}

TabStripTab::TabStripTab(TabStrip* strip, int index) : QObject(strip), m_strip(strip), m_index(index) {}

QString TabStripTab::Caption() const { return m_strip ? m_strip->tabText(m_index - 1) : QString(); }

void TabStripTab::setCaption(const QString& caption) {
    if (m_strip) m_strip->setTabText(m_index - 1, caption);
}

bool TabStripTab::Selected() const { return m_strip && m_strip->SelectedIndex() == m_index; }

// False is ignored: a tab loses the selection by another one being selected.
void TabStripTab::setSelected(bool value) {
    if (m_strip && value) m_strip->setSelectedIndex(m_index);
}

TabStripTabs::TabStripTabs(TabStrip* strip) : QObject(strip), m_strip(strip) {}

int TabStripTabs::Count() const { return m_strip->count(); }

QObject* TabStripTabs::Item(int Index) { return m_strip->tab(Index); }

// With 3 tabs, Index 2 inserts at bar position 1, while 4, 0 or a missing Index appends. The first
// tab of an empty strip becomes current in QTabBar, so adding it raises Click.
void TabStripTabs::Add(const QVariant& Index, const QVariant& Key, const QVariant& Caption) {
    Q_UNUSED(Key);
    const QString caption = Caption.toString();
    if (Index.isValid() && Index.toInt() >= 1 && Index.toInt() <= m_strip->count())
        m_strip->insertTab(Index.toInt() - 1, caption);
    else
        m_strip->addTab(caption);
}

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent), m_tabs(new TabStripTabs(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setExpanding(false);
    // The scroll arrows of a strip too narrow for its tabs are for the
    // mouse: Tab passes them by, so keys typed after a Tab reach a field
    // and never scroll the selected tab out of sight.
    for (QToolButton* arrow : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) arrow->setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (!m_selecting) emit Click();
    });
}

// Objects are made on demand and without gaps: a first call for tab 3 creates 1, 2 and 3, so list
// position n - 1 holds number n.
TabStripTab* TabStrip::tab(int index) {
    if (index < 1 || index > count()) raiseVb(ErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    while (m_tabObjects.size() < index) m_tabObjects.append(new TabStripTab(this, int(m_tabObjects.size()) + 1));
    return m_tabObjects.at(index - 1);
}

void TabStrip::setSelectedIndex(int index) {
    if (index < 1 || index > count()) raiseVb(ErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    // currentChanged fires inside setCurrentIndex when the tab differs; without the flag such an
    // assignment would raise Click twice.
    m_selecting = true;
    setCurrentIndex(index - 1);
    m_selecting = false;
    emit Click();
}

QObject* TabStrip::SelectedItem() { return count() > 0 ? tab(SelectedIndex()) : nullptr; }

void TabStrip::setSelectedItem(QObject* item) {
    auto* t = qobject_cast<TabStripTab*>(item);
    if (!t) raiseVb(ErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    setSelectedIndex(t->Index());
}

}  // namespace brindle

#include "moc_TabStrip.cpp"
