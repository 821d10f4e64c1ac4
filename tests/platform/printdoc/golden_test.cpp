// The golden comparer of printed pages: dumps compared as text, pictures
// through pdftoppm with a grey and pixel-share tolerance, failures written
// to test-output/, and BRINDLE_UPDATE_GOLDEN=1 rewriting the fixtures.
#include "support/GoldenFiles.h"

#include "platform/printdoc/DisplayDump.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>

namespace brindle::test {
namespace {

// A letter page with a thick rule across it at y and a line of text.
QString goldenRuledPagePdf(const QTemporaryDir& dir, const QString& name, double ruleY) {
    PrintDocument doc;
    doc.setPaperSize(1);
    doc.StartDoc();
    doc.setPenWidth(30);
    doc.DrawLine(1440, ruleY, 10800, ruleY);
    doc.setCurrentX(1440);
    doc.setCurrentY(1440);
    doc.setText(QStringLiteral("Golden page"));
    doc.EndDoc();
    const QString path = dir.filePath(name);
    printdoc::writePdfFile(doc.document(), path);
    return path;
}

class GoldenEnvValue {
public:
    GoldenEnvValue(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~GoldenEnvValue() {
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    const char* m_name;
    QByteArray m_old;
};

TEST(GoldenPictures, ARuleMovedTwentyTwipsFailsAndTheSamePagePasses) {
    QTemporaryDir dir;
    const QImage golden = pdfPageImage(goldenRuledPagePdf(dir, "a.pdf", 5000), 1);
    ASSERT_EQ(golden.size(), QSize(850, 1100));  // letter at 100 dpi
    EXPECT_TRUE(compareImages(golden, pdfPageImage(goldenRuledPagePdf(dir, "b.pdf", 5000), 1)).passes());
    const ImageDifference moved = compareImages(golden, pdfPageImage(goldenRuledPagePdf(dir, "c.pdf", 5020), 1));
    EXPECT_TRUE(moved.sameSize);
    EXPECT_FALSE(moved.passes()) << moved.differing << " of " << moved.total;
    // A page of another size never passes.
    EXPECT_FALSE(compareImages(golden, golden.copy(0, 0, 850, 1000)).passes());
}

TEST(GoldenPictures, AFailureLeavesTheActualAndTheDifferencesForReview) {
    QTemporaryDir dir;
    const QString golden = dir.filePath(QStringLiteral("golden-rule.png"));
    ASSERT_TRUE(pdfPageImage(goldenRuledPagePdf(dir, "a.pdf", 5000), 1).save(golden, "PNG"));
    const QImage moved = pdfPageImage(goldenRuledPagePdf(dir, "c.pdf", 5020), 1);
    const QString actual = testOutputDir() + QStringLiteral("/golden-rule.actual.png");
    const QString marks = testOutputDir() + QStringLiteral("/golden-rule.diff.png");
    QFile::remove(actual);
    QFile::remove(marks);
    EXPECT_NONFATAL_FAILURE(expectGoldenImage(golden, moved), "pixels differ");
    EXPECT_EQ(QImage(actual).size(), moved.size());
    EXPECT_FALSE(QImage(marks).isNull());

    // Updating rewrites the golden with what the code draws now.
    {
        GoldenEnvValue update("BRINDLE_UPDATE_GOLDEN", "1");
        expectGoldenImage(golden, moved);
    }
    EXPECT_TRUE(compareImages(QImage(golden), moved).passes());
}

TEST(GoldenDumps, ADifferentLineFailsNamingItAndUpdatingRewrites) {
    QTemporaryDir dir;
    const QString golden = dir.filePath(QStringLiteral("page.txt"));
    writeGoldenBytes(golden, "page 1\nline a\nline b\n");
    expectGoldenDump(golden, QStringLiteral("page 1\nline a\nline b\n"));
    EXPECT_NONFATAL_FAILURE(expectGoldenDump(golden, QStringLiteral("page 1\nline a\nline c\n")), "at line 3");
    EXPECT_EQ(readGoldenText(testOutputDir() + QStringLiteral("/page.txt")),
              QStringLiteral("page 1\nline a\nline c\n"));
    {
        GoldenEnvValue update("BRINDLE_UPDATE_GOLDEN", "1");
        expectGoldenDump(golden, QStringLiteral("page 1\nline c\n"));
    }
    EXPECT_EQ(readGoldenText(golden), QStringLiteral("page 1\nline c\n"));
}


// ctest runs the shards of a program, and the other programs, at once, all
// in one build folder: two tests that leave a file of the same name in
// test-output/ and read it back (a PDF handed to pdftotext) each read their
// own, whatever the other writes meanwhile. Each of the two runs the other
// in a process of its own between its write and its read.
class SideBySide : public ::testing::TestWithParam<const char*> {};

TEST_P(SideBySide, EachTestReadsBackTheFileItLeftInTestOutput) {
    const QString file = testOutputDir() + QStringLiteral("/print.pdf");
    writeGoldenBytes(file, GetParam());
    // Run by the other test: the write is all.
    if (qEnvironmentVariableIsSet("BRINDLE_SIDE_BY_SIDE_PEER")) return;
    const QString other = QLatin1String(GetParam()) == QLatin1String("first") ? QStringLiteral("second")
                                                                                : QStringLiteral("first");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRINDLE_SIDE_BY_SIDE_PEER"), QStringLiteral("1"));
    // The peer runs its one test whole, whatever shard this one is.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
        env.remove(QLatin1String(name));
    QProcess peer;
    peer.setProcessEnvironment(env);
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=TestOutput/SideBySide.EachTestReadsBackTheFileItLeftInTestOutput/") + other});
    ASSERT_TRUE(peer.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(peer.readAll());
    ASSERT_EQ(peer.exitCode(), 0) << said.toStdString();
    ASSERT_TRUE(said.contains(QLatin1String("[  PASSED  ] 1 test."))) << said.toStdString();
    EXPECT_EQ(readGoldenText(file), QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(TestOutput, SideBySide, ::testing::Values("first", "second"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace brindle::test
