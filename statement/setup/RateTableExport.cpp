#include "statement/setup/RateTableExport.h"

#include "host/hub/HostContract.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/clsTaxRates.h"

#include <QDir>
#include <QStringBuilder>
#include <QStringList>

namespace brindle::ledra {

namespace {

const QString kTwelveBreaks = QStringLiteral("<br>").repeated(12);

// One side of a line's record as a table row takes it.
using RateSide = QString (clsTaxRates::*)() const;

}  // namespace

QString RateTablePage(const std::vector<std::shared_ptr<clsTaxRates>>& records) {
    QStringList states;
    for (const auto& r : records)
        if (!states.contains(r->State())) states << r->State();

    QStringList out;
    out << QStringLiteral("<html><head><LINK REL=StyleSheet HREF='taxes.css' TYPE='text/css'></style></head><body>")
        << QStringLiteral("<a name='top'></a>");
    for (const QString& state : states)
        out << QStringLiteral("<a href='#") % state % QStringLiteral("'>") % state % QStringLiteral("</a>")
            << QStringLiteral("<br>");
    out << kTwelveBreaks;

    const clsTaxRates blank;
    struct Row {
        const char* heading;
        RateSide deed;
        RateSide mortgage;
    };
    const Row rows[] = {
        {"Rate Per Unit", &clsTaxRates::DeedRate, &clsTaxRates::MortgageRate},
        {"Unit Amount", &clsTaxRates::DeedUnit, &clsTaxRates::MortgageUnit},
        {"Tier Level", &clsTaxRates::DeedTier1Level, &clsTaxRates::MortgageTier1Level},
        {"Tier rate", &clsTaxRates::DeedTier2Rate, &clsTaxRates::MortgageTier2Rate},
        {"Maximum", &clsTaxRates::DeedMaximum, &clsTaxRates::MortgageMaximum},
    };
    for (qsizetype s = 0; s < states.size(); ++s) {
        const QString& state = states.at(s);
        out << QStringLiteral("<a name='") % state % QStringLiteral("'>") % state % QStringLiteral("</a>")
            << QStringLiteral("<br>") << QStringLiteral("<table border='1' class='sofT'>") << QStringLiteral("<tr>")
            << QStringLiteral("<th rowspan='2' width='150px'>&nbsp;</th>");
        const clsTaxRates* lines[4] = {};
        for (int i = 0; i < 4; ++i) {
            const QString line = QString::number(kFirstStampLine + i);
            out << QStringLiteral("<th colspan='2' width='130px' class='center'>Line ") % line %
                       QStringLiteral("</th>");
            lines[i] = &blank;
            for (const auto& r : records) {
                if (r->LineNumber() == line && r->State() == state) {
                    lines[i] = r.get();
                    break;
                }
            }
        }
        out << QStringLiteral("</tr>") << QStringLiteral("<tr>");
        for (int i = 0; i < 4; ++i)
            out << QStringLiteral("<th width='75px' class='center'>Deed</th>")
                << QStringLiteral("<th width='75px' class='center'>Mortgage</th>");
        out << QStringLiteral("</tr>");
        for (const Row& row : rows) {
            out << QStringLiteral("<tr>")
                << QStringLiteral("<th class='left'>") % QLatin1String(row.heading) % QStringLiteral("</th>");
            for (const clsTaxRates* record : lines)
                for (RateSide side : {row.deed, row.mortgage})
                    out << QStringLiteral("<td class='tax'>") % (record->*side)() % QStringLiteral("&nbsp;</td>");
            out << QStringLiteral("</tr>");
        }
        out << QStringLiteral("<tr>") << QStringLiteral("<th class='left'>Description</th>");
        for (const clsTaxRates* record : lines)
            out << QStringLiteral("<td colspan='2' class='left'>") % record->LineDescription() %
                       QStringLiteral("&nbsp;</td>");
        out << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("[ <a href='#top'>Top</a> ]");
        if (s + 1 < states.size()) out << kTwelveBreaks;
    }
    out << QStringLiteral("</body>");
    return out.join(kCrLf) + kCrLf;
}

QByteArray RateTablePageBytes(const QString& page) {
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : page) {
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

bool ExportRateTable(StampRateSets& sets) {
    sets.LoadStandardRates(StampRateSets::standardRatesPath());
    if (!sets.HasStandardRates()) {
        ledra::MsgBox(QStringLiteral("There are no standard stamp-tax rates to export."), vbExclamation,
               QStringLiteral("Web"));
        return false;
    }
    const QString path = QDir(host().ProgDir()).filePath(QString::fromLatin1(kRateTablePage));
    try {
        files::writeAllAtomic(path, RateTablePageBytes(RateTablePage(sets.StandardRates())));
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(path % QStringLiteral(" could not be written: ") % f.description, vbExclamation, QStringLiteral("Web"));
        return false;
    }
    return true;
}

}  // namespace brindle::ledra
