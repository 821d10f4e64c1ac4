// The help that ships: every window with a page of its own opens that page
// (F1 and Help > Contents both ask the program's help for the field in use),
// and every link between the pages of the program's data folder leads to a
// file and an anchor that ship with it.
#include "host/commands/CommandWindows.h"
#include "host/commands/HelpTopics.h"
#include "host/hub/FormSubs.h"
#include "host/shell/modOrig.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace brindle {
namespace {

QString programData() { return QDir(test::buildOutDir() + QStringLiteral("/system")).canonicalPath(); }

// Each page of the data folder's help, with the anchors it offers and the
// links it holds.
struct HelpPage {
    QSet<QString> anchors;
    QStringList links;
};

QHash<QString, HelpPage> readPages(const QString& root) {
    QHash<QString, HelpPage> pages;
    static const QRegularExpression anchor(QStringLiteral(R"re(\b(?:id|name)="([^"]+)")re"));
    static const QRegularExpression link(QStringLiteral(R"re(\b(?:href|src)="([^"]+)")re"));
    QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).canonicalFilePath();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        HelpPage page;
        for (auto m = anchor.globalMatch(text); m.hasNext();) page.anchors.insert(m.next().captured(1));
        for (auto m = link.globalMatch(text); m.hasNext();) page.links << m.next().captured(1);
        pages.insert(path, page);
    }
    return pages;
}

class HelpPages : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        kept = startValues().HelpFile;
        startValues().HelpFile = programData() + QStringLiteral("/QuillonFarBar.html");
    }
    void TearDown() override { startValues().HelpFile = kept; }

    // The document the program's help opens for a field of `window`.
    static QString opened(QWidget& window) {
        auto* field = new QLineEdit(&window);
        test::scriptedUi().clear();
        commandwindows::openHelp(field);
        const QList<UiCall> calls = test::scriptedUi().calls();
        if (calls.size() != 1 || calls[0].kind != QLatin1String("openDesktop"))
            return QStringLiteral("<no document: ") + (calls.isEmpty() ? QString() : calls[0].prompt) + u'>';
        return calls[0].prompt;
    }

    QString kept;
};

TEST_F(HelpPages, EveryWindowOpensItsOwnPageFromTheDataFolder) {
    const QString help = programData() + QStringLiteral("/help/");
    QSet<QString> names;
    for (const helptopics::Topic& topic : helptopics::topics()) {
        SCOPED_TRACE(topic.window);
        EXPECT_FALSE(names.contains(QLatin1String(topic.window))) << "listed twice";
        names.insert(QLatin1String(topic.window));
        QWidget window;
        window.setObjectName(QLatin1String(topic.window));
        EXPECT_EQ(opened(window), help + QLatin1String(topic.page));
        EXPECT_TRUE(QFileInfo(help + QLatin1String(topic.page)).isFile());
    }
    // A picture-fill form of any library; a window inside another keeps the
    // page of the innermost one that has one.
    QWidget pictureFill;
    pictureFill.setObjectName(QStringLiteral("frmWarrantyDeedPF"));
    EXPECT_EQ(opened(pictureFill), help + QStringLiteral("picture-fill.html"));
    QWidget main;
    main.setObjectName(QStringLiteral("frmMain"));
    auto* statement = new QWidget(&main);
    statement->setObjectName(QStringLiteral("frmHud1P2B"));
    EXPECT_EQ(opened(*statement), help + QStringLiteral("hud-title-recording.html"));
    // Any other window: the program's contents.
    QWidget other;
    EXPECT_EQ(opened(other), programData() + QStringLiteral("/QuillonFarBar.html"));
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

TEST_F(HelpPages, EveryLinkLeadsToAPageAndAnchorThatShip) {
    const QHash<QString, HelpPage> pages = readPages(programData());
    const QString contents = programData() + QStringLiteral("/QuillonFarBar.html");
    const QString statement = programData() + QStringLiteral("/BrindleHelp.html");
    ASSERT_TRUE(pages.contains(contents));
    ASSERT_TRUE(pages.contains(statement));
    int links = 0;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const QDir folder = QFileInfo(it.key()).absoluteDir();
        for (const QString& link : it.value().links) {
            SCOPED_TRACE((it.key() + QStringLiteral(" -> ") + link).toStdString());
            if (link.startsWith(QLatin1String("http:")) || link.startsWith(QLatin1String("https:")) ||
                link.startsWith(QLatin1String("mailto:")))
                continue;
            ++links;
            const qsizetype hash = link.indexOf(u'#');
            const QString file = hash < 0 ? link : link.left(hash);
            const QString target = file.isEmpty() ? it.key() : QFileInfo(folder.filePath(file)).canonicalFilePath();
            ASSERT_FALSE(target.isEmpty()) << "no such file";
            if (hash >= 0) {
                ASSERT_TRUE(pages.contains(target));
                EXPECT_TRUE(pages[target].anchors.contains(link.mid(hash + 1))) << "no such anchor";
            }
        }
    }
    EXPECT_GT(links, 100);

    // Every help page is reached from the contents.
    QSet<QString> reached{contents};
    QStringList queue{contents};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        const QDir folder = QFileInfo(page).absoluteDir();
        for (const QString& link : pages.value(page).links) {
            const QString file = link.section(u'#', 0, 0);
            if (file.isEmpty() || !file.endsWith(QLatin1String(".html"))) continue;
            const QString target = QFileInfo(folder.filePath(file)).canonicalFilePath();
            if (pages.contains(target) && !reached.contains(target)) {
                reached.insert(target);
                queue << target;
            }
        }
    }
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        if (it.key().contains(QLatin1String("/help/")) || it.key() == statement)
            EXPECT_TRUE(reached.contains(it.key())) << it.key().toStdString() << " is reached from no page";
}

}  // namespace
}  // namespace brindle
