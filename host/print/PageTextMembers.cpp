// Page-text files: one binary record per file (host/data/BackgroundText.h),
// the text scrambled with the page texts' key or stored as it is.
#include "host/data/BackgroundText.h"
#include "host/hub/FormSubs.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

namespace brindle {
namespace {

// Moves page text between a box's Text property and one-record files, and unpacks single records
// from a combined file held in memory. Saving reads the box, scrambles the text if asked, encodes
// it and writes it atomically; loading goes the same way back through firstRecordOf. The combined
// file is kept as its bytes and a read position on the hub, so OpenCombinedPrintFile has to
// succeed before MakeAPrintFile, and each successful MakeAPrintFile moves on by one record.
// Failures end in a message box, except in LoadUnscrambled, whose caller receives them.
QString pageFilePath(const QString& fileName) { return files::resolveCaseInsensitive(files::fromWindowsPath(fileName)); }

// To be called from within a catch block: currentVbFailure takes no argument and describes the
// failure being handled.
void reportPageFileFailure(const char* tag) {
    const VbFailure f = currentVbFailure();
    MsgBox(QStringLiteral("System Error [") + QLatin1String(tag) + QStringLiteral("]. \r\nError : ") + f.description +
               QStringLiteral(" Error Number:  ") + QString::number(f.number),
           vbCritical | vbOKOnly, QStringLiteral("Error"));
}

// The box is reached by property name, so an object of another class will do if it answers to
// Text.
QString pageBoxText(QObject* box) {
    if (!box) raiseVb(vberr::ObjectNotSet);
    return getRequired(box, u"Text").toString();
}

void setPageBoxText(QObject* box, const QString& text) {
    if (!box) raiseVb(vberr::ObjectNotSet);
    letRequired(box, u"Text", text);
}

// Yields the text as stored, still scrambled if it was saved that way; loadPageText is the caller
// that unscrambles it.
QString firstRecordOf(const QString& fileName) { return bgtext::decodeFirstRecord(files::readAll(pageFilePath(fileName))); }

// Sets the box's text to the file's page text, restored; false after the
// message tagged `tag`, the box's text as it was.
bool loadPageText(QObject* box, const QString& fileName, const char* tag) {
    try {
        // Reading, decoding and unscrambling all finish before the box is touched, so a failure in
        // them leaves the old text standing.
        setPageBoxText(box, bgtext::unscramble(firstRecordOf(fileName), bgtext::pageTextKey()));
        return true;
    } catch (...) {
        reportPageFileFailure(tag);
        return false;
    }
}

}  // namespace

bool FormSubs::SaveRtfToBin(QObject* MyRtf, const QString& MyFileName) {
    try {
        // Box and scrambling come before the write, so a failure in either leaves an existing file
        // alone.
        const QString stored = bgtext::scrambleExact(pageBoxText(MyRtf), bgtext::pageTextKey());
        files::writeAllAtomic(pageFilePath(MyFileName), bgtext::encodeRecord(stored));
        return true;
    } catch (...) {
        reportPageFileFailure("SaveRtfToBin");
        return false;
    }
}

// Text saved here is read back with LoadUnscrambled; LoadRtfFromBin would run unscramble over
// plain text.
bool FormSubs::SaveUnScrambled(QObject* MyRtf, const QString& MyFileName) {
    try {
        files::writeAllAtomic(pageFilePath(MyFileName), bgtext::encodeRecord(pageBoxText(MyRtf)));
        return true;
    } catch (...) {
        reportPageFileFailure("SaveUn");
        return false;
    }
}

bool FormSubs::LoadRtfFromBin(QObject* MyRtf, const QString& MyFileName) {
    return loadPageText(MyRtf, MyFileName, "LoadRtffromBin");
}

bool FormSubs::LoadRtfFromCombinedBin(QObject* MyRtf, const QString& MyFileName) {
    return loadPageText(MyRtf, MyFileName, "LoadRtf");
}

void FormSubs::LoadUnscrambled(QObject* MyRtf, const QString& MyFileName) { setPageBoxText(MyRtf, firstRecordOf(MyFileName)); }

QString FormSubs::LoadScrambled(const QString& MyFileName) {
    try {
        return firstRecordOf(MyFileName);
    } catch (...) {
        MsgBox(QStringLiteral("An error occurred opening the <<pre-printed>> LS text file, please reinstall this program."),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
        return {};
    }
}

bool FormSubs::OpenCombinedPrintFile(const QString& MyFileName) {
    try {
        // The position is set after the read has succeeded. On failure the catch block closes
        // instead, which also drops a combined file opened earlier.
        m_combinedPrintFile = files::readAll(pageFilePath(MyFileName));
        m_combinedPrintFileAt = 0;
        return true;
    } catch (...) {
        CloseCombinedPrintFile();
        MsgBox(QStringLiteral("An error occurred opening the <<printer>> text files, please reinstall this program."),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
        return false;
    }
}

void FormSubs::CloseCombinedPrintFile() {
    m_combinedPrintFile.clear();
    // -1 means that no file is open, which MakeAPrintFile tests for; 0 is a valid position, that
    // of the first record.
    m_combinedPrintFileAt = -1;
}

void FormSubs::MakeAPrintFile(const QString& MyFileName) {
    try {
        // "File #1": the combined file the caller opened.
        if (m_combinedPrintFileAt < 0) raiseVb(52, QStringLiteral("Bad file name or number"));
        // Works on a copy of the position and stores it back after the write, so that a failed
        // decode or write leaves the same record next in line.
        qsizetype at = m_combinedPrintFileAt;
        const QString text = bgtext::decodeRecordAt(m_combinedPrintFile, at);
        files::writeAllAtomic(pageFilePath(MyFileName), bgtext::encodeRecord(text, bgtext::MarkerSplit));
        m_combinedPrintFileAt = at;
    } catch (...) {
        MsgBox(QStringLiteral("An error occurred opening the <<printer>> text files, please reinstall this program."),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
    }
}

}  // namespace brindle
