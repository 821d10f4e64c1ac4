#pragma once
// Small data-entry forms for the field-event tests: three line edits whose
// handlers log every event, a control array, and the members the hub reads
// by name (FormActivated, Formchanged, the picture-fill members).
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace brindle::fieldstest {

class FieldForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER formActivated)
    Q_PROPERTY(bool Formchanged MEMBER formchanged)
    Q_PROPERTY(bool PicFillForm MEMBER picFillForm)
    Q_PROPERTY(bool XORestored MEMBER xoRestored)
    Q_PROPERTY(QObject* lastcontrol MEMBER lastcontrol)
    Q_PROPERTY(QObject* tbsOptions MEMBER tbsOptions)

public:
    explicit FieldForm(const QString& name = QStringLiteral("frmFields")) {
        setObjectName(name);
        txt1 = addLine("txt1");
        txt2 = addLine("txt2");
        txt3 = addLine("txt3");
        for (int i = 0; i < 2; ++i) {
            auto* e = addLine("txtArr");
            e->setProperty("Index", i);
            arr[i] = e;
        }
        chk1 = new QCheckBox(this);
        chk1->setObjectName(QStringLiteral("chk1"));
        setGeometry(0, 0, 400, 300);
    }
    QLineEdit* addLine(const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(10, 10 + 30 * static_cast<int>(children().size()), 200, 24);
        return e;
    }

    bool formActivated = true;
    bool formchanged = false;
    bool picFillForm = false;
    bool xoRestored = true;
    QObject* lastcontrol = nullptr;
    QObject* tbsOptions = nullptr;

    QLineEdit* txt1;
    QLineEdit* txt2;
    QLineEdit* txt3;
    QLineEdit* arr[2];
    QCheckBox* chk1;
    QStringList log;
    // What txt1's validation does besides refusing "bad".
    enum class Extra { None, Box, Throw, StealFocus } extra = Extra::None;
    int arrayIndexSeen = -1;

    Q_INVOKABLE void txt1_Validate(bool& Cancel) {
        log << QStringLiteral("txt1_Validate");
        if (extra == Extra::Throw) raiseVb(5, QStringLiteral("Invalid procedure call or argument"));
        if (extra == Extra::Box) MsgBox(QStringLiteral("That entry is refused."));
        if (extra == Extra::StealFocus) {
            // Focus wandering while the handler runs (a box it shows, a
            // field it selects) starts no second validation.
            QWidget* target = QApplication::focusWidget();
            txt3->setFocus();
            QApplication::processEvents();
            if (target) target->setFocus();
        }
        if (txt1->text() == QLatin1String("bad")) Cancel = true;
    }
    // An amount field that forwards its validation to the hub.
    Q_INVOKABLE void txt3_Validate(bool& Cancel) {
        log << QStringLiteral("txt3_Validate");
        MyFormSubs().MyValidate(txt3, Cancel, QStringLiteral("dollars"));
    }
    Q_INVOKABLE void txt1_GotFocus() { log << QStringLiteral("txt1_GotFocus"); }
    Q_INVOKABLE void txt1_LostFocus() { log << QStringLiteral("txt1_LostFocus"); }
    // Key handlers of a plain text box: "x" is refused, "a" becomes "b";
    // as an amount's filter, it refuses control characters but Backspace.
    Q_INVOKABLE void txt2_KeyPress(qint16& KeyAscii) {
        if (KeyAscii == 'x' || (KeyAscii < 32 && KeyAscii != 8)) KeyAscii = 0;
        if (KeyAscii == 'a') KeyAscii = 'b';
    }
    Q_INVOKABLE void txt2_GotFocus() { log << QStringLiteral("txt2_GotFocus"); }
    Q_INVOKABLE void txt2_LostFocus() { log << QStringLiteral("txt2_LostFocus"); }
    Q_INVOKABLE void txt3_GotFocus() { log << QStringLiteral("txt3_GotFocus"); }
    Q_INVOKABLE void chk1_Validate(bool& Cancel) {
        log << QStringLiteral("chk1_Validate");
        Cancel = true;
    }
    Q_INVOKABLE void txtArr_Validate(int Index, bool& Cancel) {
        arrayIndexSeen = Index;
        Cancel = arr[Index]->text() == QLatin1String("bad");
    }
};

// The status line of a main window, as field messages reach it.
class FakeStatusBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "StatusBar")
    Q_PROPERTY(QString SimpleText MEMBER simpleText)
public:
    using QWidget::QWidget;
    QString simpleText;
};

class FakeMainWindow : public QWidget {
public:
    FakeMainWindow() {
        setObjectName(QStringLiteral("frmMain"));
        bar = new FakeStatusBar(this);
        bar->setObjectName(QStringLiteral("sbStatusBar"));
    }
    FakeStatusBar* bar;
};

}  // namespace brindle::fieldstest
