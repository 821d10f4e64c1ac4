#include "platform/ui/CommonDialogObject.h"

#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace brindle {

QColor vbColorToQColor(int vbColor) {
    const auto v = static_cast<quint32>(vbColor);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int qColorToVbColor(const QColor& color) {
    const QColor c = color.toRgb();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace {
QMutex g_printerMutex;
QString g_programPrinter;
}  // namespace

QString programDefaultPrinter() {
    QMutexLocker lock(&g_printerMutex);
    return g_programPrinter;
}

void setProgramDefaultPrinter(const QString& printerName) {
    QMutexLocker lock(&g_printerMutex);
    g_programPrinter = printerName;
}

CommonDialogObject::CommonDialogObject(QObject* parent) : QObject(parent) {}

void CommonDialogObject::cancelled() const {
    if (m_cancelError) raiseVb(vberr::CancelSelected);
}

void CommonDialogObject::ShowOpen() { showFile(false); }
void CommonDialogObject::ShowSave() { showFile(true); }

void CommonDialogObject::showFile(bool save) {
    FileDialogRequest request;
    request.title = m_dialogTitle;
    request.initDir = m_initDir;
    request.fileName = m_fileName;
    request.filter = m_filter;
    request.filterIndex = m_filterIndex < 1 ? 1 : m_filterIndex;
    request.defaultExt = m_defaultExt;
    request.flags = m_flags;
    const FileDialogAnswer answer = save ? ui().saveFileDialog(request) : ui().openFileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty()) return cancelled();

    // Several chosen files come as the folder and the names, NUL separated.
    const QStringList parts = answer.fileName.split(QChar(0));
    const QString folder = parts.size() > 1 ? parts.front() : QFileInfo(answer.fileName).absolutePath();
    m_fileName = answer.fileName;
    m_fileTitle = parts.size() > 1 ? QString() : QFileInfo(answer.fileName).fileName();
    m_filterIndex = answer.filterIndex;
    // Unless told otherwise the dialog leaves the chosen folder current, and
    // later dialogs that start "in the current folder" open there.
    if (!(m_flags & cdl::OFNNoChangeDir) && QFileInfo(folder).isDir()) QDir::setCurrent(folder);
}

void CommonDialogObject::ShowColor() {
    const QColor initial = (m_flags & cdl::CCRGBInit) ? vbColorToQColor(m_color) : QColor(Qt::black);
    const std::optional<QColor> chosen = ui().colorDialog(initial, m_dialogTitle);
    if (!chosen || !chosen->isValid()) return cancelled();
    m_color = qColorToVbColor(*chosen);
}

void CommonDialogObject::ShowPrinter() {
    PrintDialogRequest request;
    // The title set for the file dialogs is theirs: the printer dialogs keep
    // their own ("Print Setup", "Print"), as the one shared dialog object
    // still holds the last file dialog's "Save As" or "Open".
    request.printerName = m_printerName.isEmpty() ? programDefaultPrinter() : m_printerName;
    request.copies = m_copies < 1 ? 1 : m_copies;
    request.fromPage = m_fromPage;
    request.toPage = m_toPage;
    request.maxPage = m_max;
    request.setupOnly = (m_flags & cdl::PDPrintSetup) != 0;
    const PrintDialogAnswer answer = ui().printDialog(request);
    if (!answer.accepted) return cancelled();
    m_printerName = answer.printerName;
    m_copies = answer.copies;
    m_fromPage = answer.fromPage;
    m_toPage = answer.toPage;
    if (m_printerDefault && !answer.printerName.isEmpty()) setProgramDefaultPrinter(answer.printerName);
}

}  // namespace brindle

#include "moc_CommonDialogObject.cpp"
