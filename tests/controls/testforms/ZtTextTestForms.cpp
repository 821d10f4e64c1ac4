/*
 * Builds an entry object by class name and, through it, a form with two text fields wired to
 * handlers. The entry creates the form on the first request, hands out the same one while it
 * lives, and deletes it in its destructor. Both fields raise one shared change counter.
 */
#include "ZtTextTestForms.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"

namespace brindle::zttexttest {

QObject* ZtTextTestForms::createEntry(const QString& className) {
    if (className.compare(QLatin1String("clsAForm"), Qt::CaseInsensitive) == 0) return new clsAForm();
    return nullptr;
}

frmAmounts::frmAmounts() {
    setObjectName(QStringLiteral("frmAmounts"));
    resize(300, 200);
    auto* name = qobject_cast<ZtTextControlBase*>(
        zttext::createControl(QStringLiteral("ztTextControl.ztText"), this, QStringLiteral("txtName")));
    auto* amount = qobject_cast<ZtTextControlBase*>(
        zttext::createControl(QStringLiteral("ztTextControl.ztTextRight"), this, QStringLiteral("txtAmount")));
    name->setGeometry(10, 10, 200, 24);
    amount->setGeometry(10, 40, 200, 24);
    for (ZtTextControlBase* field : {name, amount})
        connect(field, &ZtTextControlBase::Change, this, [this] { ++m_changes; });
    connect(amount, &ZtTextControlBase::KeyPress, this, [](qint16& KeyAscii) {
        const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
        // KeyAscii is a reference, so writing 0 cancels the character; 8 is Backspace.
        if (!digit && KeyAscii != '.' && KeyAscii != 8) KeyAscii = 0;
    });
}

// The QPointer reads null once the form is gone, which makes this delete harmless.
clsAForm::~clsAForm() { delete m_form.data(); }

QWidget* clsAForm::frmAmountsObject() {
    if (!m_form) m_form = new frmAmounts();
    return m_form;
}

}  // namespace brindle::zttexttest

#include "moc_ZtTextTestForms.cpp"
