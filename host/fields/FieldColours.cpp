// Fixed background colours of the fields of an ordinary data-entry form.
#include "host/fields/FieldColours.h"

#include "host/hub/FormSubs.h"
#include "host/fields/FieldStates.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"

namespace brindle {
namespace fieldcolours {
namespace {
// The single binding shared by setFrontFormSource and frontForm; it is empty until one is
// installed.
FrontFormSource& frontSource() {
    static FrontFormSource source;
    return source;
}
}  // namespace

void setFrontFormSource(FrontFormSource source) { frontSource() = std::move(source); }

// The source is asked afresh on each call, so the answer follows whatever window it gives at that
// moment.
QWidget* frontForm() { return frontSource() ? frontSource()() : nullptr; }

}  // namespace fieldcolours

void FormSubs::MyBackColor(QWidget* MyForm) {
    using namespace fieldcolours;
    if (!MyForm) raiseVb(vberr::ObjectRequired);
    // MyForm is not nullptr here, so without a front form this is false.
    const bool isFront = MyForm == frontForm();
    // The try stands inside the loop, so a control that refuses its colour does not keep the rest
    // from getting theirs.
    for (QWidget* c : vbctl::formControls(MyForm)) {
        try {
            const QString type = fieldstate::typeName(c);
            const QString bc = QStringLiteral("BackColor");
            if (type == u"TextBox" || ztControlType(c))
                fieldstate::set(c, bc, kPaletteWhite);
            else if (type == u"CheckBox")
                fieldstate::set(c, bc, kLightYellow);
            else if (type == u"OptionButton" || type == u"Frame")
                fieldstate::set(c, bc, kLightOrange);
            // Tested after the type, so the yellow replaces the white a text box has just been
            // given. The third name counts on the front form only.
            const QString name = c->objectName();
            if (name.compare(u"txtCOMPmmAmount", Qt::CaseInsensitive) == 0 ||
                name.compare(u"txtEscrowAgentLabel", Qt::CaseInsensitive) == 0 ||
                (isFront && name.compare(u"txtNewLoanAmountLablel", Qt::CaseInsensitive) == 0))
                fieldstate::set(c, bc, kLightYellow);
        } catch (const VbError&) {
            // A control without a background colour keeps what it has.
        }
    }
}

}  // namespace brindle
