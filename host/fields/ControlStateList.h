#pragma once
// The entries of a builder dialog kept as one text: one record per saved
// control, in the dialog's design order, written
//     name ¥ index ¥ value ¥ Œ
// (¥ and Œ are the code-page 1252 characters 165 and 140; the index is
// empty outside a control array). There is no header and nothing after the
// last record end. The format cannot carry its two markers, so they are
// taken out of a value when it is saved.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace brindle {

class ControlStateList {
public:
    // Which controls carry a value (the hub's SaveType).
    using SavedControl = std::function<bool(QObject*)>;

    static QChar fieldEnd() { return QChar(0x00A5); }    // ¥, 165 in code page 1252
    static QChar recordEnd() { return QChar(0x0152); }   // Œ, 140 in code page 1252

    // The records of every saved control of the dialog. Check boxes give
    // "0", "1" or "2", option buttons "True" or "False", boxes their text.
    // A control whose value cannot be read throws VbError.
    static QString save(const QWidget* dialog, const SavedControl& saved);

    // Restores the dialog's controls from the records, in order. Only
    // controls that `saved` admits are written, the same set save writes:
    // a record naming any other control (a command button, say) or a
    // control the dialog lacks, a value of a form save never writes, or a
    // value the control refuses, is skipped silently. Trailing text without
    // a record end is ignored. Writing an option button True raises its
    // click, as the user's choice does.
    static void restore(QWidget* dialog, const QString& text, const SavedControl& saved);

    // True when the text holds a record of that control name and index
    // (both compared exactly).
    static bool holds(const QString& text, const QString& name, const QString& index);

    // The value of the first record of that control name and index (both
    // compared exactly); nothing when the text holds none.
    static std::optional<QString> valueOf(const QString& text, const QString& name, const QString& index);

    // One record, as save writes it, for a list put together without the
    // dialog's controls.
    static QString entry(const QString& name, const QString& index, const QString& value);

private:
    static QList<QStringList> records(const QString& text);
};

}  // namespace brindle
