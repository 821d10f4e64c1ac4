#include "statement/shell/clsControlsSpecial.h"

namespace brindle::ledra {

clsControlsSpecial::clsControlsSpecial(QObject* parent) : QObject(parent) {}

QObject* clsControlsSpecial::StatusBar() const {
    if (m_statusBar) return m_statusBar;
    return m_myForm ? m_myForm->findChild<QObject*>(QStringLiteral("elStatus")) : nullptr;
}

}  // namespace brindle::ledra
