#pragma once
// What a print job does to its print window's controls and copies.
#include "platform/core/VbError.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace brindle {

// Disables a print window's controls for as long as it lives (the PDF
// writer, the print-and-preview controls and the rich-text boxes stay as
// they are), then gives each its own Enabled back (not what it showed: a
// box in a frame disabled by design is enabled again with its frame), also
// when printing failed.
class PrintingControlsOff {
public:
    explicit PrintingControlsOff(QWidget* window);
    ~PrintingControlsOff();
    PrintingControlsOff(const PrintingControlsOff&) = delete;
    PrintingControlsOff& operator=(const PrintingControlsOff&) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> m_controls;
};

// The number of copies a copies box asks for: its leading number as a
// whole number; below 1 counts as 1.
int copiesOf(const QString& text);

// The source a print failure names: the raiser's own name, else the
// program's.
QString printFailureSource(const VbFailure& f);
// "Error Source: <source> Error no. <n> <description> Line: <step>", the
// tail of the print module's failure boxes.
QString printFailureTail(const VbFailure& f, int step);

}  // namespace brindle
