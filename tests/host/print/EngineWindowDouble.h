#pragma once
// A print window of the test's own for the contract print engine: page
// boxes that print through the engine's PrintAForm, a box whose pre-print
// hook fails and whose post-print hook counts, the boxes and frame the
// engine must leave as designed, and a pass that can be told to fail the
// way a print document fails.
#include "host/fields/RichTextBox.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace brindle::test {

class EngineWindowDouble : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EditorMode MEMBER editorMode)
    Q_PROPERTY(bool FormActivated MEMBER formActivated)
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
    Q_PROPERTY(QObject* RichTextBox1 READ richTextBox)
    Q_PROPERTY(QObject* vsPrinter1 READ printControl)

public:
    explicit EngineWindowDouble(QObject* hub) : m_hub(hub), doc(new PrintDocument(this)) {
        setObjectName(QStringLiteral("frmDoublePrint"));
        doc->setObjectName(QStringLiteral("vsPrinter1"));
        doc->setPreview(false);
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        menus = new MenuModel(bar, this);
        menus->addArray(nullptr, QStringLiteral("mnuPreview"), QStringLiteral("&Print Preview"));
        menus->addCommand(nullptr, QStringLiteral("mnuHistory"), QStringLiteral("&Transaction History"));
        for (const char* name : {"chkHook", "chkPlain", "chkWorkingFileInforms"}) {
            auto* box = add<QCheckBox>(name);
            box->setTristate(true);
            box->setProperty("Tag", QStringLiteral("1"));
            pages << box;
            layout->addWidget(box);
        }
        informs = add<QComboBox>("cmbInforms");
        informs->setEditable(true);
        paperSize = add<QLineEdit>("txtPaperSize");
        copies = add<QComboBox>("cmbNumberOfCopies");
        copies->setEditable(true);
        collate = add<QCheckBox>("chkCollate");
        frame = add<QGroupBox>("fraByDesign");
        inFrame = new QCheckBox(frame);
        inFrame->setObjectName(QStringLiteral("chkInFrame"));
        frame->setEnabled(false);
        ownOff = add<QCheckBox>("chkOwnOff");
        ownOff->setEnabled(false);
        add<QPushButton>("cmdPrint");
        add<QPushButton>("cmdSave");
        rich = add<RichTextBox>("RichTextBox1");
    }

    // The page boxes in order, each through the engine; a failing pass is
    // the document's own error (a new page without a document).
    Q_INVOKABLE void PrintVsp(bool& NewPageTest) {
        ++passes;
        if (failPasses > 0) {
            --failPasses;
            doc->NewPage();
        }
        QObject* job = objectOf(getRequired(m_hub, u"PrintSubs"));
        bool started = NewPageTest;
        for (QCheckBox* box : pages) callRequired(job, u"PrintAForm", {box, byRef(workingFile), byRef(started)});
    }
    Q_INVOKABLE void PrintVsp() {
        bool newPage = false;
        PrintVsp(newPage);
    }
    Q_INVOKABLE void Preprocess() { ++preprocessed; }
    Q_INVOKABLE void Form_Activate() { formActivated = true; }
    Q_INVOKABLE void chkHookPrePrintSub(QObject* vsP) {
        hookControl = vsP;
        throw VbError(5, QStringLiteral("the hook failed"));
    }
    Q_INVOKABLE void chkHookPostPrintSub(QObject* vsP) {
        hookControl = vsP;
        ++postHooks;
    }

    QObject* richTextBox() const { return rich; }
    QObject* printControl() const { return doc; }
    QCheckBox* page(int i) const { return pages[i]; }

    template <class W>
    W* add(const char* name) {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    QObject* m_hub;
    MenuModel* menus;
    PrintDocument* doc;
    QList<QCheckBox*> pages;
    QComboBox* informs;
    QLineEdit* paperSize;
    QComboBox* copies;
    QCheckBox* collate;
    QGroupBox* frame;
    QCheckBox* inFrame;
    QCheckBox* ownOff;
    RichTextBox* rich;
    bool editorMode = false;
    bool formActivated = false;
    bool formchanged = false;
    QString workingFile;
    int passes = 0;
    int failPasses = 0;
    int postHooks = 0;
    int preprocessed = 0;
    QObject* hookControl = nullptr;
};

// A data-entry form of a batch: its print window, and what it prints.
class BatchFormDouble : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget* PrinterForm MEMBER printerForm)

public:
    explicit BatchFormDouble(QWidget* printWindow) : printerForm(printWindow) {}
    Q_INVOKABLE void PrintAll() { ++printAll; }

    QWidget* printerForm;
    int printAll = 0;
};

}  // namespace brindle::test
