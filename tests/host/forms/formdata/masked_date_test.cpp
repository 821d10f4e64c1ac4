// The masked date box: the digits typed are its value, and that is what the
// hub stores and puts back; the slashes are only shown.
#include "host/hub/FormSubs.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace brindle {
namespace {

class MaskedDateBox : public test::UiTest {};

// A data form: the hub clears its changed flag once it stored the form.
class DatesForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Formchanged MEMBER m_formchanged)
    bool m_formchanged = true;
};

TEST_F(MaskedDateBox, TypedDigitsAreStoredAndReloadedAsDigits) {
    DatesForm form;
    form.setObjectName(QStringLiteral("frmDates"));
    auto* box = new MaskEdBox(&form);
    box->setObjectName(QStringLiteral("medDate"));
    int changes = 0;
    QObject::connect(box, &MaskEdBox::Change, [&] { ++changes; });
    form.show();
    QApplication::setActiveWindow(&form);
    box->setFocus();
    QTest::keyClicks(box->editBox(), QStringLiteral("0115"));
    EXPECT_EQ(box->Text(), "0115");
    EXPECT_EQ(box->displayText(), "01/15/____");
    EXPECT_EQ(box->SelStart(), 4);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(vbctl::controlTypeName(box), "MaskEdBox");

    FormSubs hub;
    ASSERT_TRUE(hub.DeSelectForm(&form, true));
    const CollItem* stored = hub.DataCol()->Find(QStringLiteral("frmDatesmedDate"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->as<DataItem>()->DataValue, "0115");

    box->setText(QString());
    EXPECT_EQ(box->displayText(), "__/__/____");
    hub.LoadControlsFromCol(&form);
    EXPECT_EQ(box->Text(), "0115");
    EXPECT_EQ(box->displayText(), "01/15/____");
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty());
}

// A click into an empty box puts the caret on the month, wherever it lands,
// so the digits typed make the date they spell; a click among the digits of
// a date keeps the caret where it put it; a click past them leaves the caret
// where a key is taken: after the digits of a part date, and over the whole
// of a whole one, as the program fills it.
TEST_F(MaskedDateBox, AClickPutsTheCaretWhereTheDateCanBeTyped) {
    QWidget form;
    auto* first = new MaskEdBox(&form);
    auto* box = new MaskEdBox(&form);
    box->move(0, 40);
    box->resize(160, box->sizeHint().height());
    form.show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    QApplication::processEvents();
    QLineEdit* edit = box->editBox();
    const QPoint nearTheEnd(edit->width() - 4, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, nearTheEnd);
    EXPECT_EQ(box->SelStart(), 0);
    QTest::keyClicks(edit, QStringLiteral("03112025"));
    EXPECT_EQ(box->Text(), "03112025");

    // Among the digits the click's place stands: the year can be retyped.
    const auto clickAt = [&](const QPoint& at) {
        first->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    };
    int yearX = 0;
    while (yearX < edit->width() && edit->cursorPositionAt(QPoint(yearX, edit->height() / 2)) < 8) ++yearX;
    clickAt(QPoint(yearX, edit->height() / 2));
    EXPECT_GE(box->SelStart(), 4);
    EXPECT_LT(box->SelStart(), 8);
    EXPECT_EQ(box->SelLength(), 0);

    // Past a whole date, filled by the program: the date typed replaces it.
    box->setText(QStringLiteral("12162026"));
    clickAt(nearTheEnd);
    QTest::keyClicks(edit, QStringLiteral("01152027"));
    EXPECT_EQ(box->Text(), "01152027");

    // Past a part date: the digits typed go on from its last.
    box->setText(QStringLiteral("0220"));
    clickAt(nearTheEnd);
    EXPECT_EQ(box->SelStart(), 4);
    QTest::keyClicks(edit, QStringLiteral("2028"));
    EXPECT_EQ(box->Text(), "02202028");
}

TEST_F(MaskedDateBox, SelectionsCountDigits) {
    MaskEdBox box;
    box.setText(QStringLiteral("07/04/2024"));  // only the digits are kept
    EXPECT_EQ(box.Text(), "07042024");
    box.setSelStart(4);
    box.setSelLength(4);
    EXPECT_EQ(box.editBox()->selectedText(), "2024");
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 4);
    box.setSelStart(2);
    box.setSelLength(2);
    EXPECT_EQ(box.editBox()->selectedText(), "04");
    box.setText(QStringLiteral("1231202499"));  // at most eight digits
    EXPECT_EQ(box.Text(), "12312024");
}

}  // namespace
}  // namespace brindle

#include "masked_date_test.moc"
