/*
 * Turns the SVG page pictures of the active picture-fill form into a strike-out line file named
 * after the form. For each page GenLNSfile finds the picture, lists its text positions and font
 * heights as text records, writes that listing to a settings file and has the line reader add the
 * result to the hub's line collection. Only after the last page is the whole collection saved, so
 * a page that fails leaves the existing line file untouched. The strikeout functions keep no state
 * between calls; what the pages share is the collection behind XOLines(). Line files are also
 * parsed back here, in the same mark-separated format that the save writes.
 */
#include "host/commands/StrikeOutLines.h"

#include "host/hub/Folders.h"
#include "host/hub/FormSubs.h"
#include "host/commands/WmfLines.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace brindle {
namespace strikeout {
namespace {

constexpr double kDefaultFontSize = 16;   // SVG's initial font size

// The leading number of an SVG length or coordinate list ("12px", "10 20").
std::optional<double> leadingNumber(QStringView text) {
    // Anchored at the start, so only the first number counts and whatever follows is ignored, a
    // unit included: "12px" gives 12 and "10 20" gives 10. Text that begins with no number, such
    // as "large" or an empty attribute, gives nullopt, which callers take as not given.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?))"));
    const auto m = number.match(text.toString());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toDouble();
}

// Folds an SVG transform list into one matrix. QTransform maps row vectors, so in a product the
// left factor applies first. For "translate(10 20) scale(2)" the point (1,1) is scaled to (2,2),
// then moved to (12,22). An empty text, an unknown kind or a matrix without exactly six numbers
// contributes the identity.
QTransform parseTransform(const QString& text) {
    static const QRegularExpression item(QStringLiteral(R"(([A-Za-z]+)\s*\(([^)]*)\))"));
    static const QRegularExpression separators(QStringLiteral(R"([\s,]+)"));
    QTransform total;
    for (auto it = item.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1);
        std::vector<double> a;
        for (const QString& s : m.captured(2).split(separators, Qt::SkipEmptyParts)) a.push_back(s.toDouble());
        const auto arg = [&a](size_t i, double fallback) { return i < a.size() ? a[i] : fallback; };
        QTransform t;
        if (kind == u"translate") {
            t = QTransform::fromTranslate(arg(0, 0), arg(1, 0));
        } else if (kind == u"scale") {
            // A single factor serves both axes: scale(2) equals scale(2,2).
            t = QTransform::fromScale(arg(0, 1), arg(1, arg(0, 1)));
        } else if (kind == u"rotate") {
            const double cx = arg(1, 0), cy = arg(2, 0);
            // Moves the centre to the origin, turns, and moves it back; without a centre both
            // shifts are by zero.
            t = QTransform::fromTranslate(-cx, -cy) * QTransform().rotate(arg(0, 0)) * QTransform::fromTranslate(cx, cy);
        } else if (kind == u"matrix" && a.size() == 6) {
            t = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        } else if (kind == u"skewX") {
            // The tangent goes into m21, which adds a share of y to x; skewY puts it into m12 to
            // add a share of x to y.
            t = QTransform(1, 0, std::tan(arg(0, 0) * std::numbers::pi / 180), 1, 0, 0);
        } else if (kind == u"skewY") {
            t = QTransform(1, std::tan(arg(0, 0) * std::numbers::pi / 180), 0, 1, 0, 0);
        }
        // In a list the item written last applies first.
        total = t * total;
    }
    return total;
}

// Returns nullopt when the element sets no numeric size; the caller then keeps the size inherited
// from the parent.
std::optional<double> fontSizeOf(const QXmlStreamAttributes& attrs) {
    // A style declaration wins over the presentation attribute.
    static const QRegularExpression inStyle(QStringLiteral(R"((?:^|;)\s*font-size\s*:\s*([^;]+))"));
    const auto m = inStyle.match(attrs.value(QLatin1String("style")).toString());
    if (m.hasMatch()) {
        // A style size without a leading number, such as "large", falls through to the attribute.
        if (const auto v = leadingNumber(m.captured(1))) return v;
    }
    if (attrs.hasAttribute(QLatin1String("font-size"))) return leadingNumber(attrs.value(QLatin1String("font-size")));
    return std::nullopt;
}

// State of one open element. A child starts as a copy of its parent's frame, so whatever it
// changes ends with its own end tag.
struct Frame {
    // Maps the element's own coordinates to the picture's, all ancestors included.
    QTransform transform;
    double fontSize = kDefaultFontSize;
    double x = 0;
    double y = 0;
    bool textElement = false;   // <text> or <tspan>
    bool listed = false;        // its text has a record already
};

}  // namespace

