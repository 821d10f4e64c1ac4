#include "platform/menu/MenuModel.h"

#include "platform/controls/KeptText.h"
#include "platform/core/VbError.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <iterator>

namespace brindle {
namespace {
constexpr int kNoSuchElement = 340;
constexpr int kNotAnArray = 343;
constexpr int kAlreadyLoaded = 360;
constexpr int kDesignedElement = 362;
constexpr int kMaxIndex = 32767;

[[noreturn]] void noSuchElement(const QString& name) {
    raiseVb(kNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(name));
}

// The caption without its access key: "&Format" as "Format"; a doubled
// "&&" (a drawn ampersand) stays.
QString withoutAccessKey(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            out += QStringLiteral("&&");
            ++i;
        }
    }
    return out;
}

// The action is the item a menu bar is handling now: the bar makes the item
// it answers its active one before it triggers it, by key and by click.
bool chosenOnItsBar(const QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (const auto* bar = qobject_cast<const QMenuBar*>(o); bar && bar->activeAction() == action) return true;
    return false;
}
}  // namespace

namespace {
// An Alt key shared by a command standing on a window's menu bar and
// another control of the window (a button captioned "&Print" under "&Print
// Preview"): Qt takes turns among the owners of an ambiguous key, so the
// first press only moved the keyboard to the button and the command ran on
// the second. The bar's command wins at once, as a click on it does; a box
// of the window that refuses its text drops it as any command of the
// window.
class BarCommandFirst : public QObject {
public:
    using QObject::QObject;

    static void install() {
        static BarCommandFirst* filter = nullptr;
        if (filter || !qApp) return;
        filter = new BarCommandFirst(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        const auto* shortcut = static_cast<const QShortcutEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!shortcut->isAmbiguous() || !widget) return false;
        QAction* command = barCommand(widget->window(), shortcut->key());
        if (!command) return false;
        if (!vbctl::keptTextRefuses(widget->window()))
            QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
        return true;
    }

private:
    // The command (no drop-down) of the window's menu bar on show whose Alt
    // key is `key`, reachable now; nullptr for none.
    static QAction* barCommand(const QWidget* window, const QKeySequence& key) {
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            if (!bar->isVisible()) continue;
            for (QAction* action : bar->actions())
                if (!action->menu() && action->isVisible() && action->isEnabled() &&
                    QKeySequence::mnemonic(action->text()) == key)
                    return action;
        }
        return nullptr;
    }
};
}  // namespace

void connectMenuCommand(QAction* action, QObject* context, std::function<void()> command) {
    QObject::connect(action, &QAction::triggered, context, [action, context, command = std::move(command)] {
        if (chosenOnItsBar(action))
            QMetaObject::invokeMethod(context, command, Qt::QueuedConnection);
        else
            command();
    });
}

// ---- MenuEntry ---------------------------------------------------------------

MenuEntry::MenuEntry(MenuModel* model, Kind kind, MenuEntry* parent, const QString& name, int index)
    : QObject(model), m_kind(kind), m_parent(parent), m_index(index) {
    setObjectName(name);
}

bool MenuEntry::isSeparator() const { return m_kind == Kind::Command && m_caption == QLatin1String("-"); }

bool MenuEntry::isClickable() const { return !isSeparator() && m_visible && m_enabled; }

void MenuEntry::setCaption(const QString& value) {
    m_caption = value;
    apply();
}

void MenuEntry::setVisible(bool value) {
    m_visible = value;
    apply();
}

void MenuEntry::setEnabled(bool value) {
    m_enabled = value;
    apply();
}

void MenuEntry::setChecked(bool value) {
    m_checked = value;
    apply();
}

void MenuEntry::apply() {
    // A menu bar answers the access key of every title it holds, shown or
    // not, and takes turns among titles that share one: a hidden "&Format"
    // beside "&File" would take every other Alt+F, opening nothing. A hidden
    // entry keeps its caption but offers no key until it is shown.
    const QString shownText = m_visible ? m_caption : withoutAccessKey(m_caption);
    if (m_menu) m_menu->setTitle(shownText);
    if (!m_action) return;
    // A separator draws as a line: a text would be drawn on it as a
    // section heading ("-").
    m_action->setText(isSeparator() ? QString() : shownText);
    m_action->setSeparator(isSeparator());
    m_action->setVisible(m_visible);
    m_action->setEnabled(m_enabled);
    // A tick shows only on a checkable action; checkable only while ticked,
    // so that a click never flips the state behind the program's back.
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
}

