#pragma once
// A form library for the control tests. Its form frmAmounts places a
// ztText "txtName" and a ztTextRight "txtAmount" by their registered names
// and handles their events as the statement screens do: txtAmount's
// KeyPress drops every character but digits, "." and Backspace, and each
// Change of either field is counted in the form's ChangeCount.
#include "platform/dispatch/FormLibraryFactory.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace brindle::zttexttest {

class ZtTextTestForms : public QObject, public brindle::FormLibraryFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrindleFormLibraryFactory_iid FILE "zttexttestforms.json")
    Q_INTERFACES(brindle::FormLibraryFactory)

public:
    QObject* createEntry(const QString& className) override;
};

class frmAmounts : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ChangeCount READ ChangeCount)

public:
    frmAmounts();
    int ChangeCount() const { return m_changes; }

private:
    int m_changes = 0;
};

class clsAForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget* frmAmountsObject READ frmAmountsObject)

public:
    ~clsAForm() override;
    QWidget* frmAmountsObject();

private:
    QPointer<QWidget> m_form;
};

}  // namespace brindle::zttexttest
