#pragma once
// The field-event handler of a statement form, held in the form's public
// `ztControls` from the form's construction on. These are its data members;
// the host reads and writes them by name (ChangeColEntry raises
// NoChangeEvent around a write into the active form).
#include "platform/core/Collection.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>

namespace brindle::ledra {

class clsControlsSpecial : public QObject {
    Q_OBJECT
    // One shot: the next GotFocus keeps OldVal.
    Q_PROPERTY(bool NoGotFocus READ NoGotFocus WRITE setNoGotFocus)
    // While True, changes mark neither the form nor the file.
    Q_PROPERTY(bool NoFileOrFormChanged READ NoFileOrFormChanged WRITE setNoFileOrFormChanged)
    // Boxes by field name; left unset on the statement forms.
    Q_PROPERTY(std::shared_ptr<brindle::Collection> colZtControls READ colZtControls WRITE setColZtControls)
    // The focused box's value when it got the focus or was last validated.
    Q_PROPERTY(QVariant OldVal READ OldVal WRITE setOldVal)
    // While True, changes are ignored.
    Q_PROPERTY(bool NoChangeEvent READ NoChangeEvent WRITE setNoChangeEvent)
    Q_PROPERTY(QObject* MySubs READ MySubs WRITE setMySubs)
    Q_PROPERTY(QObject* PrinterForm READ PrinterForm WRITE setPrinterForm)
    Q_PROPERTY(QObject* MyForm READ MyForm WRITE setMyForm)
    // The status line: the one set, else the form's elStatus.
    Q_PROPERTY(QObject* StatusBar READ StatusBar WRITE setStatusBar)

public:
    explicit clsControlsSpecial(QObject* parent = nullptr);

    bool NoGotFocus() const { return m_noGotFocus; }
    void setNoGotFocus(bool value) { m_noGotFocus = value; }
    bool NoFileOrFormChanged() const { return m_noFileOrFormChanged; }
    void setNoFileOrFormChanged(bool value) { m_noFileOrFormChanged = value; }
    std::shared_ptr<Collection> colZtControls() const { return m_colZtControls; }
    void setColZtControls(std::shared_ptr<Collection> value) { m_colZtControls = std::move(value); }
    QVariant OldVal() const { return m_oldVal; }
    void setOldVal(const QVariant& value) { m_oldVal = value; }
    bool NoChangeEvent() const { return m_noChangeEvent; }
    void setNoChangeEvent(bool value) { m_noChangeEvent = value; }
    QObject* MySubs() const { return m_mySubs; }
    void setMySubs(QObject* value) { m_mySubs = value; }
    QObject* PrinterForm() const { return m_printerForm; }
    void setPrinterForm(QObject* value) { m_printerForm = value; }
    QObject* MyForm() const { return m_myForm; }
    void setMyForm(QObject* value) { m_myForm = value; }
    QObject* StatusBar() const;
    void setStatusBar(QObject* value) { m_statusBar = value; }

private:
    bool m_noGotFocus = false;
    bool m_noFileOrFormChanged = false;
    std::shared_ptr<Collection> m_colZtControls;
    QVariant m_oldVal;
    bool m_noChangeEvent = false;
    QPointer<QObject> m_mySubs;
    QPointer<QObject> m_printerForm;
    QPointer<QObject> m_myForm;
    QPointer<QObject> m_statusBar;
};

}  // namespace brindle::ledra
