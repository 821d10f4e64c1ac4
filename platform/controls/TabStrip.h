#pragma once
// The tab strip of tabbed forms, over QTabBar, with the members the program
// reaches by name. Tabs count from 1 (Tabs.Item(1) is the first); the
// selected tab is SelectedItem, whose Index is its number. Click is raised
// whenever a tab is selected, by the user or by assigning SelectedItem or
// SelectedIndex, also when the tab was selected already (QTabBar raises
// currentChanged only on a change).
#include <QPointer>
#include <QTabBar>

namespace brindle {

class TabStrip;

// One tab: its number from 1 and its caption.
class TabStripTab : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Selected READ Selected WRITE setSelected)
public:
    TabStripTab(TabStrip* strip, int index);
    int Index() const { return m_index; }
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Selected() const;
    void setSelected(bool value);

private:
    QPointer<TabStrip> m_strip;
    int m_index;
};

// The Tabs collection of a strip.
class TabStripTabs : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    explicit TabStripTabs(TabStrip* strip);
    int Count() const;
    // The tab numbered Index (from 1); VbError 35600 (index out of bounds)
    // for any other number.
    Q_INVOKABLE QObject* Item(int Index);
    Q_INVOKABLE void Add(const QVariant& Index = QVariant(), const QVariant& Key = QVariant(),
                         const QVariant& Caption = QVariant());

private:
    TabStrip* m_strip;
};

class TabStrip : public QTabBar {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "TabStrip")
    Q_PROPERTY(QObject* Tabs READ Tabs)
    Q_PROPERTY(QObject* SelectedItem READ SelectedItem WRITE setSelectedItem)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE setSelectedIndex)

public:
    explicit TabStrip(QWidget* parent = nullptr);

    QObject* Tabs() { return m_tabs; }
    int TabCount() const { return count(); }
    // The selected tab's number (1..Count); 0 when there is no tab.
    int SelectedIndex() const { return currentIndex() + 1; }
    // Selects tab `index` (1..Count) and raises Click; VbError 35600 outside.
    void setSelectedIndex(int index);
    QObject* SelectedItem();
    void setSelectedItem(QObject* tab);
    // The tab object of number `index`, kept for the strip's life.
    TabStripTab* tab(int index);

    Q_INVOKABLE void SetFocus() { setFocus(Qt::OtherFocusReason); }

signals:
    void Click();

private:
    TabStripTabs* m_tabs;
    QList<TabStripTab*> m_tabObjects;
    bool m_selecting = false;
};

}  // namespace brindle