QString listingOfSvg(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    std::vector<Frame> stack;
    QString listing;
    // Empty until the first text record, so that one always gets a font record before it.
    std::optional<long long> lastHeight;
    bool sawRoot = false;

    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (!sawRoot) {
                // Leaves sawRoot false, which raises the error after the loop.
                if (name != u"svg") break;
                sawRoot = true;
            }
            const QXmlStreamAttributes attrs = xml.attributes();
            Frame f = stack.empty() ? Frame{} : stack.back();
            // The flag belongs to one element: a tspan inside an already listed text still gets
            // its own record.
            f.listed = false;
            // The element's own transform stands on the left, so it applies before those of its
            // ancestors.
            f.transform = parseTransform(attrs.value(QLatin1String("transform")).toString()) * f.transform;
            if (const auto size = fontSizeOf(attrs)) f.fontSize = *size;
            f.textElement = name == u"text" || name == u"tspan";
            if (f.textElement) {
                const bool own = name == u"text";   // a text starts at 0; a tspan goes on where it stands
                if (const auto x = leadingNumber(attrs.value(QLatin1String("x"))))
                    f.x = *x;
                else if (own)
                    f.x = 0;
                if (const auto y = leadingNumber(attrs.value(QLatin1String("y"))))
                    f.y = *y;
                else if (own)
                    f.y = 0;
            }
            stack.push_back(f);
        } else if (xml.isEndElement()) {
            // Back to the parent's frame: text after a closed tspan belongs to the parent again,
            // with the parent's position and listed flag.
            if (!stack.empty()) stack.pop_back();
        } else if (xml.isCharacters() && !xml.isWhitespace() && !stack.empty()) {
            Frame& f = stack.back();
            // The parser may deliver an element's text in several pieces, split by child elements
            // for instance; only the first piece that is not blank makes a record.
            if (!f.textElement || f.listed || xml.text().trimmed().isEmpty()) continue;
            f.listed = true;
            const QTransform& t = f.transform;
            const QPointF at = t.map(QPointF(f.x, f.y));
            // The hypotenuse is the length a vertical unit has after the transform. Rotation
            // leaves it at 1, while scale(2) turns a font size of 12 into 24.
            const long long height = std::llround(f.fontSize * std::hypot(t.m21(), t.m22()));
            if (!lastHeight || *lastHeight != height) {
                listing += QStringLiteral("CREATEFONTINDIRECT") + kCrLf + QStringLiteral("-%1 0").arg(height) + kCrLf;
                lastHeight = height;
            }
            // The record takes y before x.
            listing += QStringLiteral("EXTTEXTOUT") + kCrLf +
                       QStringLiteral("%1 %2").arg(std::llround(at.y())).arg(std::llround(at.x())) + kCrLf;
        }
    }
    // Checked after the loop, so a drawing that breaks off halfway yields an error and not a
    // partial listing.
    if (xml.hasError() || !sawRoot) raiseVb(vberr::PathFileAccess, QStringLiteral("The picture is no SVG drawing"));
    return listing;
}

QString findPagePicture(const QString& folder, const QString& baseName) {
    QString other;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0 || name.left(dot).compare(baseName, Qt::CaseInsensitive) != 0) continue;
        if (name.mid(dot + 1).compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(name);
        // Only remembered, since an svg may still follow in name order: "X0.bmp" sorts before
        // "X0.svg".
        if (other.isEmpty()) other = QDir(folder).filePath(name);
    }
    return other;
}

QString lineFileText(const Collection& xoLines) {
    const QChar mark(0x00A4);   // ¤
    QString text;
    for (const Collection::Entry& e : xoLines) {
        const auto line = newLineOf(e.item);
        // Entries that are no NewLine are left out of the file.
        if (!line) continue;
        text += lineYText(line->CurrentY) + mark + QString::number(line->PageNumber) + mark +
                QString::number(line->FontSize) + kCrLf;
    }
    return text;
}

LineFileRead readLineFile(const QString& text, Collection& xoLines) {
    const QChar mark(0x00A4);   // ¤
    LineFileRead result;
    // Splitting at LF and then dropping a trailing CR accepts both kinds of line end.
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        // A blank line (the end of the file among them) holds no record.
        if (line.trimmed().isEmpty()) continue;
        try {
            // The step is set before each field is tried, so the catch below reports the field
            // that failed. A line without a second mark therefore fails with step 22.
            result.step = 20;
            const qsizetype first = line.indexOf(mark);
            if (first < 0) raiseVb(vberr::InvalidProcedureCall);
            result.step = 22;
            const qsizetype second = line.indexOf(mark, first + 1);
            if (second < 0) raiseVb(vberr::InvalidProcedureCall);
            auto nl = std::make_shared<NewLine>();
            nl->CurrentY = line.left(first);
            nl->PageNumber = static_cast<qint16>(vb::CInt(line.mid(first + 1, second - first - 1)));
            result.step = 822;
            nl->FontSize = static_cast<qint16>(vb::CInt(line.mid(second + 1)));
            // Added only once all three fields are read, so a failing line leaves no half-filled
            // record.
            xoLines.Add(CollItem(nl));
        } catch (const VbError& e) {
            result.failed = true;
            result.number = e.number();
            result.description = e.description();
            return result;
        }
    }
    result.step = 0;
    return result;
}

