#pragma once
// "Enter Names of Buyers" (or Sellers): the two persons of a contract party
// typed apart, their relation chosen, and the combined line shown as it
// will print ("Ann Lee and Bob Lee, husband and wife"). OK writes the three
// texts into the form's three boxes (Person1, Person2, FullName, in that
// order); Cancel, Escape and the close box write nothing.
//
// The window is built bare; setting NameType (the opener sets it first)
// fills in the captions and the relations. Each person box takes at most
// 31 typed characters (pasted or preset text may be longer); the combined
// line is held to 76 characters at OK.
#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QStatusBar;

namespace brindle {

class FormSubs;

class dlgNames : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString NameType READ NameType WRITE setNameType)
    Q_PROPERTY(QObject* Person1 READ Person1 WRITE setPerson1)
    Q_PROPERTY(QObject* Person2 READ Person2 WRITE setPerson2)
    Q_PROPERTY(QObject* FullName READ FullName WRITE setFullName)

public:
    explicit dlgNames(FormSubs& hub, QWidget* parent = nullptr);

    QString NameType() const { return m_nameType; }
    // Runs the load: width, captions, the ten relations.
    void setNameType(const QString& value);
    QObject* Person1() const { return m_person1.data(); }
    void setPerson1(QObject* box) { m_person1 = box; }
    QObject* Person2() const { return m_person2.data(); }
    void setPerson2(QObject* box) { m_person2 = box; }
    QObject* FullName() const { return m_fullName.data(); }
    void setFullName(QObject* box) { m_fullName = box; }

    QLineEdit* person1Box() const { return m_txtPerson1; }
    QLineEdit* person2Box() const { return m_txtPerson2; }
    QLineEdit* fullNameBox() const { return m_txtFullName; }
    QComboBox* relationBox() const { return m_combo; }
    QStatusBar* statusBar() const { return m_status; }

    // The OK button.
    void okClicked();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormSubs& m_hub;
    void BuildCombinedName();
    void personChanged(QLineEdit* box);
    // Runs a handler; a failure shows the field error box with its tag.
    template <class F>
    void guarded(const char* tag, F&& handler, bool noBlankAfterText = false);

    QString m_nameType;
    QPointer<QObject> m_person1;
    QPointer<QObject> m_person2;
    QPointer<QObject> m_fullName;
    QLineEdit* m_txtPerson1;
    QLineEdit* m_txtPerson2;
    QLineEdit* m_txtFullName;
    QComboBox* m_combo;
    QStatusBar* m_status;
};

}  // namespace brindle
