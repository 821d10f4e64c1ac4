#pragma once
// What the user entered, as a seeded walk remembers it: every value typed,
// by the field it fills, and every markup placed (form, page, kind, text).
// The walk compares what the program shows, reads back from a saved file or
// prints against it; a difference is named by form, field, what was
// expected and what was found. It knows no window.
//
// A field shared by several forms holds one value: a field the program
// holds under a common name ("txtCOMBuyer") on some form is the same field
// under its plain name ("txtBuyer") on every other form, and the value typed
// last, on any of them, is the value of all. Any other field belongs to its
// form alone.
#include "host/data/FormDataNames.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace brindle::test {

class EntryModel {
public:
    // What counts as the same value of a field (an amount's money, a text
    // without its surrounding blanks): both sides pass through it.
    using Normal = std::function<QString(const QString& field, const QString& text)>;

    explicit EntryModel(Normal normal = {}) : m_normal(std::move(normal)) {}

    // The data fields of every form the program offers (by their names):
    // those held somewhere under a common name are shared.
    void learnFields(const QStringList& names) {
        for (const QString& n : names)
            if (formdata::isCommonName(n)) m_common.insert(formdata::plainName(n));
    }
    bool shared(const QString& field) const { return m_common.contains(formdata::plainName(field)); }
    QString keyOf(const QString& form, const QString& field, const QString& index) const {
        const QString at = index.isEmpty() ? QString() : u'(' + index + u')';
        return shared(field) ? u'*' + formdata::plainName(field) + at : form + u'.' + field + at;
    }

    // ---- What the user did ------------------------------------------------------------
    void enter(const QString& form, const QString& field, const QString& index, const QString& value) {
        useForm(form);
        m_values[keyOf(form, field, index)] = value;
    }
    // A value the walk cannot know (the program wrote it on a command): no
    // longer compared.
    void forget(const QString& form, const QString& field, const QString& index) {
        m_values.erase(keyOf(form, field, index));
    }
    std::optional<QString> valueOf(const QString& form, const QString& field, const QString& index) const {
        const auto it = m_values.find(keyOf(form, field, index));
        if (it == m_values.end()) return std::nullopt;
        return it->second;
    }
    bool holdsValues() const { return !m_values.empty(); }
    // The forms the user chose: only they may have records in the file.
    void useForm(const QString& form) {
        if (!m_forms.contains(form)) m_forms << form;
    }
    bool used(const QString& form) const { return m_forms.contains(form); }
    const QStringList& formsUsed() const { return m_forms; }

    struct Mark {
        QString form;
        int page = 0;   // from 0
        QString kind;   // "text", "strike-out", "strike-out with text"
        QString text;
        int lines = 0;  // the lines the program drew for it when it was placed
    };
    // A mark placed; the number by which it is deleted.
    int addMark(const Mark& m) {
        useForm(m.form);
        m_marks[++m_lastMark] = m;
        return m_lastMark;
    }
    void removeMark(int id) { m_marks.erase(id); }
    std::optional<Mark> mark(int id) const {
        const auto it = m_marks.find(id);
        if (it == m_marks.end()) return std::nullopt;
        return it->second;
    }
    // What a page of a form shows of its marks: their texts and lines.
    struct PageMarks {
        QStringList texts;
        int lines = 0;
        bool operator==(const PageMarks& o) const { return texts == o.texts && lines == o.lines; }
    };
    std::map<int, PageMarks> pagesOf(const QString& form) const {
        std::map<int, PageMarks> out;
        for (const auto& [id, m] : m_marks) {
            if (m.form != form) continue;
            PageMarks& p = out[m.page];
            if (!m.text.isEmpty()) p.texts << m.text;
            p.lines += m.lines;
        }
        for (auto& [page, p] : out) p.texts.sort();
        return out;
    }

    // Everything forgotten: another transaction is in place.
    void clear() {
        m_values.clear();
        m_marks.clear();
        m_forms.clear();
    }

