// What the print windows' boxes take: every box a user could type into
// (shown now or by a later choice) says its kind, and a box that keeps to
// a count (a paper size, a number of copies, a page number) takes by
// typing exactly what a count of its range takes: the rest is put back,
// with one word, once the box is left.
#include "PrintFixture.h"

#include "SamplePrint.h"
#include "host/hub/Edition.h"
#include "host/print/dlgDisplayForm.h"
#include "host/print/dlgHistory.h"
#include "host/print/frmPrint.h"
#include "host/print/frmPrintFarBar.h"
#include "host/print/frmPrintFarBarFar.h"
#include "host/print/frmPrintFarRes.h"
#include "host/print/frmPrintPicFill.h"
#include "platform/controls/BoxKind.h"
#include "support/KindInputs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace brindle {
namespace {

// The boxes of a window that take typing, shown or not: line edits (a
// list's own edit line stands for its list), editable lists, text boxes
// and spin boxes that are not read-only.
QList<QWidget*> typingBoxes(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const bool inner = qobject_cast<QComboBox*>(w->parentWidget()) ||
                               qobject_cast<QAbstractSpinBox*>(w->parentWidget());
            if (!inner && !edit->isReadOnly()) out << w;
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (list->isEditable()) out << w;
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) out << w;
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly()) out << w;
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (!spin->isReadOnly()) out << w;
        }
    }
    return out;
}

QString nameOf(const QWidget* box) {
    const QVariant index = box->property("Index");
    return box->objectName() + (index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString());
}

class PrintWindowKinds : public test::PrintMembersTest {
protected:
    void SetUp() override {
        PrintMembersTest::SetUp();
        SettlementEdition = false;
        Publics::EditionExtensions();
        hub.setMyAppTitle(QStringLiteral("Print Window Kinds"));
    }
    void TearDown() override {
        SettlementEdition = true;
        Publics::EditionExtensions();
        PrintMembersTest::TearDown();
    }

    // Every print window of the contracts edition, as made.
    std::vector<std::unique_ptr<QWidget>> printWindows() {
        std::vector<std::unique_ptr<QWidget>> out;
        out.emplace_back(new tabssample::frmSamplePrint(&hub));
        out.emplace_back(new frmPrintFarBarFar(hub));
        out.emplace_back(new frmPrintFarBar(hub));
        out.emplace_back(new frmPrintFarRes(hub));
        out.emplace_back(new frmPrintPicFill(hub));
        out.emplace_back(new frmPrint(hub));
        out.emplace_back(new dlgHistory(hub));
        out.emplace_back(new dlgDisplayForm());
        return out;
    }
};

TEST_F(PrintWindowKinds, EveryBoxATypingUserCouldReachSaysWhatItTakes) {
    for (const auto& window : printWindows()) {
        QStringList undeclared, countsWithoutRange;
        for (QWidget* box : typingBoxes(window.get())) {
            const std::optional<vbctl::DeclaredKind> kind = vbctl::declaredBoxKind(box);
            if (!kind)
                undeclared << nameOf(box);
            else if (kind->kind == vbctl::BoxKind::Count && kind->most < kind->least)
                countsWithoutRange << nameOf(box);
        }
        EXPECT_EQ(undeclared, QStringList()) << window->objectName().toStdString();
        EXPECT_EQ(countsWithoutRange, QStringList()) << window->objectName().toStdString();
    }
}

// Each count box typed into by keys and left by Tab, with every input of
// its kind: taken, it stays as typed; refused, the box holds what it held
// before and one word is said.
TEST_F(PrintWindowKinds, ACountBoxTakesByTypingWhatACountOfItsRangeTakes) {
    tabssample::frmSamplePrint sample(&hub);
    frmPrintFarBar fb5(hub);
    frmPrintFarRes farRes(hub);
    // The developer's panel, where its paper size stands.
    farRes.findChild<QWidget*>(QStringLiteral("Picture1"))->show();
    const struct {
        QWidget* window;
        const char* box;
    } boxes[] = {
        {&sample, "txtPaperSize"},
        {&sample, "cmbNumberOfCopies"},
        {&fb5, "txtPnRider1"},
        {&farRes, "txtPaperSize"},
    };
    for (const auto& b : boxes) {
        b.window->show();
        QApplication::setActiveWindow(b.window);
        auto* control = b.window->findChild<QWidget*>(QLatin1String(b.box));
        ASSERT_NE(control, nullptr) << b.box;
        auto* edit = qobject_cast<QComboBox*>(control) ? qobject_cast<QComboBox*>(control)->lineEdit()
                                                       : qobject_cast<QLineEdit*>(control);
        ASSERT_NE(edit, nullptr) << b.box;
        const std::optional<vbctl::DeclaredKind> kind = vbctl::declaredBoxKind(control);
        ASSERT_TRUE(kind && kind->kind == vbctl::BoxKind::Count) << b.box;
        for (const test::KindInput& input : test::inputsOfKind(*kind)) {
            SCOPED_TRACE(std::string(b.box) + " \"" + input.text.toStdString() + "\": " + input.why.toStdString());
            edit->setFocus();
            edit->selectAll();
            const QString held = edit->text();
            QTest::keyClicks(edit, input.text);
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
            const QStringList said = titles();
            test::scriptedUi().clear();
            if (input.verdict == test::KindVerdict::Taken) {
                EXPECT_EQ(edit->text(), input.text);
                EXPECT_EQ(said, QStringList());
            } else {
                EXPECT_EQ(edit->text(), held);
                EXPECT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
            }
        }
        b.window->hide();
    }
}

}  // namespace
}  // namespace brindle
