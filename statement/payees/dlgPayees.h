#pragma once
// The modal "Payees" window of the statement: the open file's payees beside
// the master payees, an edit group for one payee, and the commands that add,
// edit, delete and copy payees and assign one to the statement field the
// window was opened for. A thin window over PayeesWindowModel, which holds
// what it shows and does; this class only mirrors the model into its
// controls and hands it the user's clicks and typing. Made afresh for each
// opening (clsPayees::MenuPayees).
#include "statement/dialogs/StatementDialog.h"
#include "statement/payees/PayeesWindowModel.h"

#include <QPointer>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace brindle::ledra {

class dlgPayees : public StatementDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* MyHudControl READ MyHudControl)

public:
    // Loads the window for the statement box that had the focus.
    explicit dlgPayees(QObject* hudControl, QWidget* parent = nullptr);

    QObject* MyHudControl() const { return m_hudControl.data(); }
    PayeesWindowModel& model() { return m_model; }

    // The window's activation (also run when it is first shown).
    void Form_Activate();
    // A user's click on an entry of a list box (ignored before activation).
    void lstPayees_Click(PayeesWindowModel::Which list, int row);
    void lstPayees_DblClick(PayeesWindowModel::Which list);

    // Focus and validation of the edit group's boxes, called by the field
    // router.
    Q_INVOKABLE void ztPayeeName_GotFocus();
    Q_INVOKABLE void ztPayeeName_LostFocus();
    Q_INVOKABLE void ztPayeeName_Validate(bool& Cancel);
    Q_INVOKABLE void ztPayeeAddress_GotFocus(int Index);
    Q_INVOKABLE void ztPayeeAddress_LostFocus(int Index);
    Q_INVOKABLE void ztPayeeAddress_Validate(int Index, bool& Cancel);
    Q_INVOKABLE void lstFilePayees_GotFocus();
    Q_INVOKABLE void lstMasterPayees_GotFocus();
    Q_INVOKABLE void cmdAdd_GotFocus(int Index);
    Q_INVOKABLE void CancelButton_GotFocus();

    QLabel* Label1 = nullptr;
    QLabel* lblCurrentPayee = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmdDeselectPayee = nullptr;
    QPushButton* CancelButton = nullptr;
    QListWidget* lstFilePayees = nullptr;
    QListWidget* lstMasterPayees = nullptr;
    QPushButton* cmdCopyToMaster = nullptr;   // cmdAdd(1)
    QPushButton* cmdRemove = nullptr;
    QWidget* ztPayeeName = nullptr;
    std::array<QWidget*, 6> ztPayeeAddress{};
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdSaveAsNew = nullptr;      // cmdAdd(0)
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSaveChanges = nullptr;
    QPushButton* cmdCancelEdit = nullptr;
    QWidget* ztPayeeAddressMulti = nullptr;
    ElasticOne* ElasticOne2 = nullptr;
    ElasticOne* elStatus = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a command of the model, then shows what it left; a failure is
    // reported in the window's own message.
    template <class F>
    void command(F&& f);
    void sync();
    QWidget* keyboardAfterCommand() const;
    void syncList(QListWidget* box, const QList<PayeesWindowModel::Entry>& entries, int selection);
    void boxChanged(QWidget* box, int index);
    void focusIn(QWidget* box);

    QPointer<QObject> m_hudControl;
    PayeesWindowModel m_model;
    bool m_filling = false;
};

}  // namespace brindle::ledra