void removeOtherSpellings(const QString& path) {
    const QFileInfo target(path);
    const QDir dir = target.dir();
    for (const QString& name : dir.entryList(QDir::Files)) {
        // The exact spelling is skipped, as that is the file to keep.
        if (name != target.fileName() && name.compare(target.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(name));
    }
}

}  // namespace strikeout

namespace {

// The page containers of a picture-fill form: the elements of El1.
int pageCount(const QWidget* form) {
    int pages = 0;
    for (const QWidget* control : vbctl::formControls(form))
        if (control->objectName().compare(QLatin1String("El1"), Qt::CaseInsensitive) == 0) ++pages;
    // Without pages the run stops here, before an empty line file could replace a good one.
    if (pages == 0) raiseVb(vberr::NoSuchMember);
    return pages;
}

}  // namespace

void FormSubs::GenLNSfile() {
    if (IsExe()) return;   // a developer tool only
    bool found = false;
    int step = 1;
    try {
        setXOLines(nullptr);
        QWidget* form = pubActiveForm();
        if (!form) raiseVb(vberr::ObjectRequired);
        const QString formName = vbctl::formName(form);
        step = 2;
        const int pages = pageCount(form);
        int done = 0;
        // Picture names count from 0 and page numbers from 1: with two pages, a form "Abc" reads
        // Abc0 and Abc1 and records pages 1 and 2.
        for (int n = 0; n < pages; ++n) {
            step = 3;
            // Reset for each page, so the error message tells whether the failing page's listing
            // had been written.
            found = false;
            // The page picture is read here, in full, before anything is
            // written: a missing or unreadable picture stops the run.
            const QString picture = strikeout::findPagePicture(ProgDir(), formName + QString::number(n));
            QString listing;
            try {
                if (picture.isEmpty()) raiseVb(vberr::FileNotFound);
                listing = strikeout::listingOfSvg(files::readAll(picture));
            } catch (const VbError&) {
                // A missing picture, an unreadable one and one that is no SVG all end in the same
                // error at step 4.
                step = 4;
                raiseVb(vberr::FileNotFound, QStringLiteral("WMFLINES.TXT NOT FOUND"));
            }
            step = 5;
            const QString listingPath = modSettings::SettingsFilePath(QStringLiteral("wmflines.txt"));
            if (listingPath.isEmpty()) raiseVb(vberr::PathNotFound);
            files::writeTextAtomic(listingPath, listing);
            found = true;
            // Into this hub's lines, read from the listing just written.
            QuillonMod::ReadWmfLinesFrom(listingPath, QuillonMod::WmfScaleOfForm(form), static_cast<qint16>(n + 1),
                                         *XOLines());
            QFile::remove(listingPath);
            ++done;
        }
        step = 6;
        // SaveXoLines shows its own error box and returns false instead of throwing, so the
        // closing message still appears.
        const bool written = SaveXoLines(DirPath(ProgDir()) + formName + QStringLiteral(".lns"));
        step = 7;
        // A page that fails leaves the loop by an exception, so done equals pages here and the
        // save result decides the wording.
        MsgBox((done == pages && written ? QStringLiteral("LNS Completed ") : QStringLiteral("LNS ***NOT*** Completed")) +
                   vb::Str(done),
               vbOKOnly);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Error [GenLNSFile]: Found = ") +
                   (found ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" .") + QStringLiteral("\r\n") +
                   errorTail(f.description, f.number, step),
               vbExclamation, QStringLiteral("Error"));
    }
}

bool FormSubs::SaveXoLines(const QString& MyPath) {
    try {
        const QString path = files::fromWindowsPath(MyPath);
        files::writeTextAtomic(path, strikeout::lineFileText(*XOLines()));
        // Runs only after the new file is in place: if the write throws, the old spellings
        // survive.
        strikeout::removeOtherSpellings(path);
        return true;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("There was a system error [Save XO Lines] saving your file. Try again or try a different "
                              "file. If that does not work then please reinstall this software.\r\n") +
                   errorTailNoLine(f.description, f.number),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

// The strike-out dialog needs nothing prepared; there is nothing to keep.
void FormSubs::CreateStrike() {}

}  // namespace brindle
