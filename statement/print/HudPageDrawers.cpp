// The page drawers of the statement. Until the pages are drawn in full, page
// 1 starts the legal document and ends with its new page, page 2 leaves its
// page open and page 3 ends the document, as the build relies on; the HUD-1A
// cannot be printed yet and says so.
#include "statement/print/PrintDisplay.h"

#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"
#include "statement/print/modPrint.h"

namespace brindle::ledra {

void PrintDisplay::DrawForm1() {
    m_vp->setPaperSize(5);
    m_vp->setOrientation(0);
    m_vp->StartDoc();
    modPrint::state().FormLeft = m_vp->MarginLeft().toDouble();
    m_vp->NewPage();
}

void PrintDisplay::DrawForm2() { modPrint::state().FormLeft = m_vp->MarginLeft().toDouble(); }

void PrintDisplay::DrawForm1500() {
    modPrint::state().FormLeft = m_vp->MarginLeft().toDouble();
    m_vp->EndDoc();
}

void PrintDisplay::DrawHud1A() { raiseVb(vberr::CantCreateObject); }

}  // namespace brindle::ledra
