/*
 * Builds a dialog holding a file list, a rich-text box and OK and Cancel buttons, together with a
 * print document and a PDF writer. The constructor makes them all, so the pointers stay valid for
 * the life of the dialog. SetPath fills the list afterwards and can be called again for another
 * folder. Nothing here connects the list to the document or the writer; callers reach those
 * through the accessors.
 */
#include "host/print/dlgDisplayForm.h"

#include "host/fields/RichTextBox.h"
#include "platform/controls/BoxKind.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PdfWriter.h"
#include "platform/printdoc/PrintDocument.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindle {

dlgDisplayForm::dlgDisplayForm(QWidget* parent)
    : QDialog(parent), m_vp(new PrintDocument(this)), m_pdf(new PdfWriter(this)) {
    setObjectName(QStringLiteral("dlgDisplayForm"));
    setWindowTitle(QStringLiteral("-"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    auto* menus = new MenuModel(bar, this);
    // Both items are hidden when the window loads.
    menus->addCommand(nullptr, QStringLiteral("mnuLoadDoc"), QStringLiteral("Load Doc"), false);
    menus->addCommand(nullptr, QStringLiteral("mnuSaveDoc"), QStringLiteral("Save Doc"), false);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    layout->addWidget(m_files);
    m_vp->setObjectName(QStringLiteral("Vp"));
    m_vp->setVisible(false);
    m_pdf->setObjectName(QStringLiteral("VsPDF"));
    m_rich = new RichTextBox(this);
    m_rich->setObjectName(QStringLiteral("RichTextBox1"));
    vbctl::declareBoxKind(m_rich, vbctl::BoxKind::Text);
    layout->addWidget(m_rich);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // The button box turns the roles given above into accepted and rejected, so the two buttons
    // need no click handlers of their own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void dlgDisplayForm::SetPath(const QString& MyPath) {
    // Without this a second call would add the new folder's files below the old ones.
    m_files->clear();
    // The entries are bare file names without the folder, so a caller has to keep MyPath to open
    // one. A folder that does not exist gives an empty list.
    const QStringList pdfs =
        QDir(MyPath).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_files->addItems(pdfs);
}

QObject* dlgDisplayForm::Vp() const { return m_vp; }
QObject* dlgDisplayForm::VsPDF() const { return m_pdf; }
QObject* dlgDisplayForm::RichTextBox1() const { return m_rich; }

}  // namespace brindle

#include "moc_dlgDisplayForm.cpp"
