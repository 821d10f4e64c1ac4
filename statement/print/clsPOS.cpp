#include "statement/print/clsPOS.h"

namespace brindle::ledra {

namespace {

bool cursorHoldsObject(const QVariant& v) {
    return v.isValid() && v.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

double cursorNumber(const QVariant& v) { return v.isValid() && !cursorHoldsObject(v) ? v.toDouble() : 0.0; }

}  // namespace

clsPOS::clsPOS(QObject* parent) : QObject(parent) {}

void clsPOS::GoToPos(double Amount) { m_raw = Amount; }

void clsPOS::Move(double Amount) { m_raw = cursorNumber(m_raw) + Amount; }

void clsPOS::setValue(const QVariant& vData) {
    if (cursorHoldsObject(vData)) {
        m_raw = vData;
        return;
    }
    m_posStart = cursorNumber(vData);
    m_raw = m_posStart;
}

QVariant clsPOS::Value() const {
    if (cursorHoldsObject(m_raw)) return m_raw;
    return value();
}

double clsPOS::value() const { return m_posStart + expansionFactor() * (cursorNumber(m_raw) - m_posStart); }

void clsPOS::setExpansion(const QVariant& factor) { m_expansion = factor; }

QVariant clsPOS::Expansion() const {
    if (cursorHoldsObject(m_expansion)) return m_expansion;
    return expansionFactor();
}

double clsPOS::expansionFactor() const {
    const double f = cursorNumber(m_expansion);
    return f < 0.1 ? 1.0 : f;
}

}  // namespace brindle::ledra

#include "moc_clsPOS.cpp"
