#pragma once
// What the tests of the page-2 entry screens share: a statement with its
// totals, a page-2 form prepared and on screen as the host shows it, and
// the user's typing into a box (focus, keys, Tab).
#include "shell/TemplateTestSupport.h"
#include "support/TabClick.h"

#include "controls/ZtTextControlBase.h"
#include "platform/controls/VbControls.h"
#include "statement/calc/clsHud.h"
#include "statement/fields/FieldAccess.h"

#include <QApplication>
#include <QTest>

namespace brindle::test {

class PageTwoTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ledra::EnsureHudTotals();
    }

    // The form prepared on `tab` (its number on the strip), on screen,
    // active and activated.
    ledra::StatementForm* open(ledra::StatementFormId id, int tab) {
        ledra::StatementForm* f = prepared(id, tab);
        showActive(f);
        if (!f->FormActivated()) f->Form_Activate();
        scriptedUi().clear();
        return f;
    }
    // Puts a test's own form of a page-2 class in the library's place.
    template <class F>
    F* own(ledra::StatementFormId id) {
        auto* f = new F();
        ledra::Module1().forms[static_cast<size_t>(id)] = f;
        hub->FormSizer(f, nullptr, true);
        return f;
    }

    // The box of a field of the form on screen.
    static ZtTextControlBase* fieldBox(const QString& name) {
        QWidget* form = nullptr;
        return qobject_cast<ZtTextControlBase*>(ledra::FieldControl(name, form));
    }
    static ZtTextControlBase* fieldBox(const char* name) { return fieldBox(QString::fromLatin1(name)); }
    // The box's tab picked on its form's strip when its picture is hidden,
    // then the focus put in it.
    static void focus(QWidget* box) {
        QWidget* picture = box->parentWidget();
        if (!picture->isVisible()) {
            if (auto* f = qobject_cast<ledra::StatementForm*>(vbctl::controlForm(box))) {
                QApplication::setActiveWindow(f);
                QApplication::processEvents();
                TabStrip* strip = f->tabStrip();
                test::clickTabOf(strip, picture->property("Index").toInt());
            }
        }
        EXPECT_TRUE(picture->isVisible()) << "the tab of picture " << picture->property("Index").toInt();
        box->setFocus();
        QApplication::processEvents();
    }
    // The user replaces the box's text with `keys` and leaves it with Tab.
    static void type(ZtTextControlBase* box, const QString& keys) {
        focus(box);
        box->setSelStart(0);
        box->setSelLength(box->Text().size());
        if (keys.isEmpty())
            QTest::keyClick(box->txtTextBox(), Qt::Key_Delete);
        else
            QTest::keyClicks(box->txtTextBox(), keys);
        QTest::keyClick(box->txtTextBox(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void type(const char* field, const char* keys) { type(fieldBox(field), QString::fromLatin1(keys)); }

    static void set(const QString& field, const QString& value) {
        bool written = false;
        ledra::SetFieldValue(field, value, written);
    }
    static void set(const char* field, const char* value) { set(QString::fromLatin1(field), QString::fromLatin1(value)); }
    static QString value(const char* field) { return ledra::FieldValue(QString::fromLatin1(field)); }
    static QString value(const QString& field) { return ledra::FieldValue(field); }

    // The prompts of the boxes shown so far.
    static QStringList prompts() {
        QStringList out;
        for (const UiCall& c : scriptedUi().boxes()) out << c.prompt;
        return out;
    }
};

}  // namespace brindle::test