    // ---- Comparisons -------------------------------------------------------------------
    // A box of a form as the program shows (or stores) it.
    struct Shown {
        QString field;
        QString index;
        QString text;
    };
    // Each modelled field among `shown` that does not show the model's value,
    // as "<where>: <form> <field>: expected "…", found "…"".
    QStringList differences(const QString& where, const QString& form, const std::vector<Shown>& shown) const {
        QStringList out;
        for (const Shown& s : shown) {
            const std::optional<QString> want = valueOf(form, s.field, s.index);
            if (want && normal(s.field, *want) != normal(s.field, s.text))
                out << QStringLiteral("%1: %2 %3: expected \"%4\", found \"%5\"")
                           .arg(where, form, nameOf(s.field, s.index), *want, s.text);
        }
        return out;
    }
    // The marks a form shows, page by page, against those placed on it.
    QStringList markDifferences(const QString& where, const QString& form, std::map<int, PageMarks> found) const {
        std::map<int, PageMarks> want = pagesOf(form);
        QStringList out;
        for (auto& [page, p] : found) p.texts.sort();
        std::erase_if(found, [](const auto& e) { return e.second.texts.isEmpty() && e.second.lines == 0; });
        QSet<int> pages;
        for (const auto& [page, p] : want) pages.insert(page);
        for (const auto& [page, p] : found) pages.insert(page);
        QList<int> ordered = pages.values();
        std::sort(ordered.begin(), ordered.end());
        for (int page : ordered) {
            const PageMarks w = want[page], f = found[page];
            if (w == f) continue;
            out << QStringLiteral("%1: %2 marks on page %3: expected texts [%4] and %5 lines, found [%6] and %7 lines")
                       .arg(where, form)
                       .arg(page + 1)
                       .arg(w.texts.join(QStringLiteral(", ")))
                       .arg(w.lines)
                       .arg(f.texts.join(QStringLiteral(", ")))
                       .arg(f.lines);
        }
        return out;
    }
    // The modelled values of `printable` fields of `form` that a print's
    // text lacks.
    QStringList missingFromPrint(const QString& where, const QString& form,
                                 const std::vector<std::pair<QString, QString>>& printable, const QString& text) const {
        QStringList out;
        const QString flat = QString(text).simplified();
        for (const auto& [field, index] : printable) {
            const std::optional<QString> want = valueOf(form, field, index);
            if (want && !want->trimmed().isEmpty() && !flat.contains(want->simplified()))
                out << QStringLiteral("%1: %2 %3: expected \"%4\" in the print, found: %5")
                           .arg(where, form, nameOf(field, index), *want, excerpt(flat, field));
        }
        return out;
    }
    // Forms with records in a file that the user never chose (`program`:
    // the program's own records, allowed).
    QStringList formsNotChosen(const QString& where, const QStringList& inFile, const QStringList& program) const {
        QStringList out;
        for (const QString& f : inFile)
            if (!used(f) && !program.contains(f, Qt::CaseInsensitive))
                out << QStringLiteral("%1: %2 has records, but the user never chose it").arg(where, f);
        return out;
    }

private:
    QString normal(const QString& field, const QString& text) const {
        return m_normal ? m_normal(field, text) : text.trimmed();
    }
    static QString nameOf(const QString& field, const QString& index) {
        return index.isEmpty() ? field : QStringLiteral("%1(%2)").arg(field, index);
    }
    // Enough of a print's text to see what stood there instead.
    static QString excerpt(const QString& text, const QString&) {
        constexpr int kShown = 300;
        return text.size() > kShown ? u'"' + text.left(kShown) + QStringLiteral("…\"") : u'"' + text + u'"';
    }

    Normal m_normal;
    QSet<QString> m_common;
    std::map<QString, QString> m_values;   // by keyOf
    QStringList m_forms;
    std::map<int, Mark> m_marks;
    int m_lastMark = 0;
};

}  // namespace brindle::test
