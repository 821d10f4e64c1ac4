#include "statement/setup/dlgChooseCurrentFileOrUntitledChanges.h"

#include "host/commands/CommandWindows.h"
#include "host/hub/HostContract.h"
#include "statement/fields/Module1.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {
constexpr double kChangesChoiceWidth = 6030;
constexpr double kChangesChoiceHeight = 3195;
}  // namespace

dlgChooseCurrentFileOrUntitledChanges::dlgChooseCurrentFileOrUntitledChanges(QWidget* parent)
    : StatementDialog(QStringLiteral("dlgChooseCurrentFileOrUntitledChanges"),
                      QStringLiteral("Choose to Modify Current File or Default Entries"),
                      QSizeF(kChangesChoiceWidth, kChangesChoiceHeight), parent) {
    lblTitle = place<QLabel>(ElasticOne1, "lblTitle", QRectF(120, 120, 5760, 300));
    lblTitle->setText(QStringLiteral("Setup Entries for Stamps/Taxes (1202-1205)"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblChoose = place<QLabel>(ElasticOne1, "lblChoose", QRectF(120, 480, 5760, 300));
    lblChoose->setText(QStringLiteral("Choose an option, then click Proceed"));
    optUntitledFile = place<QRadioButton>(ElasticOne1, "optUntitledFile", QRectF(240, 840, 5640, 660));
    optCurrentFile = place<QRadioButton>(ElasticOne1, "optCurrentFile", QRectF(240, 1560, 5640, 360));
    optCurrentFile->setText(QStringLiteral("Modify current file only"));
    OKButton = place<QPushButton>(ElasticOne1, "OKButton", QRectF(1680, 2280, 1215, 420));
    OKButton->setText(QStringLiteral("Proceed"));
    OKButton->setDefault(true);
    OKButton->setEnabled(false);
    CancelButton = place<QPushButton>(ElasticOne1, "CancelButton", QRectF(3135, 2280, 1215, 420));
    CancelButton->setText(QStringLiteral("Cancel"));

    beginLoad();
    m_proceed = false;
    const QString defaults = QStringLiteral("Modify default entries for future new files.");
    HostContract& h = host();
    if (!h.FileChanged() && h.UsingUnitledFile()) {
        optUntitledFile->setText(defaults);
        optUntitledFile->setEnabled(true);
        lblChoose->setVisible(true);
    } else {
        optUntitledFile->setText(defaults + QStringLiteral("\n(You must start a brand new file before choosing "
                                                           "this option.)"));
        optUntitledFile->setEnabled(false);
        optCurrentFile->setChecked(true);
        OKButton->setEnabled(true);
        lblChoose->setVisible(false);
    }

    for (QRadioButton* option : {optUntitledFile, optCurrentFile})
        connect(option, &QRadioButton::clicked, OKButton, [this] { OKButton->setEnabled(true); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        m_proceed = true;
        hide();
    });
    // Esc and the close box reject the dialog too.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString dlgChooseCurrentFileOrUntitledChanges::Choose() {
    commandwindows::showModal(this);
    QString result;
    if (m_proceed) {
        if (optUntitledFile->isChecked())
            result = QStringLiteral("Untitled");
        else if (optCurrentFile->isChecked())
            result = QStringLiteral("Current");
    }
    close();
    return result;
}

}  // namespace brindle::ledra

#include "moc_dlgChooseCurrentFileOrUntitledChanges.cpp"
