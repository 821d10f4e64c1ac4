#pragma once
// Golden files of printed pages: a document's dump (printdoc::dumpDocument,
// lengths to 0.1 twip) compared as text, and its pages as pictures, read
// from the PDF through poppler's pdftoppm at 100 dpi in grey.
//
// A picture passes when it has the golden's size and at most 0.1 % of its
// pixels differ by more than 32 grey levels. A failure writes the actual
// dump or picture, and for pictures an image of the differing pixels, to
// the test's own folder in the build folder's test-output/ for review.
// With BRINDLE_UPDATE_GOLDEN=1 in the environment the fixtures are
// rewritten from the actual output instead (review them before committing).
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

namespace brindle::test {

// Pixels further apart than this many grey levels count as different.
inline constexpr int kGoldenGreyTolerance = 32;
// The share of pixels that may differ.
inline constexpr double kGoldenPixelShare = 0.001;

inline bool updatingGoldens() { return qgetenv("BRINDLE_UPDATE_GOLDEN") == "1"; }

// The folder of the build's test-output/ that the running test writes to,
// made when missing: one of its own, named after the program and the test.
// ctest runs a program's shards and the other programs side by side, all
// with the one build folder; a file a test writes there and reads back
// (a PDF handed to pdftotext, say) must never be one that another test,
// running at that moment, writes under the same name. Outside a test it
// is test-output/ itself.
inline QString testOutputDir() {
    QString dir = QDir(buildOutDir() + QStringLiteral("/..")).absoluteFilePath(QStringLiteral("test-output"));
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        QString own = QString::fromLocal8Bit(program_invocation_short_name) + u'.' +
                      QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
        // Parameterised names hold slashes.
        own.replace(u'/', u'_');
        dir += u'/' + own;
    }
    QDir().mkpath(dir);
    return dir;
}

// Page `page` (from 1) of a PDF as pdftoppm draws it at 100 dpi in grey; a
// null image (after a test failure) when it cannot.
inline QImage pdfPageImage(const QString& pdf, int page) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                          QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                                          prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull()) ADD_FAILURE() << "pdftoppm gave no page " << page << " of " << pdf.toStdString();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// How two pictures of a page differ.
struct ImageDifference {
    bool sameSize = false;
    qint64 differing = 0;  // pixels beyond the grey tolerance
    qint64 total = 0;
    QImage marks;          // the differing pixels black on white (same size only)
    bool passes() const { return sameSize && differing <= static_cast<qint64>(total * kGoldenPixelShare); }
};

inline ImageDifference compareImages(const QImage& expectedImage, const QImage& actualImage) {
    ImageDifference d;
    const QImage expected = expectedImage.convertToFormat(QImage::Format_Grayscale8);
    const QImage actual = actualImage.convertToFormat(QImage::Format_Grayscale8);
    d.sameSize = !expected.isNull() && expected.size() == actual.size();
    if (!d.sameSize) return d;
    d.total = static_cast<qint64>(expected.width()) * expected.height();
    d.marks = QImage(expected.size(), QImage::Format_Grayscale8);
    d.marks.fill(255);
    for (int y = 0; y < expected.height(); ++y) {
        const uchar* e = expected.constScanLine(y);
        const uchar* a = actual.constScanLine(y);
        uchar* m = d.marks.scanLine(y);
        for (int x = 0; x < expected.width(); ++x) {
            if (std::abs(int(e[x]) - int(a[x])) > kGoldenGreyTolerance) {
                ++d.differing;
                m[x] = 0;
            }
        }
    }
    return d;
}

inline QString readGoldenText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline void writeGoldenBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The dump matches the golden text file `golden` (a path under the fixtures).
inline void expectGoldenDump(const QString& golden, const QString& actual) {
    if (updatingGoldens()) {
        writeGoldenBytes(golden, actual.toUtf8());
        return;
    }
    const QString expected = readGoldenText(golden);
    if (expected == actual) return;
    const QString out = testOutputDir() + QLatin1Char('/') + QFileInfo(golden).fileName();
    writeGoldenBytes(out, actual.toUtf8());
    const QStringList e = expected.split(QLatin1Char('\n')), a = actual.split(QLatin1Char('\n'));
    qsizetype line = 0;
    while (line < e.size() && line < a.size() && e[line] == a[line]) ++line;
    ADD_FAILURE() << "dump differs from " << golden.toStdString() << " at line " << line + 1 << ":\n  golden: "
                  << (line < e.size() ? e[line].toStdString() : std::string("<end>"))
                  << "\n  actual: " << (line < a.size() ? a[line].toStdString() : std::string("<end>"))
                  << "\nactual written to " << out.toStdString();
}

// The picture matches the golden PNG `golden`.
inline void expectGoldenImage(const QString& golden, const QImage& actual) {
    ASSERT_FALSE(actual.isNull());
    if (updatingGoldens()) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        ASSERT_TRUE(actual.save(golden, "PNG")) << golden.toStdString();
        return;
    }
    const ImageDifference d = compareImages(QImage(golden), actual);
    if (d.passes()) return;
    const QString base = testOutputDir() + QLatin1Char('/') + QFileInfo(golden).completeBaseName();
    actual.save(base + QStringLiteral(".actual.png"), "PNG");
    if (!d.marks.isNull()) d.marks.save(base + QStringLiteral(".diff.png"), "PNG");
    if (!d.sameSize)
        ADD_FAILURE() << "picture size differs from " << golden.toStdString() << " (actual " << actual.width() << "x"
                      << actual.height() << "); actual written to " << base.toStdString() << ".actual.png";
    else
        ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << golden.toStdString()
                      << "; actual and differences written to " << base.toStdString() << ".actual.png / .diff.png";
}

}  // namespace brindle::test
