#include "platform/controls/ZtTextStandIn.h"

#include <QHBoxLayout>

namespace brindle {

ZtTextStandIn::ZtTextStandIn(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this)) {
    // The inner box is part of the control, not a control of the form.
    m_edit->setObjectName(QStringLiteral("qt_zttext_box"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &ZtTextStandIn::Change);
}

QString ZtTextStandIn::Text() const { return m_edit->text(); }

void ZtTextStandIn::setText(const QString& value) { m_edit->setText(value); }

ZtTextRightStandIn::ZtTextRightStandIn(QWidget* parent) : ZtTextStandIn(parent) {
    textBox()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace brindle
