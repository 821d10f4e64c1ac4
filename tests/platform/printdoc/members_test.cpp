// Every member the print windows call is there under its exact name and can
// be called by name.
#include "MemberAccess.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace brindle;
using namespace brindle::test;

TEST(PrintDocMembers, EveryMemberIsCallableByName) {
    const char* readOnly[] = {"PageCount", "CurrentPage", "Parent", "PageWidth", "PageHeight", "TextHei", "Styles"};
    struct Write {
        const char* name;
        QVariant value;
    } writable[] = {
        {"Preview", true},          {"PaperSize", 1},          {"Orientation", 0},       {"Copies", 1},
        {"Device", ""},             {"MarginLeft", 1440},      {"MarginRight", 1440},    {"MarginTop", 1440},
        {"MarginBottom", 1440},     {"IndentLeft", 0},         {"IndentRight", 0},       {"IndentFirst", 0},
        {"IndentTab", 720},         {"SpaceBefore", 0},        {"SpaceAfter", 0},        {"LineSpacing", 100},
        {"Columns", 1},             {"CurrentX", 1440},        {"CurrentY", 1440},       {"TextAlign", 0},
        {"FontName", "Arial"},      {"Font", "Arial"},         {"FontSize", 10},         {"FontBold", false},
        {"FontItalic", false},      {"FontUnderline", false},  {"FontStrikethru", false}, {"TextColor", 0},
        {"TextAngle", 0},           {"HdrFont", "Arial"},      {"Footer", ""},           {"PenWidth", 0},
        {"PenStyle", 0},            {"PenColor", 0},           {"BrushStyle", 0},        {"BrushColor", 0xFFFFFF},
        {"X1", 0},                  {"Y1", 0},                 {"X2", 100},              {"Y2", 100},
        {"CalcParagraph", "measure"},
    };
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QString pic = dir.filePath("p.png");
    ASSERT_TRUE(img.save(pic));

    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    QTableView grid;
    grid.setModel(&model);

    QObject window;
    auto* d = new PrintDocument(&window);
    for (const char* p : readOnly) EXPECT_TRUE(get(d, p).isValid()) << p;
    EXPECT_EQ(get(d, "Parent").value<QObject*>(), &window);
    for (const Write& w : writable) {
        EXPECT_NO_THROW(set(d, w.name, w.value)) << w.name;
        EXPECT_TRUE(get(d, w.name).isValid()) << w.name;
    }
    struct Call {
        const char* name;
        QVariantList args;
    } calls[] = {
        {"StartDoc", {}},
        {"Text", {}},  // placeholder, written below
        {"TextWidth", {"abc"}},
        {"TextHeight", {"abc"}},
        {"TextBox", {"box", 100, 100, 1000, 0}},
        {"TextBox", {"box", 100, 100, 1000, 0, true, false, true}},
        {"DrawLine", {0, 0, 100, 100}},
        {"DrawRectangle", {0, 0, 100, 100}},
        {"DrawCircle", {500, 500, 100}},
        {"DrawPicture", {pic, 0, 0, "1in"}},
        {"DrawPicture", {pic, 0, 0, "1in", "0.5in"}},
        {"RenderControl", {QVariant::fromValue<QObject*>(&grid)}},
        {"NewColumn", {}},
        {"NewPage", {}},
        {"StartOverlay", {1}},
        {"EndOverlay", {}},
        {"StartOverlay", {1, true}},
        {"EndOverlay", {}},
        {"EndDoc", {}},
        {"SaveDoc", {dir.filePath("doc.vpd")}},
        {"LoadDoc", {dir.filePath("doc.vpd")}},
        {"KillDoc", {}},
        {"Clear", {}},
    };
    for (const Call& c : calls) {
        if (QByteArray(c.name) == "Text") {
            EXPECT_NO_THROW(set(d, "Text", "text"));
            EXPECT_NO_THROW(set(d, "Paragraph", "paragraph"));
            EXPECT_NO_THROW(set(d, "Picture", pic));
            continue;
        }
        EXPECT_NO_THROW(call(d, c.name, c.args)) << c.name;
    }
    QObject* styles = get(d, "Styles").value<QObject*>();
    EXPECT_NO_THROW(call(styles, "Add", {"s", 65535}));
    EXPECT_NO_THROW(call(styles, "Add", {"t"}));
    EXPECT_NO_THROW(call(styles, "Apply", {"s"}));
    const QMetaObject* mo = d->metaObject();
    EXPECT_GE(mo->indexOfSignal("lineStarted()"), 0);
    EXPECT_GE(mo->indexOfSignal("pageStarted()"), 0);
}

TEST(PrintDocMembers, NoTwoNamesDifferOnlyInCase) {
    // Calls by name ignore letter case, so each name must be one member.
    PrintDocument d;
    const QMetaObject* mo = d.metaObject();
    QHash<QString, QString> seen;
    auto check = [&](const QString& name) {
        const QString key = name.toLower();
        const auto it = seen.constFind(key);
        if (it != seen.constEnd()) {
            EXPECT_EQ(*it, name) << "names differing only in case";
        }
        seen.insert(key, name);
    };
    for (int i = 0; i < mo->propertyCount(); ++i) check(QString::fromLatin1(mo->property(i).name()));
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QString n = QString::fromLatin1(mo->method(i).name());
        if (!seen.contains(n.toLower()) || seen.value(n.toLower()) != n) check(n);
    }
}
