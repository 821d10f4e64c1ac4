#pragma once
// The tool bar of a window, over QToolBar (type name "Toolbar"), with the
// members the program reaches by name: its Buttons, found by key (letter
// case ignored) or by number from 1, each with Key, Caption, ToolTipText,
// Visible and Enabled. A click of a button the user can reach raises
// ButtonClick with the button.
#include <QList>
#include <QPointer>
#include <QString>
#include <QToolBar>
#include <QVariant>

class QAction;
class QIcon;

namespace brindle {

class Toolbar;

class ToolbarButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Key READ Key)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)

public:
    ToolbarButton(Toolbar* bar, QAction* action, const QString& key, int index);

    QString Key() const { return m_key; }
    int Index() const { return m_index; }
    QString Caption() const;
    void setCaption(const QString& value);
    QString ToolTipText() const;
    void setToolTipText(const QString& value);
    bool Visible() const;
    void setVisible(bool value);
    bool Enabled() const;
    void setEnabled(bool value);

    QAction* action() const { return m_action; }

private:
    QPointer<QAction> m_action;
    QString m_key;
    int m_index;
};

// The Buttons collection of a bar.
class ToolbarButtons : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    explicit ToolbarButtons(Toolbar* bar);
    int Count() const;
    // The button of that key (a text) or number (from 1); VbError 35601
    // (element not found) for any other.
    Q_INVOKABLE QObject* Item(const QVariant& Index);

private:
    Toolbar* m_bar;
};

class Toolbar : public QToolBar {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "Toolbar")
    Q_PROPERTY(QObject* Buttons READ Buttons)

public:
    explicit Toolbar(QWidget* parent = nullptr);

    QObject* Buttons() { return m_buttons; }
    // Appends a button; keys are unique (letter case ignored): VbError 35602
    // for a key the bar holds already.
    ToolbarButton* addButton(const QString& key, const QString& caption, const QIcon& icon);
    // The button of that key; nullptr when there is none.
    ToolbarButton* button(const QString& key) const;
    const QList<ToolbarButton*>& buttons() const { return m_buttonList; }

signals:
    void ButtonClick(brindle::ToolbarButton* Button);

private:
    ToolbarButtons* m_buttons;
    QList<ToolbarButton*> m_buttonList;
};

}  // namespace brindle