// ---- MenuModel ---------------------------------------------------------------

MenuModel::MenuModel(QMenuBar* bar, QObject* owner) : QObject(owner), m_bar(bar) {
    setObjectName(QStringLiteral("qt_menuModel"));
    BarCommandFirst::install();
}

MenuModel::~MenuModel() = default;

MenuModel* MenuModel::of(const QObject* window) {
    return window ? window->findChild<MenuModel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* MenuModel::container(MenuEntry* parent) const {
    if (parent) return parent->menu();
    return m_bar.data();
}

MenuEntry* MenuModel::create(MenuEntry::Kind kind, MenuEntry* parent, const QString& name, const QString& caption,
                             bool visible, int index, QAction* before) {
    QWidget* into = container(parent);
    if (!into) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("A menu entry needs a menu to stand in"));
    auto* e = new MenuEntry(this, kind, parent, name, index);
    if (kind == MenuEntry::Kind::Command) {
        auto* a = new QAction(into);
        e->m_action = a;
        // The check mark follows the program's Checked, not the click.
        connect(a, &QAction::triggered, e, [e] {
            if (e->action()) e->action()->setChecked(e->Checked());
        });
        connectMenuCommand(a, e, [this, e] { onTriggered(e); });
    } else {
        auto* m = new QMenu(into);
        m->setObjectName(name);
        e->m_menu = m;
        e->m_action = m->menuAction();
        connect(m, &QMenu::aboutToShow, this, [this, e] {
            if (e->Visible() && e->Enabled()) emit Click(e);
        });
    }
    e->m_action->setObjectName(name);
    if (index >= 0) e->m_action->setProperty("Index", index);
    into->insertAction(before, e->m_action);
    e->m_caption = caption;
    e->m_visible = visible;
    e->apply();
    return e;
}

MenuEntry* MenuModel::addMenu(MenuEntry* parent, const QString& name, const QString& caption, bool visible) {
    MenuEntry* e = create(parent ? MenuEntry::Kind::SubMenu : MenuEntry::Kind::Title, parent, name, caption, visible,
                          -1, nullptr);
    m_entries.append(e);
    m_plain[key(name)] = e;
    return e;
}

MenuEntry* MenuModel::addCommand(MenuEntry* parent, const QString& name, const QString& caption, bool visible) {
    MenuEntry* e = create(MenuEntry::Kind::Command, parent, name, caption, visible, -1, nullptr);
    m_entries.append(e);
    m_plain[key(name)] = e;
    return e;
}

MenuEntry* MenuModel::addArray(MenuEntry* parent, const QString& name, const QString& caption, bool visible) {
    MenuEntry* e = create(MenuEntry::Kind::Command, parent, name, caption, visible, 0, nullptr);
    m_entries.append(e);
    Array& a = m_arrays[key(name)];
    a.parent = parent;
    a.elements[0] = e;
    return e;
}

MenuEntry* MenuModel::addMenuArray(MenuEntry* parent, const QString& name, const QString& caption, bool visible) {
    MenuEntry* e = create(parent ? MenuEntry::Kind::SubMenu : MenuEntry::Kind::Title, parent, name, caption, visible, 0,
                          nullptr);
    m_entries.append(e);
    Array& a = m_arrays[key(name)];
    a.parent = parent;
    a.elements[0] = e;
    return e;
}

MenuEntry* MenuModel::entry(const QString& name) const {
    const auto it = m_plain.find(key(name));
    return it == m_plain.end() ? nullptr : it->second;
}

const MenuModel::Array* MenuModel::array(const QString& name) const {
    const auto it = m_arrays.find(key(name));
    return it == m_arrays.end() ? nullptr : &it->second;
}

