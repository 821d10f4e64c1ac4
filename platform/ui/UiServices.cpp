#include "platform/ui/UiServices.h"

#include "platform/ui/QtUiServices.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/FocusReturn.h"
#include "platform/resizer/FillScreen.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace brindle {

namespace {
UiServices* g_installed = nullptr;

QWidget* dialogParent() { return focusreturn::windowInUse(); }
}  // namespace

UiServices& ui() {
    if (g_installed) return *g_installed;
    static QtUiServices qtServices;
    return qtServices;
}

void setUiServices(UiServices* services) { g_installed = services; }

// ---- conversions -----------------------------------------------------------

namespace {
// The patterns of a VB filter entry ("*.hud;*.dat") as a list. VB's "*.*"
// means every file; on Linux that pattern would skip names without a dot.
// VB parts patterns at ";" only, so a blank belongs to its pattern (a
// transaction named "Smith Purchase" lists "Smith Purchase*.pdf"). Qt parts
// them at blanks and takes only a few characters in a name filter (no
// quote, no parenthesis, no letter outside ASCII), and reads "[" as a set:
// each such character of a pattern is matched by "?" instead.
QStringList filterPatterns(const QString& vbPatterns) {
    QStringList list;
    static const QRegularExpression unusable(QStringLiteral("[^A-Za-z0-9_.,*?+#@{}/!<>$%&=^~:|-]"));
    for (QString p : vbPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty()) continue;
        p.replace(unusable, QStringLiteral("?"));
        list << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    list.removeDuplicates();
    return list;
}
}  // namespace

QStringList vbFilterToQtFilters(const QString& vbFilter) {
    QStringList out;
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = filterPatterns(i + 1 < parts.size() ? parts[i + 1] : QString());
        if (description.isEmpty() && patterns.isEmpty()) continue;
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // Qt takes the patterns from the parentheses that end a name filter.
        // A description that already ends with its own pattern list
        // ("Text (*.txt)") keeps only its words; any other ending in
        // parentheses stays part of the description.
        static const QRegularExpression trailing(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)$"));
        const QRegularExpressionMatch m = trailing.match(description);
        if (m.hasMatch() && filterPatterns(m.captured(2)) == patterns) description = m.captured(1);
        const QString list = patterns.join(QLatin1Char(' '));
        out << (description.isEmpty() ? list : description) + QStringLiteral(" (") + list + QLatin1Char(')');
    }
    return out;
}

QList<QMessageBox::StandardButton> msgBoxButtons(int style) {
    using B = QMessageBox;
    switch (style & 7) {
    case vbOKCancel: return {B::Ok, B::Cancel};
    case vbAbortRetryIgnore: return {B::Abort, B::Retry, B::Ignore};
    case vbYesNoCancel: return {B::Yes, B::No, B::Cancel};
    case vbYesNo: return {B::Yes, B::No};
    case vbRetryCancel: return {B::Retry, B::Cancel};
    default: return {B::Ok};
    }
}

QMessageBox::StandardButton msgBoxDefaultButton(int style) {
    const auto buttons = msgBoxButtons(style);
    const int index = (style >> 8) & 3;  // vbDefaultButton1..3 -> 0..2
    return index < buttons.size() ? buttons[index] : buttons.front();
}

QMessageBox::Icon msgBoxIcon(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int msgBoxAnswer(QMessageBox::StandardButton clicked, int style) {
    switch (clicked) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: break;
    }
    return msgBoxAnswer(msgBoxEscapeButton(style), style);
}

QMessageBox::StandardButton msgBoxEscapeButton(int style) {
    const auto buttons = msgBoxButtons(style);
    if (buttons.contains(QMessageBox::Cancel)) return QMessageBox::Cancel;
    if (buttons.contains(QMessageBox::No)) return QMessageBox::No;
    return buttons.front();  // Abort, or the only OK
}

// ---- Qt implementation -----------------------------------------------------

std::unique_ptr<QMessageBox> makeMsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    // Messages are plain text: "<Open>" in a message is not markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(prompt);
    box->setIcon(msgBoxIcon(style));
    QMessageBox::StandardButtons set;
    for (auto b : msgBoxButtons(style)) set |= b;
    box->setStandardButtons(set);
    box->setDefaultButton(msgBoxDefaultButton(style));
    box->setEscapeButton(msgBoxEscapeButton(style));
    if (style & vbSystemModal) box->setWindowModality(Qt::ApplicationModal);
    // Qt sizes a box for its caption in the box's own font, and a window
    // manager draws the caption bolder and larger beside its buttons: a
    // short message under a long caption showed "Line is Out of Balan".
    // The box fixes its own size as it is shown, from its layout, so the
    // room goes into the layout (whose last change this is).
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        const int room = screen::captionWidthNeeded(box.get()) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(std::max(room, 0), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    }
    return box;
}

int QtUiServices::msgBox(const QString& prompt, int style, const QString& title) {
    const std::unique_ptr<QMessageBox> box = makeMsgBox(prompt, style, title, dialogParent());
    box->exec();
    return msgBoxAnswer(box->standardButton(box->clickedButton()), style);
}

