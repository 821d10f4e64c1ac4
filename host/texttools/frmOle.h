#pragma once
// "Generate or Edit Addendum": the transaction's own addendum document,
// generated from the shipped template beside the transaction file and
// edited in the desktop's word processor. The hidden fields take the
// transaction's shared names and legal description at load; the three
// options choose the document's file type. While the dialog is open, a save
// of the document in the word processor is noticed and can be recorded
// with the transaction; the program never writes over the edited document.
#include <QDialog>
#include <QString>

#include <array>
#include <utility>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace brindle {

class ExternalDocument;
class FormSubs;

class frmOle : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AddendumExtension READ AddendumExtension WRITE setAddendumExtension)
    Q_PROPERTY(bool WordProcessorChanged READ WordProcessorChanged)

public:
    explicit frmOle(FormSubs& hub, QWidget* parent = nullptr);

    QString AddendumExtension() const { return m_extension; }
    void setAddendumExtension(const QString& value) { m_extension = value; }
    bool WordProcessorChanged() const { return m_wordProcessorChanged; }

    // Generate Now.
    void OKButton_Click();
    // Edit in Word Processor.
    void cmdEditInWp_Click();
    // Save Word Processor Changes: records the document the word processor
    // saved with the transaction.
    void cmdSaveWp_Click();
    // The document changed on disk.
    void OLE1_Updated();

    // Close, Esc and the close box: unrecorded changes are asked about first.
    void reject() override;

private:
    // The document watched for saves, else the one the transaction names.
    QString editedDocument() const;
    // Opens the document in the word processor; raises when it cannot.
    static void openInWordProcessor(const QString& path);
    // Edit in Word Processor and the existing file's label, from MyAddendumFile.
    void refreshExisting();
    // The options and the file types they choose.
    std::array<std::pair<QRadioButton*, const char*>, 3> fileTypes() const;
    QPlainTextEdit* hiddenField(const char* name);
    QString fieldText(const char* name) const;

    FormSubs& m_hub;
    QString m_extension;
    bool m_wordProcessorChanged = false;
    QLabel* m_lblExistingName;
    QRadioButton* m_optDoc;
    QRadioButton* m_optWpd;
    QRadioButton* m_optRtf;
    QPushButton* m_cmdEditInWp;
    QPushButton* m_cmdSaveWp;
    // The document being edited, watched for saves.
    ExternalDocument* m_document;
};

}  // namespace brindle
