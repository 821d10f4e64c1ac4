#pragma once
// What the tests of the calculation worksheets share: a statement form that
// opened a worksheet (its cancel flag and the decimals of its daily
// interest box), and a box of a worksheet entered and left as a user does.
#include "statement/screens/CalculationWorksheet.h"

#include "platform/controls/VbControls.h"

#include <QPushButton>
#include <QVariantList>
#include <QWidget>

namespace brindle::test {

class OpeningForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ModalCalculationCancelled READ ModalCalculationCancelled WRITE setModalCalculationCancelled)
    Q_PROPERTY(int PpiDecimalPlaces READ PpiDecimalPlaces)

public:
    explicit OpeningForm(int decimals = 0) : m_decimals(decimals) { setObjectName(QStringLiteral("frmOpening")); }
    bool ModalCalculationCancelled() const { return m_cancelled; }
    void setModalCalculationCancelled(bool value) { m_cancelled = value; }
    int PpiDecimalPlaces() const { return m_decimals; }

private:
    bool m_cancelled = false;
    int m_decimals;
};

// Enters the box, types the text and leaves it, through the handlers the
// field router calls; True when the box refused the text.
inline bool enterBox(ledra::CalculationWorksheet& worksheet, QWidget* box, const QString& typed) {
    QVariantList none;
    worksheet.FieldEvent(box->objectName() + QStringLiteral("_GotFocus"), QVariant(), none);
    vbctl::setText(box, typed);
    QVariantList cancel{false};
    worksheet.FieldEvent(box->objectName() + QStringLiteral("_Validate"), QVariant(), cancel);
    return cancel[0].toBool();
}

// The three ways a worksheet closes without OK.
enum class CloseWay { CancelButton, Escape, CloseBox };
inline constexpr CloseWay kCloseWays[] = {CloseWay::CancelButton, CloseWay::Escape, CloseWay::CloseBox};

inline void closeWithoutOk(ledra::CalculationWorksheet& worksheet, CloseWay way) {
    switch (way) {
        case CloseWay::CancelButton: worksheet.CancelButton->click(); break;
        case CloseWay::Escape: worksheet.reject(); break;
        case CloseWay::CloseBox:
            // Only a window on screen has a close box to press.
            worksheet.show();
            worksheet.close();
            break;
    }
}

}  // namespace brindle::test
