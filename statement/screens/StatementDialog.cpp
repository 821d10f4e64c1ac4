#include "statement/screens/StatementDialog.h"

#include <QVBoxLayout>

namespace brindle::ledra {

StatementDialog::StatementDialog(const QString& name, const QString& caption, const QSizeF& designTwips,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Twips at the design screen's 15 per pixel.
    resize(static_cast<int>(designTwips.width() / 15), static_cast<int>(designTwips.height() / 15));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ElasticOne1 = new ElasticOne(this);
    ElasticOne1->setObjectName(QStringLiteral("ElasticOne1"));
    ElasticOne1->setDesignSize(designTwips);
    layout->addWidget(ElasticOne1);
    // The dialog is fitted to the screen (FitDialogToScreen) once the
    // statement forms' layout offers it.
}

void StatementDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_formActivated = true;
}

}  // namespace brindle::ledra
