// Every member the print windows call is there under its exact name and can
// be called by name.
#include "MemberAccess.h"

#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/Printer.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "platform/printdoc/PrinterOutput.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace brindle;
using namespace brindle::test;

// Runs one document through its whole life: properties are read and written first, then the
// methods are called in an order that keeps each one valid, and last come the styles, signals, PDF
// writer and printer. A failed expectation is reported with the member's name and the run goes on.
TEST(PrintDocMembers, EveryMemberIsCallableByName) {
    // Through the program's one by-name layer, as the print windows call.
    const char16_t* readOnly[] = {u"PageCount", u"CurrentPage", u"Parent", u"PageWidth", u"PageHeight", u"TextHei", u"Styles"};
    struct Write {
        const char16_t* name;
        QVariant value;
    } writable[] = {
        {u"Preview", true},          {u"PaperSize", 1},           {u"Orientation", 0},        {u"Copies", 1},
        {u"Device", ""},             {u"MarginLeft", 1440},       {u"MarginRight", 1440},     {u"MarginTop", 1440},
        {u"MarginBottom", 1440},     {u"IndentLeft", 0},          {u"IndentRight", 0},        {u"IndentFirst", 0},
        {u"IndentTab", 720},         {u"SpaceBefore", 0},         {u"SpaceAfter", 0},         {u"LineSpacing", 100},
        {u"Columns", 1},             {u"CurrentX", 1440},         {u"CurrentY", 1440},        {u"TextAlign", 0},
        {u"FontName", "Arial"},      {u"Font", "Arial"},          {u"FontSize", 10},          {u"FontBold", false},
        {u"FontItalic", false},      {u"FontUnderline", false},   {u"FontStrikethru", false}, {u"TextColor", 0},
        {u"TextAngle", 0},           {u"HdrFont", "Arial"},       {u"Footer", ""},            {u"PenWidth", 0},
        {u"PenStyle", 0},            {u"PenColor", 0},            {u"BrushStyle", 0},         {u"BrushColor", 0xFFFFFF},
        {u"X1", 0},                  {u"Y1", 0},                  {u"X2", 100},               {u"Y2", 100},
        {u"CalcParagraph", "measure"},
        {u"PreviewPage", 1},         {u"ZoomMin", 35},            {u"ZoomMax", 150},          {u"ZoomStep", 5},
        {u"Zoom", 100},              {u"ZoomMode", 4},            {u"Left", 0},               {u"Top", 0},
        {u"Width", 11010},           {u"Height", 8085},           {u"Visible", true},
    };
    // Holds the picture, the saved document and the PDF, and is removed with its contents when the
    // test ends.
    QTemporaryDir dir;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QString pic = dir.filePath("p.png");
    ASSERT_TRUE(img.save(pic));

    // The model takes ownership of the items given to setItem. It is declared before the view, so
    // the view is destroyed first and never outlives its model.
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    QTableView grid;
    grid.setModel(&model);

    // Printing goes to a recording sink on a fake printer; dialogs are scripted.
    struct Sink : printdoc::PrinterOutput {
        // Counts the jobs handed over and drops their content; the total is checked after the
        // calls.
        int jobs = 0;
        void printDocument(const printdoc::DocumentData&, const printdoc::PrintJob&) override { ++jobs; }
    } sink;
    // The catalog and the sink are locals installed by address, so both must stay alive until the
    // setters are called with null at the end.
    printdoc::FixedPrinterCatalog printers({"Office Laser"}, "Office Laser");
    printdoc::setPrinterCatalog(&printers);
    printdoc::setPrinterOutput(&sink);

    QObject window;
    // The window is the document's parent, which the Parent check reads back. Nothing deletes the
    // document here, since a Qt parent deletes its children.
    auto* d = new PrintDocument(&window);
    for (const char16_t* p : readOnly) EXPECT_TRUE(getByName(d, p).done()) << QString::fromUtf16(p).toStdString();
    EXPECT_EQ(getRequired(d, u"Parent").value<QObject*>(), &window);
    // Each write is followed by a read of the same name, so a property that accepts a value but
    // cannot be read fails too. The values stay set for the calls that follow.
    for (const Write& w : writable) {
        const QString name = QString::fromUtf16(w.name);
        EXPECT_TRUE(letByName(d, name, w.value).done()) << name.toStdString();
        EXPECT_TRUE(getByName(d, name).value.isValid()) << name.toStdString();
    }
    // Stored as a plain QObject pointer and not as a QTableView pointer, because a QVariant keeps
    // the exact type it was made with.
    const QVariant gridArg = QVariant::fromValue<QObject*>(&grid);
    // The order matters: drawing sits between StartDoc and EndDoc, each StartOverlay is closed by
    // its EndOverlay, and SaveDoc writes the file that LoadDoc reads. Members listed twice are
    // called with and without their optional arguments.
    struct Call {
        const char16_t* name;
        CallArgs args;
    } calls[] = {
        {u"StartDoc", {}},
        {u"TextWidth", {"abc"}},
        {u"TextHeight", {"abc"}},
        {u"TextBox", {"box", 100, 100, 1000, 0}},
        {u"TextBox", {"box", 100, 100, 1000, 0, true, false, true}},
        {u"DrawLine", {0, 0, 100, 100}},
        {u"DrawRectangle", {0, 0, 100, 100}},
        {u"DrawCircle", {500, 500, 100}},
        {u"DrawPicture", {pic, 0, 0, "1in"}},
        {u"DrawPicture", {pic, 0, 0, "1in", "0.5in"}},
        {u"RenderControl", {gridArg}},
        {u"NewColumn", {}},
        {u"NewPage", {}},
        {u"StartOverlay", {1}},
        {u"EndOverlay", {}},
        {u"StartOverlay", {1, true}},
        {u"EndOverlay", {}},
        {u"EndDoc", {}},
        {u"ZOrder", {}},
        {u"ZOrder", {0}},
        {u"PrintDialog", {0}},
        {u"PrintDialog", {1}},
        {u"PrintDialog", {2}},
        {u"PrintDialog", {100}},
        {u"PrintDialog", {101}},
        {u"PrintDoc", {}},
        {u"PrintDoc", {false, 1, 2}},
        {u"SaveDoc", {dir.filePath("doc.vpd")}},
        {u"LoadDoc", {dir.filePath("doc.vpd")}},
        {u"KillDoc", {}},
        {u"Clear", {}},
    };
    for (const Call& c : calls) {
        // NewColumn only marks a moment between StartDoc and EndDoc. Text, Paragraph and Picture
        // are missing from the table of writable properties because that table is written before
        // the document is opened.
        if (QStringView(c.name) == u"NewColumn") {
            // Properties that draw, while the document is open.
            EXPECT_TRUE(letByName(d, u"Text", "text").done());
            EXPECT_TRUE(letByName(d, u"Paragraph", "paragraph").done());
            EXPECT_TRUE(letByName(d, u"Picture", pic).done());
        }
        const CallResult r = callByName(d, QString::fromUtf16(c.name), c.args);
        EXPECT_TRUE(r.done()) << QString::fromUtf16(c.name).toStdString() << ": " << r.description.toStdString();
    }
    // Two is the number of PrintDoc calls in the table, so this shows that printing reached the
    // output and did not merely return without an error.
    EXPECT_EQ(sink.jobs, 2);
    QObject* styles = getRequired(d, u"Styles").value<QObject*>();
    EXPECT_TRUE(callByName(styles, u"Add", {"s", 65535}).done());
    EXPECT_TRUE(callByName(styles, u"Add", {"t"}).done());
    // Applies the style added under this name two calls earlier.
    EXPECT_TRUE(callByName(styles, u"Apply", {"s"}).done());
    const QMetaObject* mo = d->metaObject();
    // indexOfSignal wants the full signature with its parentheses and returns -1 when there is no
    // such signal.
    EXPECT_GE(mo->indexOfSignal("lineStarted()"), 0);
    EXPECT_GE(mo->indexOfSignal("pageStarted()"), 0);

    // The PDF writer and the printer's font list.
    PdfWriter writer;
    EXPECT_TRUE(letByName(&writer, u"Compress", 3).done());
    EXPECT_EQ(getRequired(&writer, u"Compress").toInt(), 3);
    // Starts a new document after KillDoc and Clear, so that the writer has a page with text to
    // convert.
    callRequired(d, u"StartDoc");
    letRequired(d, u"Text", "pdf");
    EXPECT_TRUE(callByName(&writer, u"ConvertDocument", {QVariant::fromValue<QObject*>(d), dir.filePath("d.pdf")}).done());
    Printer printer;
    // A count above zero is what makes index 0 valid in the Fonts call below.
    EXPECT_GT(getRequired(&printer, u"FontCount").toInt(), 0);
    EXPECT_TRUE(callByName(&printer, u"Fonts", {0}).done());

    // Takes the two locals out of use before they go out of scope, so later tests are not left
    // with dangling pointers.
    printdoc::setPrinterOutput(nullptr);
    printdoc::setPrinterCatalog(nullptr);
}

TEST(PrintDocMembers, NoTwoNamesDifferOnlyInCase) {
    // Calls by name ignore letter case, so each name must be one member.
    PrintDocument d;
    const QMetaObject* mo = d.metaObject();
    QHash<QString, QString> seen;
    // Maps the lower-case name to its exact spelling. Meeting the same spelling again is fine, but
    // Text followed by text would share the key "text" and fail.
    auto check = [&](const QString& name) {
        const QString key = name.toLower();
        const auto it = seen.constFind(key);
        if (it != seen.constEnd()) {
            EXPECT_EQ(*it, name) << "names differing only in case";
        }
        seen.insert(key, name);
    };
    // Properties go in first, so the methods below are checked against them as well as against
    // each other. The counts include members inherited from base classes.
    for (int i = 0; i < mo->propertyCount(); ++i) check(QString::fromLatin1(mo->property(i).name()));
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QString n = QString::fromLatin1(mo->method(i).name());
        // Overloads and default arguments make the meta-object list one method name several times;
        // a name already seen in the same spelling is skipped.
        if (!seen.contains(n.toLower()) || seen.value(n.toLower()) != n) check(n);
    }
}
