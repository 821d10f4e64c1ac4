#pragma once
// A test form with one control of each class, made through the library's
// factory, and counters of the events the form's handlers see.
#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QWidget>
#include <memory>
#include <utility>

namespace brindle::test {

struct ControlClass {
    const char* registeredName;
    const char* typeName;
    bool multiLine;
};

inline constexpr ControlClass kClasses[] = {
    {"ztTextControl.ztText", "ztText", false},
    {"ztTextControl.ztTextRight", "ztTextRight", true},
};

class ControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("frmTest"));
        form->resize(400, 300);
    }

    // A control of the class on the test form, sized like a field.
    ZtTextControlBase* make(const ControlClass& c, const QString& name = QStringLiteral("txtField")) {
        auto* w = zttext::createControl(QString::fromLatin1(c.registeredName), form.get(), name);
        auto* control = qobject_cast<ZtTextControlBase*>(w);
        EXPECT_TRUE(control);
        control->setGeometry(10, 10, 200, 40);
        return control;
    }

    // Two controls of the class, one under the other, on the form shown and
    // active: the first holds `first`, the second `second`.
    std::pair<ZtTextControlBase*, ZtTextControlBase*> showTwo(const ControlClass& c, const QString& first,
                                                              const QString& second) {
        ZtTextControlBase* a = make(c, QStringLiteral("txtFirst"));
        ZtTextControlBase* b = make(c, QStringLiteral("txtSecond"));
        b->move(10, 60);
        form->show();
        QApplication::setActiveWindow(form.get());
        a->setText(first);
        b->setText(second);
        return {a, b};
    }

    // Counts Change events.
    static std::shared_ptr<int> countChanges(ZtTextControlBase* control) {
        auto count = std::make_shared<int>(0);
        QObject::connect(control, &ZtTextControlBase::Change, control, [count] { ++*count; });
        return count;
    }

    std::unique_ptr<QWidget> form;
};

}  // namespace brindle::test
