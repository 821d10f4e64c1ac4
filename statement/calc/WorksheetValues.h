#pragma once
// The values of a worksheet's saved controls without its window: what the
// recording and the stamps worksheets compute from and keep with the
// statement, so that both can be loaded, recomputed and saved whether or
// not their dialog is shown; and what their "Save Cost Info" button and the
// setup keep as the defaults for new files.
//
// A worksheet's state is the ControlStateList (host/fields/ControlStateList.h)
// of its saved controls, kept in a statement field named after it. Its cost
// defaults are per-user settings of its lockable controls under the host's
// application title, in the section the worksheet names (its
// HudFormDefaultsString). Values are keyed by control name and index joined
// ("optChargeTo2", "ztDeedRate"); option buttons hold "True" or "False". A
// worksheet takes its state first, then the defaults into what is still
// empty.
#include <QHash>
#include <QList>
#include <QString>

namespace brindle::ledra {

// Who a worksheet charges a cost to.
enum class ChargeTo { None, Buyer, Seller, Split };

class WorksheetValues {
public:
    struct Control {
        QString name;
        QString index;  // "" outside a control array
        bool lockable = false;
        bool option = false;
    };

    // The worksheet's saved controls in its design order, all empty.
    explicit WorksheetValues(QList<Control> controls);

    // Every value empty again.
    void clear();
    // Takes the values the state text holds for known controls; other
    // records are passed over.
    void restore(const QString& stateText);
    // Every lockable control that is still empty, option buttons excepted,
    // takes its default from the settings section ("" when none is saved).
    void fillLockableDefaults(const QString& section);
    // Stores every lockable control's value as its default in the settings
    // section (a blank as ""); option buttons only `withOptions`.
    void saveLockableDefaults(const QString& section, bool withOptions) const;
    // An option button's saved default, `fallback` when none is saved.
    bool optionDefault(const QString& section, const QString& key, bool fallback) const;

    QString value(const QString& key) const { return m_values.value(key); }
    void set(const QString& key, const QString& value);
    bool option(const QString& key) const { return m_values.value(key) == QLatin1String("True"); }
    void setOption(const QString& key, bool on) { set(key, on ? QStringLiteral("True") : QStringLiteral("False")); }

    // The state text, records in design order.
    QString stateText() const;

    const QList<Control>& controls() const { return m_controls; }
    static QString keyOf(const Control& c) { return c.name + c.index; }

private:
    QList<Control> m_controls;
    QHash<QString, QString> m_values;
};

}  // namespace brindle::ledra