MenuEntry* MenuModel::element(const QString& name, int index) const {
    const Array* a = array(name);
    if (!a) return nullptr;
    const auto it = a->elements.find(index);
    return it == a->elements.end() ? nullptr : it->second;
}

MenuEntry* MenuModel::find(const QString& name) const {
    if (MenuEntry* e = entry(name)) return e;
    if (isArray(name)) raiseVb(kNotAnArray, QStringLiteral("Object not an array"));
    raiseVb(vberr::NoSuchMember);
}

MenuEntry* MenuModel::findElement(const QString& name, int index) const {
    if (!isArray(name)) {
        if (entry(name)) raiseVb(kNotAnArray, QStringLiteral("Object not an array"));
        raiseVb(vberr::NoSuchMember);
    }
    if (MenuEntry* e = element(name, index)) return e;
    noSuchElement(name);
}

bool MenuModel::isArray(const QString& name) const { return array(name) != nullptr; }

QList<MenuEntry*> MenuModel::elements(const QString& name) const {
    QList<MenuEntry*> out;
    if (const Array* a = array(name))
        for (const auto& [index, e] : a->elements) out.append(e);
    return out;
}

int MenuModel::Count(const QString& name) const {
    const Array* a = array(name);
    if (!a) raiseVb(vberr::NoSuchMember);
    return static_cast<int>(a->elements.size());
}

int MenuModel::UBound(const QString& name) const {
    const Array* a = array(name);
    if (!a) raiseVb(vberr::NoSuchMember);
    return a->elements.rbegin()->first;
}

int MenuModel::LBound(const QString& name) const {
    const Array* a = array(name);
    if (!a) raiseVb(vberr::NoSuchMember);
    return a->elements.begin()->first;
}

QList<MenuEntry*> MenuModel::entries() const { return m_entries; }

MenuEntry* MenuModel::Load(const QString& name, int index) {
    auto it = m_arrays.find(key(name));
    if (it == m_arrays.end()) raiseVb(vberr::NoSuchMember);
    Array& a = it->second;
    if (index < 0 || index > kMaxIndex) noSuchElement(name);
    if (a.elements.count(index))
        raiseVb(kAlreadyLoaded, QStringLiteral("Object already loaded"));

    // The element that comes before the new one in index order (element 0
    // always exists, so there is one); the new one goes right after it.
    MenuEntry* previous = std::prev(a.elements.upper_bound(index))->second;
    const MenuEntry* lowest = a.elements.begin()->second;

    QWidget* into = container(a.parent);
    QAction* before = nullptr;
    if (into) {
        const QList<QAction*> actions = into->actions();
        const qsizetype at = actions.indexOf(previous->action());
        if (at >= 0 && at + 1 < actions.size()) before = actions[at + 1];
    }
    MenuEntry* e = create(MenuEntry::Kind::Command, a.parent, lowest->Name(), lowest->Caption(), lowest->Visible(),
                          index, before);
    e->m_enabled = lowest->Enabled();
    e->m_checked = lowest->Checked();
    e->m_tag = lowest->Tag();
    e->apply();
    a.elements[index] = e;

    // Menu order: right after the element before it.
    m_entries.insert(m_entries.indexOf(previous) + 1, e);
    return e;
}

void MenuModel::Unload(const QString& name, int index) {
    auto it = m_arrays.find(key(name));
    if (it == m_arrays.end()) raiseVb(vberr::NoSuchMember);
    Array& a = it->second;
    const auto el = a.elements.find(index);
    if (el == a.elements.end()) noSuchElement(name);
    if (index == 0)
        raiseVb(kDesignedElement, QStringLiteral("Can't unload controls created at design time"));
    MenuEntry* e = el->second;
    a.elements.erase(el);
    m_entries.removeOne(e);
    // The element may be unloaded from its own click: it goes once that is done.
    if (QWidget* into = container(a.parent)) into->removeAction(e->action());
    if (e->action()) e->action()->deleteLater();
    e->deleteLater();
}

void MenuModel::onTriggered(MenuEntry* e) {
    if (!e->isClickable()) return;
    emit Click(e);
}

}  // namespace brindle

#include "moc_MenuModel.cpp"
