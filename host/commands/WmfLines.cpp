#include "host/commands/WmfLines.h"

#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace brindle::QuillonMod {
namespace {

constexpr double kHundredthsMmPerPoint = 35.2778;

// The value of a record: the first blank-separated word of the line after
// it, trimmed, without a leading "-". nullopt when the trimmed line holds no
// blank, which the listing never writes for a sound record.
std::optional<double> recordValue(const QString& valueLine) {
    const QString trimmed = valueLine.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0) return std::nullopt;
    QString word = trimmed.left(blank).trimmed();
    if (word.startsWith(u'-')) word.remove(0, 1);
    return vb::Val(word);
}

bool startsWithRecord(const QString& line, QStringView record) {
    return line.startsWith(record, Qt::CaseInsensitive);
}

}  // namespace

WmfScale WmfScaleOfForm(QObject* form) {
    FormSubs& hub = MyFormSubs();
    if (hub.UseDevPrint(form)) return WmfScale::DevPrint;
    if (hub.UseListViewWMF(form)) return WmfScale::ListView;
    return WmfScale::Standard;
}

void ReadWmfLinesFrom(const QString& listingPath, WmfScale scale, qint16 PageNumber, Collection& XOLines) {
    int step = 1;
    try {
        const QString text = cp1252::decode(files::readAll(listingPath));
        QStringList lines = text.split(u'\n');
        for (QString& l : lines)
            if (l.endsWith(u'\r')) l.chop(1);
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

        QString fontSize;   // empty until the first font record
        Collection found;   // this page's lines, keyed by position
        std::vector<std::shared_ptr<NewLine>> inOrder;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const bool font = startsWithRecord(line, u"CREATEFONTINDIRECT");
            const bool text = !font && startsWithRecord(line, u"EXTTEXTOUT");
            if (!font && !text) continue;
            step = font ? 2 : 3;
            if (i + 1 >= lines.size()) raiseVb(62);   // the record has no value line
            const QString valueLine = lines[++i];
            const std::optional<double> value = recordValue(valueLine);
            if (!value) {
                MsgBox(QStringLiteral("ERROR GLFW"), vbOKOnly);
                return;
            }
            if (font) {
                fontSize = QString::number(vb::CLng(*value / kHundredthsMmPerPoint));
                continue;
            }
            step = 4;
            const int size = vb::CInt(fontSize);   // 13 before any font record
            double y = 0;
            switch (scale) {
            case WmfScale::DevPrint: y = *value * 15360.0 / 27093.0 - size * 20 * 0.85; break;
            case WmfScale::ListView: y = *value * 15360.0 / 27938.0 - size * 20 * 0.8; break;
            case WmfScale::Standard: y = *value * 15360.0 / 27938.0 - size * 20 * 0.85; break;
            }
            auto nl = std::make_shared<NewLine>();
            nl->CurrentY = QString::number(vb::CLng(y));
            nl->FontSize = static_cast<qint16>(size);
            nl->PageNumber = PageNumber;
            const QString position = nl->CurrentY.toString();
            if (found.Contains(position)) continue;   // one line per position
            found.Add(CollItem(nl), position);
            inOrder.push_back(nl);
        }

        // Top of the page first; a line level with or below every line so
        // far goes to the end, so equal positions keep their listing order.
        step = 5;
        std::vector<std::shared_ptr<NewLine>> sorted;
        for (const auto& nl : inOrder) {
            const double y = vb::Val(nl->CurrentY.toString());
            auto at = sorted.begin();
            while (at != sorted.end() && vb::Val((*at)->CurrentY.toString()) <= y) ++at;
            sorted.insert(at, nl);
        }
        step = 6;
        for (const auto& nl : sorted) XOLines.Add(CollItem(nl));
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("error GFLW ") + e.description() + QStringLiteral(" Error Number: ") +
                   QString::number(e.number()) + QStringLiteral(" Line") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
    }
}

void ReadWmfLines(qint16& PageNumber) {
    FormSubs& hub = MyFormSubs();
    const QString folder = modSettings::SettingsFolder();
    const QString path = folder.isEmpty() ? QString() : files::findCaseInsensitive(folder, QStringLiteral("wmflines.txt"));
    ReadWmfLinesFrom(path, WmfScaleOfForm(hub.pubActiveForm()), PageNumber, *hub.XOLines());
}

}  // namespace brindle::QuillonMod
