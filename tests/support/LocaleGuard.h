#pragma once
// Runs a test under a given default QLocale and, where the system has it,
// the matching C numeric locale, and puts both back afterwards. Amounts must
// read and show the same under every locale.
#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

namespace brindle::test {

struct LocaleCase {
    const char* name;       // QLocale name, e.g. "de_DE"
    const char* cNumeric;   // C locale to try for LC_NUMERIC
};

inline constexpr LocaleCase kLocales[] = {
    {"en_US", "en_US.UTF-8"},
    {"de_DE", "de_DE.UTF-8"},
};

class LocaleGuard {
public:
    explicit LocaleGuard(const LocaleCase& c) : m_saved(QLocale()) {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        m_savedC = current ? current : "C";
        QLocale::setDefault(QLocale(QString::fromLatin1(c.name)));
        // Not every machine has the C locale installed; the QLocale half
        // still runs.
        std::setlocale(LC_NUMERIC, c.cNumeric);
    }
    ~LocaleGuard() {
        QLocale::setDefault(m_saved);
        std::setlocale(LC_NUMERIC, m_savedC.c_str());
    }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale m_saved;
    std::string m_savedC;
};

}  // namespace brindle::test
