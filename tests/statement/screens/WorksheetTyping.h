#pragma once
// Typing into a worksheet's box and leaving it, as the field router runs
// the box's events: the text the box had is its value at focus time.
#include "platform/controls/VbControls.h"
#include "statement/dialogs/WorksheetDialog.h"
#include "statement/fields/clsControls.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace brindle::test {

// True when the box refused the entry (its validation set Cancel).
inline bool typeInto(ledra::WorksheetDialog& w, QWidget* box, const QString& text) {
    w.fieldEvents()->setOldVal(vbctl::valueText(box));
    vbctl::setText(box, text);
    QVariantList args{false};
    EXPECT_TRUE(w.FieldEvent(box->objectName() + QStringLiteral("_Validate"), {}, args));
    return args[0].toBool();
}

}  // namespace brindle::test
