#pragma once
// The hidden conversion window of the contract print windows: a list of the
// PDF files of a folder, a print document to load a saved document into, a
// scratch rich-text box and the PDF writer. The program's PDFs are drawn
// straight from the preview's document; nothing converts through it.
#include <QDialog>

class QListWidget;

namespace brindle {

class PdfWriter;
class PrintDocument;
class RichTextBox;

class dlgDisplayForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* Vp READ Vp)
    Q_PROPERTY(QObject* VsPDF READ VsPDF)
    Q_PROPERTY(QObject* RichTextBox1 READ RichTextBox1)

public:
    explicit dlgDisplayForm(QWidget* parent = nullptr);

    // Lists the PDF files of this folder in File1.
    Q_INVOKABLE void SetPath(const QString& MyPath);

    QObject* Vp() const;
    QObject* VsPDF() const;
    QObject* RichTextBox1() const;
    QListWidget* fileList() const { return m_files; }

private:
    QListWidget* m_files = nullptr;
    PrintDocument* m_vp = nullptr;
    PdfWriter* m_pdf = nullptr;
    RichTextBox* m_rich = nullptr;
};

}  // namespace brindle
