#pragma once
// The menus of a window that carries the program's menu bar, addressed as
// the program addresses them: by entry name (letter case ignored), and for
// a menu array by name and Index. Each entry has Caption, Visible, Enabled,
// Checked and Tag; the model keeps the Qt menu bar in step with them.
//
// Menu arrays: element 0 is designed with the window; further elements are
// loaded at run time and shown in index order, a new highest element after
// the array's last one. Loading an index that exists fails (VbError 360),
// unloading removes the element (the designed element cannot be unloaded,
// VbError 362; a missing one is VbError 340).
//
// Clicks: a command the user can reach (not a separator, visible and
// enabled) reports its click through Click; opening a drop-down (a menu
// title or a sub-menu) reports a click of its entry, before it shows. A
// command captioned "-" is a separator and never clicks. A command standing
// on the bar reports a click the bar itself took once the bar is done with
// it (connectMenuCommand), whatever the command opens or closes.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace brindle {

class MenuModel;

// Runs `command` each time `action` is triggered. A command standing on a
// menu bar itself (an item with no drop-down) that is chosen there, by its
// Alt key, a click or Enter, is triggered from inside the bar's own handling
// of that key or click, and the bar goes on with itself once the command
// returns: a command that closes the bar's window, here or in a window it
// opens, would leave the bar working in freed memory. Chosen so, the
// command runs once the bar is done, and not at all when `context` has gone
// by then. Triggered any other way (a drop-down, its shortcut, the program)
// it runs at once.
void connectMenuCommand(QAction* action, QObject* context, std::function<void()> command);

class MenuEntry : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "Menu")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString Name READ Name)
    // The element's index in its menu array; -1 for an entry of no array.
    Q_PROPERTY(int Index READ Index)

public:
    enum class Kind { Title, SubMenu, Command };

    QString Caption() const { return m_caption; }
    void setCaption(const QString& value);
    bool Visible() const { return m_visible; }
    void setVisible(bool value);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool Checked() const { return m_checked; }
    void setChecked(bool value);
    QString Tag() const { return m_tag; }
    void setTag(const QString& value) { m_tag = value; }
    QString Name() const { return objectName(); }
    int Index() const { return m_index; }

    Kind kind() const { return m_kind; }
    bool isArrayElement() const { return m_index >= 0; }
    // A command captioned "-".
    bool isSeparator() const;
    // A click of the user would reach it: no separator, visible and enabled.
    bool isClickable() const;
    // The entry's action in its parent menu (for a drop-down, the action
    // that opens it).
    QAction* action() const { return m_action; }
    // The drop-down of a title or sub-menu; nullptr for a command.
    QMenu* menu() const { return m_menu; }
    MenuEntry* parentEntry() const { return m_parent; }

private:
    friend class MenuModel;
    MenuEntry(MenuModel* model, Kind kind, MenuEntry* parent, const QString& name, int index);
    void apply();

    Kind m_kind;
    MenuEntry* m_parent;
    int m_index;
    QString m_caption;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    QString m_tag;
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
};

class MenuModel : public QObject {
    Q_OBJECT

public:
    // The model lays its menus out in `bar`; it becomes a child of `owner`
    // (the window), where MenuModel::of finds it.
    MenuModel(QMenuBar* bar, QObject* owner);
    ~MenuModel() override;

    // The menu model of a window, nullptr when it has none.
    static MenuModel* of(const QObject* window);

    // ---- Design: entries in menu order ------------------------------------
    // A menu title (parent nullptr) or a sub-menu of `parent`.
    MenuEntry* addMenu(MenuEntry* parent, const QString& name, const QString& caption, bool visible = true);
    // A command of `parent`'s drop-down.
    MenuEntry* addCommand(MenuEntry* parent, const QString& name, const QString& caption, bool visible = true);
    // A menu array of commands with its designed element 0.
    MenuEntry* addArray(MenuEntry* parent, const QString& name, const QString& caption, bool visible = true);
    // A menu array whose designed element 0 is a drop-down (a title, or a
    // sub-menu of `parent`) holding entries of its own; elements loaded at
    // run time are commands.
    MenuEntry* addMenuArray(MenuEntry* parent, const QString& name, const QString& caption, bool visible = true);

    // ---- Access by name ---------------------------------------------------
    // The entry of that name that belongs to no array; nullptr when none.
    Q_INVOKABLE brindle::MenuEntry* entry(const QString& name) const;
    // The element of a menu array; nullptr when none.
    Q_INVOKABLE brindle::MenuEntry* element(const QString& name, int index) const;
    // As entry and element, but VbError 438 for a name the window lacks and
    // 340 for an element the array lacks.
    MenuEntry* find(const QString& name) const;
    MenuEntry* findElement(const QString& name, int index) const;
    bool isArray(const QString& name) const;
    // The elements of an array in index order (empty for no array).
    QList<MenuEntry*> elements(const QString& name) const;
    // Number of elements, highest and lowest index; VbError 438 for no array.
    Q_INVOKABLE int Count(const QString& name) const;
    Q_INVOKABLE int UBound(const QString& name) const;
    Q_INVOKABLE int LBound(const QString& name) const;
    // Every entry in menu order, loaded elements included.
    QList<MenuEntry*> entries() const;

    // ---- Run-time elements --------------------------------------------------
    // Loads element `index` of an array; it takes the caption and states of
    // the array's lowest element. VbError 360 when it exists, 438 for no
    // array, 340 for an index outside 0 to 32767.
    Q_INVOKABLE brindle::MenuEntry* Load(const QString& name, int index);
    // Unloads a loaded element: VbError 362 for the designed element, 340
    // when it does not exist.
    Q_INVOKABLE void Unload(const QString& name, int index);

signals:
    // A command was clicked or a drop-down is about to open.
    void Click(brindle::MenuEntry* entry);

private:
    struct Array {
        MenuEntry* parent = nullptr;
        std::map<int, MenuEntry*> elements;
    };

    MenuEntry* create(MenuEntry::Kind kind, MenuEntry* parent, const QString& name, const QString& caption,
                      bool visible, int index, QAction* before);
    QWidget* container(MenuEntry* parent) const;
    void onTriggered(MenuEntry* entry);
    const Array* array(const QString& name) const;
    static QString key(const QString& name) { return name.toLower(); }

    QPointer<QMenuBar> m_bar;
    QList<MenuEntry*> m_entries;                  // menu order
    std::map<QString, MenuEntry*> m_plain;        // entries of no array, by lower-case name
    std::map<QString, Array> m_arrays;            // arrays by lower-case name
};

}  // namespace brindle
