#include "host/texttools/AddendumFile.h"

#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/Rtf.h"
#include "platform/core/Codec.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/ui/CommonDialogObject.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <memory>

namespace brindle {
namespace addendumfile {
namespace {

constexpr int kAddendumSaveFlags = 2054;   // ask before overwriting, no read-only box, folder must exist
const QString kAddendumCrLf = QStringLiteral("\r\n");

struct AddendumBlock {
    const char16_t* start;
    const char16_t* end;
    bool blanksWhenEmpty;   // the first three: 41 blanks; the single names: nothing
};

constexpr std::array<AddendumBlock, 7> kAddendumBlocks{{
    {u"BuyerStart", u"BuyerEnd", true},
    {u"SellerStart", u"SellerEnd", true},
    {u"LegalStart", u"LegalEnd", true},
    {u"Buyer1Start", u"Buyer1End", false},
    {u"Buyer2Start", u"Buyer2End", false},
    {u"Seller1Start", u"Seller1End", false},
    {u"Seller2Start", u"Seller2End", false},
}};

QString addendumValueText(const QString& value, bool blanksWhenEmpty) {
    if (value.isEmpty()) return blanksWhenEmpty ? QString(41, QLatin1Char(' ')) : QString();
    QString out;
    rtf::escapeInto(out, value, rtf::LineBreaks::AsLine);
    return out;
}

// Where the file name starts, after the last "/" or "\\".
qsizetype addendumNameStart(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

}  // namespace

std::optional<QString> fill(const QString& templateText, const Values& values, QString* missing) {
    struct Found {
        qsizetype from;
        qsizetype to;   // one past the end marker
        size_t block;
    };
    std::array<Found, 7> found{};
    auto fault = [missing](const char16_t* marker) -> std::optional<QString> {
        if (missing) *missing = QString::fromUtf16(marker);
        return std::nullopt;
    };
    for (size_t i = 0; i < kAddendumBlocks.size(); ++i) {
        const QString start = QString::fromUtf16(kAddendumBlocks[i].start);
        const QString end = QString::fromUtf16(kAddendumBlocks[i].end);
        const qsizetype from = templateText.indexOf(start);
        if (from < 0) return fault(kAddendumBlocks[i].start);
        const qsizetype endAt = templateText.indexOf(end);
        if (endAt < from + start.size()) return fault(kAddendumBlocks[i].end);
        found[i] = {from, endAt + end.size(), i};
    }
    // The buyers', sellers' and legal blocks stand in this order.
    for (size_t i = 1; i < 3; ++i)
        if (found[i].from < found[i - 1].to) return fault(kAddendumBlocks[i].start);
    std::array<Found, 7> ordered = found;
    std::sort(ordered.begin(), ordered.end(), [](const Found& a, const Found& b) { return a.from < b.from; });
    for (size_t i = 1; i < ordered.size(); ++i)
        if (ordered[i].from < ordered[i - 1].to) return fault(kAddendumBlocks[ordered[i].block].start);

    const std::array<const QString*, 7> blockValues{&values.buyerName, &values.sellerName, &values.legal,
                                                    &values.buyer1,    &values.buyer2,     &values.seller1,
                                                    &values.seller2};
    QString out;
    out.reserve(templateText.size() + 256);
    qsizetype at = 0;
    for (const Found& f : ordered) {
        out += QStringView(templateText).mid(at, f.from - at);
        out += addendumValueText(*blockValues[f.block], kAddendumBlocks[f.block].blanksWhenEmpty);
        at = f.to;
    }
    out += QStringView(templateText).mid(at);
    return out;
}

QString templatePath(const QString& progDir) {
    return files::findCaseInsensitive(progDir, QStringLiteral("addend.rtf"));
}

QString locate(const QString& recorded, const QString& transaction) {
    if (QFileInfo(recorded).isFile()) return recorded;
    return transaction.left(addendumNameStart(transaction)) + recorded.mid(addendumNameStart(recorded));
}

}  // namespace addendumfile

namespace {

// A transaction read from a file without the addendum's "filedata" records
// gets both, or the save would not store the link.
void ensureAddendumRecords(FormSubs& hub) {
    Collection& col = *hub.DataCol();
    for (const QString& name : {QStringLiteral("MRtf"), QStringLiteral("MoleFile")}) {
        auto item = std::make_shared<DataItem>();
        item->DataType = QStringLiteral("filedata");
        item->DataName = name;
        const QString key = EntryKey(*item);
        if (col.Contains(key)) continue;
        col.Add(CollItem(std::move(item)), key);
    }
}

// The user's chosen name passes: it ends with the extension (any case), has
// a file name before it, and that name is not "untitled" (unless the
// developer mode is on).
bool addendumNameAccepted(const QString& name, const QString& extension, bool backDoor) {
    if (!name.endsWith(extension, Qt::CaseInsensitive)) {
        MsgBox(QStringLiteral("Your Addendum File name must end with extension ") + extension +
                   QStringLiteral(" -- File NOT SAVED, please retry or cancel."),
               vbExclamation, QStringLiteral("File naming error"));
        return false;
    }
    const QString stem = name.left(name.size() - extension.size());
    if (stem.isEmpty() || stem.endsWith(QLatin1Char('\\')) || stem.endsWith(QLatin1Char('/'))) {
        MsgBox(QStringLiteral("An illegal file name was entered-- File NOT SAVED, please retry or cancel."),
               vbExclamation, QStringLiteral("File naming error"));
        return false;
    }
    const QString fileName = name.mid(addendumfile::addendumNameStart(name));
    if (!backDoor && fileName.section(QLatin1Char('.'), 0, 0).toUpper() == QLatin1String("UNTITLED")) {
        MsgBox(QStringLiteral("Unitled is not a valid user file name. File NOT SAVED, please retry or cancel."),
               vbOKOnly);
        return false;
    }
    return true;
}

}  // namespace

bool addendumfile::recordLink(FormSubs& hub, QWidget* form, const QString& path) {
    const QString oldFile = hub.MyAddendumFile();
    const QString oldOleSaved = hub.MyAddendumOleSaved();
    hub.setMyAddendumFile(path);
    hub.setMyAddendumOleSaved(QStringLiteral("False"));
    bool saved = false;
    try {
        ensureAddendumRecords(hub);
        hub.MySaveFromCol(form, saved);
    } catch (const VbError&) {
        hub.setMyAddendumFile(oldFile);
        hub.setMyAddendumOleSaved(oldOleSaved);
        throw;
    }
    if (!saved) {
        // The save said why; the transaction on disk still holds the old link.
        hub.setMyAddendumFile(oldFile);
        hub.setMyAddendumOleSaved(oldOleSaved);
    }
    return saved;
}

bool GenerateAddendumFile(FormSubs& hub, QWidget* form, const QString& base, const QString& extension,
                          const addendumfile::Values& values) {
    const QString oldFile = hub.MyAddendumFile();
    const QString oldOleSaved = hub.MyAddendumOleSaved();
    int step = 0;
    try {
        // The extension comes from a setting: it names a type, never a folder.
        step = 1;
        if (extension.contains(QLatin1Char('/')) || extension.contains(QLatin1Char('\\')))
            raiseVb(vberr::InvalidProcedureCall,
                    QStringLiteral("The addendum file type %1 is not a file name extension.").arg(extension));

        step = 2;
        const QString templateText = hub.FileToString(addendumfile::templatePath(hub.ProgDir()));

        step = 3;
        QString missing;
        const std::optional<QString> filled = addendumfile::fill(templateText, values, &missing);
        if (!filled)
            raiseVb(vberr::InvalidProcedureCall,
                    QStringLiteral("The addendum template lacks the marker %1.").arg(missing));
        const QString document = *filled + addendumfile::kAddendumCrLf;

        step = 4;
        QString path = base + extension;
        // Created only where nothing is, so a file made meanwhile is asked about.
        if (!files::createExclusive(path, cp1252::encodeForFile(document, path))) {
            step = 5;
            const int answer = MsgBox(
                QStringLiteral("An addendum file with the name: ") + path + QStringLiteral(" ALREADY EXISTS! ") +
                    addendumfile::kAddendumCrLf + addendumfile::kAddendumCrLf +
                    QStringLiteral("After clicking OK, you may regenerate an addendum template file (containing only "
                                   "basic information such as parties' names and legal description) under the same "
                                   "name or a different name you select. IF YOU CHOOSE TO USE THE SAME FILE, ANY "
                                   "CHANGES PREVIOUSLY MADE TO THIS FILE WITH YOUR WORD PROCESSOR WILL BE LOST."),
                vbExclamation | vbOKCancel, QStringLiteral("An Addendum File Already Exists"));
            if (answer == vbCancel) return false;

            step = 6;
            CommonDialogObject* dialog = hub.commonDialog();
            for (;;) {
                dialog->setInitDir(hub.FileDialogFolder());
                dialog->setDefaultExt(extension);
                dialog->setFileName(path);
                dialog->setDialogTitle(QStringLiteral("ADDENDUM FILE Save As"));
                dialog->setCancelError(true);
                dialog->setFlags(addendumfile::kAddendumSaveFlags);
                dialog->setFilter(QStringLiteral("Addendum (*") + extension + QStringLiteral(")|*") + extension);
                try {
                    dialog->ShowSave();
                } catch (const VbError& e) {
                    if (e.number() == vberr::CancelSelected) return false;
                    throw;
                }
                const QString chosen = dialog->FileName();
                if (!addendumNameAccepted(chosen, extension, hub.MyBackDoor())) continue;
                path = chosen;
                files::writeTextAtomic(path, document);
                break;
            }
        }

        return addendumfile::recordLink(hub, form, path);
    } catch (const VbError& e) {
        hub.setMyAddendumFile(oldFile);
        hub.setMyAddendumOleSaved(oldOleSaved);
        MsgBox(QStringLiteral("The program was unable to process your custom addendum. ") + addendumfile::kAddendumCrLf +
                   QStringLiteral("Your addendum file may be in use or may have been deleted or renamed outside of "
                                  "this program. ") +
                   e.description() + QStringLiteral(" Error Number: ") + QString::number(e.number()) +
                   QStringLiteral(" Line: ") + QString::number(step),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

}  // namespace brindle
