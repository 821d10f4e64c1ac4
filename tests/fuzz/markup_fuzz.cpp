// The print-markup interpreter on any page text, as a print window hands
// it over: a real print document, a print window with its page text, a
// variant-array register and its calibration flag, a data-entry form that
// prints the commands handed to it from a fixed data collection, and a
// program folder with included texts (one including itself, two including
// each other, one missing, a chain of them), a file printed as it is, the
// user's logos and a page picture. Options come first:
//   byte 0: bits 0-1 the page name ("", a front page, a PDF back page, a
//           legal front page), bit 2 developer mode, bit 3 the FAR/BAR
//           package, bit 4 calibration off on the window, bits 5-6 the
//           page kind ("", "front", "back"), bit 7 the FAR/BAR-6 window;
//           bit 0 also ticks "Number Lines", bit 1 also turns the FAR
//           package, the Marbury edition and reverse titles on, bit 2 also
//           makes the active form a picture-fill form;
//   byte 1: bits 0-1 the printer (a laser, a PDF printer, an eFax, a
//           Distiller), bits 2-4 the page-top offset stored ("0".."4", "x",
//           none), bits 5-6 the stored level ("", "7", "25", "99999").
// The rest is the page text (Windows-1252). Whatever it holds, a page
// ends: no more sheets than the text has characters and two more, no more
// drawn items than a few for each character, a bounded number of boxes,
// and the run-long values start afresh for the next input.
#include "fuzz_support.h"
#include "host/markup/Calibration.h"
#include "host/markup/Interpreter.h"
#include "host/markup/SimpleMarkupHost.h"
#include "host/print/MarkupCommands.h"
#include "platform/core/Codec.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/printdoc/PrinterCatalog.h"
#include "tests/host/markup/MarkupDoubles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace brindle;

namespace {

// A data-entry form of a form library: prints the value its fixed data
// collection holds for the field handed over.
class FuzzDataForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* vsP MEMBER vsP)
    Q_PROPERTY(QString MyFunction MEMBER function)
    Q_PROPERTY(QString FieldName MEMBER field)
    Q_PROPERTY(QString MyDataType MEMBER dataType)
    Q_PROPERTY(QObject* MyPrinterForm MEMBER printerForm)
public:
    Q_INVOKABLE void GetToPrintInForm() {
        if (auto* doc = qobject_cast<PrintDocument*>(vsP.data()))
            doc->setText(function + u' ' + values.value(field.toLower(), QStringLiteral("(none)")));
    }
    QPointer<QObject> vsP, printerForm;
    QString function, field, dataType;
    QHash<QString, QString> values{{QStringLiteral("txtbuyer"), QStringLiteral("Carol Buyer")},
                                   {QStringLiteral("txtlegal"), QStringLiteral("Lot 5, Block 3\r\nRiver Bend")},
                                   {QStringLiteral("txtvarious3"), QStringLiteral("1,250.00")}};
};

struct Fixture {
    QTemporaryDir folder;
    printdoc::FixedPrinterCatalog printers{
        {QStringLiteral("Office Laser"), QStringLiteral("Acme PDF Printer"), QStringLiteral("Office eFax"),
         QStringLiteral("Acrobat Distiller")},
        QStringLiteral("Office Laser")};
    FuzzDataForm form;