std::optional<QString> QtUiServices::inputBox(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

namespace {
QString startPath(const FileDialogRequest& r) {
    if (r.fileName.isEmpty()) return r.initDir;
    if (QFileInfo(r.fileName).isAbsolute() || r.initDir.isEmpty()) return r.fileName;
    return r.initDir + QLatin1Char('/') + r.fileName;
}

FileDialogAnswer runFileDialog(const FileDialogRequest& r, bool save) {
    constexpr int overwritePrompt = 0x2, allowMultiselect = 0x200, fileMustExist = 0x1000;
    QFileDialog dialog(dialogParent(), r.title.isEmpty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                                         : r.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (r.flags & allowMultiselect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((r.flags & fileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !(r.flags & overwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = vbFilterToQtFilters(r.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    QString ext = r.defaultExt;
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    if (!ext.isEmpty()) dialog.setDefaultSuffix(ext);
    if (!r.initDir.isEmpty()) dialog.setDirectory(r.initDir);
    if (!r.fileName.isEmpty()) dialog.selectFile(startPath(r));

    FileDialogAnswer answer;
    answer.filterIndex = r.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.accepted = true;
    QStringList chosen;
    for (QString f : dialog.selectedFiles()) {
        // A name typed without an extension gets the default one, as the
        // desktop's own dialogs do not always add it.
        if (!ext.isEmpty() && !QFileInfo(f).fileName().contains(QLatin1Char('.')) && !QFileInfo(f).isDir())
            f += QLatin1Char('.') + ext;
        chosen << f;
    }
    answer.fileName = chosen.front();
    if (chosen.size() > 1) {
        answer.fileName = QFileInfo(chosen.front()).absolutePath();
        for (const QString& f : chosen) answer.fileName += QChar(0) + QFileInfo(f).fileName();
    }
    if (!filters.isEmpty()) {
        const int index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        if (index >= 1) answer.filterIndex = index;
    }
    return answer;
}
}  // namespace

FileDialogAnswer QtUiServices::openFileDialog(const FileDialogRequest& request) { return runFileDialog(request, false); }
FileDialogAnswer QtUiServices::saveFileDialog(const FileDialogRequest& request) { return runFileDialog(request, true); }

std::optional<QColor> QtUiServices::colorDialog(const QColor& initial, const QString& title) {
    const QColor c = QColorDialog::getColor(initial, dialogParent(), title.isEmpty() ? QStringLiteral("Color") : title);
    if (!c.isValid()) return std::nullopt;
    return c;
}

PrintDialogAnswer QtUiServices::printDialog(const PrintDialogRequest& request) {
    QPrinter printer;
    if (!request.printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(request.printerName);
        if (!info.isNull()) printer.setPrinterName(info.printerName());
    }
    printer.setCopyCount(request.copies > 0 ? request.copies : 1);
    PrintDialogAnswer answer;
    answer.printerName = request.printerName;
    answer.copies = request.copies;
    answer.fromPage = request.fromPage;
    answer.toPage = request.toPage;

    // The set-up dialog chooses the printer and its paper; the print dialog
    // adds copies and the page range. Both are Qt's print dialog, the one
    // that offers a choice of printer on Linux.
    QPrintDialog dialog(&printer, dialogParent());
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    else if (request.setupOnly)
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
    if (request.setupOnly) {
        // The set-up dialog chooses a printer, so it offers no printing into
        // a file; with no printer at all it would list nothing to choose.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            msgBox(QStringLiteral("No printer is set up on this computer, so there is no printer to choose. Add one "
                                  "in the system's printer settings; until then the Print window can print to a "
                                  "PDF file."),
                   vbInformation, QStringLiteral("Print Setup"));
            return answer;
        }
        dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
        // It only chooses: its button says so, not "Print".
        for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    } else {
        if (request.maxPage >= 1) {
            dialog.setMinMax(1, request.maxPage);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        }
        if (request.fromPage > 0 && request.toPage >= request.fromPage) {
            dialog.setFromTo(request.fromPage, request.toPage);
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        }
    }
    if (dialog.exec() != QDialog::Accepted) return answer;
    answer.accepted = true;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        answer.outputFile = printer.outputFileName();
    else
        answer.printerName = printer.printerName();
    answer.copies = printer.copyCount();
    if (!request.setupOnly) {
        const bool range = dialog.printRange() == QAbstractPrintDialog::PageRange;
        answer.fromPage = range ? dialog.fromPage() : 0;
        answer.toPage = range ? dialog.toPage() : 0;
    }
    return answer;
}

PageSetupAnswer QtUiServices::pageSetupDialog(const PageSetupRequest& request) {
    QPrinter printer;
    if (!request.printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(request.printerName);
        if (!info.isNull()) printer.setPrinterName(info.printerName());
    }
    const QPageSize::PageSizeId id = QPageSize::id(request.paperSize);
    printer.setPageSize(QPageSize(id == QPageSize::Custom ? QPageSize::Letter : id));
    printer.setPageOrientation(request.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    PageSetupAnswer answer;
    answer.paperSize = request.paperSize;
    answer.orientation = request.orientation;
    QPageSetupDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(request.title.isEmpty() ? QStringLiteral("Page Setup") : request.title);
    if (dialog.exec() != QDialog::Accepted) return answer;
    answer.accepted = true;
    const int code = printer.pageLayout().pageSize().windowsId();
    if (code > 0) answer.paperSize = code;
    answer.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    return answer;
}

bool QtUiServices::openWithDesktop(const QString& documentOrAddress) {
    return desktop::open(documentOrAddress);
}

bool QtUiServices::startProgram(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

void QtUiServices::beep() { QApplication::beep(); }

}  // namespace brindle
