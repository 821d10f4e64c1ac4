/*
 * Turns a print window's controls off for the length of a job and back on afterwards, and works
 * out the copy count and the wording of print failures.
 */
#include "host/print/PrintingControls.h"

#include "platform/controls/VbControls.h"
#include "platform/core/VbConv.h"

#include <algorithm>

namespace brindle {
namespace {

bool keepsEnabledWhilePrinting(const QWidget* control) {
    const QString type = vbctl::controlTypeName(control);
    return type == QLatin1String("VSPDF") || type == QLatin1String("VSPrinter") || type == QLatin1String("RichTextBox");
}

}  // namespace

PrintingControlsOff::PrintingControlsOff(QWidget* window) {
    if (!window) return;
    for (QWidget* c : vbctl::formControls(window)) {
        if (keepsEnabledWhilePrinting(c)) continue;
        // WA_ForceDisabled marks a control disabled by its own setting, so one that is grey only
        // through its parent is saved as enabled.
        m_controls.emplace_back(c, !c->testAttribute(Qt::WA_ForceDisabled));
    }
    for (auto& [control, own] : m_controls) control->setEnabled(false);
}

PrintingControlsOff::~PrintingControlsOff() {
    for (auto& [control, own] : m_controls)
        if (control) control->setEnabled(own);
}

// Val gives 0 for empty text, which max raises to 1; "3 sets" gives 3.
int copiesOf(const QString& text) { return std::max(1, vb::CInt(vb::Val(text))); }

QString printFailureSource(const VbFailure& f) {
    return f.source.isEmpty() ? QStringLiteral("CorvaneBrindle") : f.source;
}

QString printFailureTail(const VbFailure& f, int step) {
    return QStringLiteral("Error Source: ") + printFailureSource(f) + QStringLiteral(" Error no. ") +
           QString::number(f.number) + u' ' + f.description + QStringLiteral(" Line: ") + QString::number(step);
}

}  // namespace brindle