    Fixture() {
        printdoc::setPrinterCatalog(&printers);
        const auto write = [this](const char* name, const QByteArray& text) {
            QFile f(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly)) f.write(text);
        };
        write("self.txt", "again ^fi^self^ and again <CopyrightYear> ___");
        write("ping.txt", "ping ^fi^pong^");
        write("pong.txt", "pong ^fi^PING^");
        write("deep.txt", "^fi^ping^^fi^deep2^");
        write("deep2.txt", "^StartLineNumbering^^b^s^deep^b^e^\r\n^EndLineNumbering^^fi^self^");
        write("raw.rtf", "{\\rtf1 ^b^s^ raw ^fi^self^}");
        // A small picture (an 8 x 4 PNG) as the user's logos.
        const QByteArray png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAECAIAAAA8r+mnAAAAD0lEQVR4nGNowAEYqCcBAGDrMAFyJYzIAAAAAElFTkSuQmCC");
        write("userlogo.bmp", png);
        write("UserLogoX2.BMP", png);
        write("frmFix0w.png", png);
        for (const char* page : {"chkSampleFront.txt", "myBackF.txt", "chkFrontFLegal1.txt"}) write(page, "x");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

const char* const kPageNames[] = {"", "chkSampleFront.txt", "myBackF", "chkFrontFLegal1.TXT"};
const char* const kPageKinds[] = {"", "front", "back", "front"};
const char* const kDevices[] = {"Office Laser", "Acme PDF Printer", "Office eFax", "Acrobat Distiller"};
const char* const kTopOffsets[] = {"0", "1", "2", "3", "4", "x", "70000", nullptr};
const char* const kLevels[] = {nullptr, "7", "25", "99999"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts and layout need a GUI application, without a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    fixture();
    markup::plugMarkupCommands();
    return 0;
}

// Qt leaves the font configuration's caches to the end of the process;
// the leak check at exit would report them as ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Fixture& fx = fixture();
    const uint8_t opt = data[0], printer = data[1];
    const QString text = cp1252::decode(QByteArray(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2)));

    markup::SimpleMarkupHost host;
    host.setProgDir(fx.folder.path());
    host.setExe(!(opt & 0x04));
    host.setFarBarFar(opt & 0x08);
    host.setLoadedPage(QString::fromLatin1(kPageKinds[(opt >> 5) & 3]));
    host.addForm(QStringLiteral("frmFuzz"), &fx.form);
    // Values for the field commands: numbers, words, ticks, page breaks.
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("txtAmount"), QStringLiteral("1,250.00"));
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("txtWords"), QStringLiteral("see addendum"));
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("txtTerms"), QStringLiteral("__a___ sign ____"));
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("chkTick"), QStringLiteral("1"));
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("txtBlock"), QStringLiteral("a<<PB>>b<<pb>>"));
    host.setValue(QStringLiteral("frmGroupA"), QStringLiteral("txtPersonalProperty"), QString(300, u'p'));
    host.setBoldIt(opt & 0x10);
    host.setShowFar(opt & 0x02);
    host.setMarburyEdition(opt & 0x02);
    host.setValue(QStringLiteral("frmFuzz"), QStringLiteral("opt1"), QStringLiteral("True"));
    host.settings().insert(QStringLiteral("userdetails/brokername"), QStringLiteral("Broker"));
    host.setLineNumbering(opt & 0x01);
    host.setReverseTitle(opt & 0x02);
    host.setActiveFormName(opt & 0x04 ? QStringLiteral("frmSalePF") : QStringLiteral("frmFuzz"));
    host.setPagePicture(QStringLiteral("frmFix0w"), QDir(fx.folder.path()).filePath(QStringLiteral("frmFix0w.png")));
    const QString pageStem = markup::withoutTxt(QString::fromLatin1(kPageNames[opt & 3]));
    if (!pageStem.isEmpty()) host.setPageFileDate(pageStem, QStringLiteral("01/02/2024 03:04:05"));
    if (const char* top = kTopOffsets[(printer >> 2) & 7])
        host.saveSetting(QStringLiteral("Preferences"), QStringLiteral("PageTopOffset"), QString::fromLatin1(top));
    host.saveSetting(markup::calibrationSection(), QStringLiteral("MainAppVersion"), QStringLiteral("29011"));
    const QString device = QString::fromLatin1(kDevices[printer & 3]);
    if (const char* level = kLevels[(printer >> 5) & 3])
        host.saveSetting(markup::calibrationSection(), markup::pageKey(pageStem, device, QStringLiteral("01/02/2024 03:04:05")),
                         QString::fromLatin1(level));
    // The run-long values start afresh for every input.
    FUZZ_CHECK(host.runState().iLineNumber == 0 && host.runState().savedFontSize == 0, "run-long values reset");

    PrintDocument doc;
    doc.setDevice(device);
    host.setPrintControl(&doc);
    test::CalibratingWindowDouble window;
    window.setObjectName(opt & 0x80 ? QStringLiteral("frmPrintFarBarFar") : QStringLiteral("frmFuzzPrint"));
    window.calibration = !(opt & 0x10);
    window.rich.text = text;
    window.controlsCollection.knownKey = QStringLiteral("frmFuzztxtAmt");
    window.controlsCollection.index = 3;
    // The form box and the pictures the logo commands read by name.
    test::TextBoxDouble formBox(&window);
    formBox.setObjectName(QStringLiteral("cmbInforms"));
    formBox.text = QStringLiteral("frmFix");
    QObject makersLogo(&window), userLogo(&window);
    makersLogo.setObjectName(QStringLiteral("imgQuillonLogoBW"));
    userLogo.setObjectName(QStringLiteral("imgUserLogo"));
    makersLogo.setProperty("Picture", QDir(fx.folder.path()).filePath(QStringLiteral("userlogo.bmp")));
    fx.form.vsP = nullptr;
    fx.form.printerForm = nullptr;

    doc.StartDoc();
    QString pageName = QString::fromLatin1(kPageNames[opt & 3]);
    markup::printPage(host, &window, pageName);
    doc.EndDoc();

    FUZZ_CHECK(!pageName.contains(QLatin1String(".txt"), Qt::CaseInsensitive), "the page name keeps no .txt");
    const qsizetype length = text.size();
    FUZZ_CHECK(doc.PageCount() <= 2 + length, "no more sheets than characters and two");
    qsizetype items = 0;
    for (const auto& page : doc.document().pages) items += static_cast<qsizetype>(page.items.size());
    // A character prints at most one run (a word cut at every character);
    // a command handed over prints its name and a value of the form's.
    FUZZ_CHECK(items <= 4 * length + 16, "drawn items within four for each character");
    // Each inclusion or printed file may warn once about its file, each
    // file of the folder once about a loop; each probe shows its value.
    qsizetype told = 0;
    for (const char* command : {"fi^", "RTFfile^", "MsgBox^", "PageHeight^", "GetCurrentY^"})
        told += text.count(QLatin1String(command));
    FUZZ_CHECK(host.boxes().size() <= 16 + told, "a bounded number of boxes for one page");
    // (A page text that starts or loads a document replaces the job's sheets.)
    if (!text.contains(QLatin1String("StartDoc")) && !text.contains(QLatin1String("LoadDoc")))
        FUZZ_CHECK(host.numberOfPages() <= doc.PageCount() + 1, "the job counts no sheet it did not start");
    FUZZ_CHECK(!host.startNum(), "line recording goes on after the page");
    return 0;
}

#include "markup_fuzz.moc"
