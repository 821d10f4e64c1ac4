#pragma once
// "Addendum to Contract [Built-In Multi-Page]": the program's own data-entry
// form for an addendum to the FAR/BAR contract that runs over as many
// printed pages as its terms need ("<<PB>>" starts a new page). A window of
// its own with its menu bar and status bar, never a child of the main
// window. The hub does the work of every field and command; the form adds
// the terms editor with its stored plain-text copy (the hidden mirror
// txtAdditionalTerms, which is what the transaction keeps), the clean-up of
// pasted blank runs, the program's own clipboard on the right button, and
// the Names and Calendar buttons.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brindle {

class FormSubs;
class MenuModel;
class RichTextBox;
class StatusBar;

namespace addendum {
// Every run of exactly eleven blanks removed, left to right without
// overlap: a run of n blanks keeps n mod 11 of them. Such runs are what a
// pasted fixed-width layout leaves behind.
QString withoutBlankRuns(const QString& text);
}  // namespace addendum

class frmFarBarAddendum : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant GeneratesAddendum READ GeneratesAddendum WRITE setGeneratesAddendum)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(QObject* StrikeOutForm READ StrikeOutForm)
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(QVariant TabStripRows READ TabStripRows)
    Q_PROPERTY(QString ChangedVal MEMBER m_changedVal)

public:
    explicit frmFarBarAddendum(FormSubs& hub, QWidget* parent = nullptr);

    QVariant GeneratesAddendum() const { return false; }
    void setGeneratesAddendum(const QVariant&) {}
    bool Formchanged() const { return m_formchanged; }
    // True first lets the hub forget the forms it prepared for printing.
    void setFormchanged(bool value);
    QObject* StrikeOutForm() const { return nullptr; }
    // The contract print screen "frmPrintFarBarFar".
    QWidget* PrinterForm() const;
    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }
    QVariant TabStripRows() const { return 1; }
    QString ChangedVal() const { return m_changedVal; }

    // The validate handlers the hub's command guard calls by name.
    Q_INVOKABLE void rtfAdditionalTerms_Validate(bool& Cancel);
    Q_INVOKABLE void txtAddNo_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMBuyer1_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMBuyer2_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMBuyerName_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMPropertyAddress_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMSeller1_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMSeller2_Validate(bool& Cancel);
    Q_INVOKABLE void txtCOMSellerName_Validate(bool& Cancel);
    Q_INVOKABLE void txtdate_Validate(int Index, bool& Cancel);

    // The hub's load (filling the fields from the transaction), then the
    // editor takes the stored terms from the mirror.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(bool& PrintTime);
    // The status bar shown, then the hub's activation.
    Q_INVOKABLE void Form_Activate();
    // The remaining events of the text fields, handed to the hub.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);

    MenuModel* menus() const { return m_menus; }

protected:
    // Shift+Tab on the tab strip goes back to the page's last box.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown the first time, the form starts in its first field; then the
    // hub's activation.
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void placeControls(QWidget* client);
    QLineEdit* textField(QWidget* panel, const char* name, int capacity, int index = -1);
    void validateText(QWidget* field, bool& Cancel);
    void termsGotFocus();
    void termsMouseUp(qint16 button);
    void dateGotFocus(QWidget* field);
    void dateLostFocus();
    void pickDate();
    void buildNames(const char* one, const char* two, const char* full, const QString& nameType);

    QPointer<FormSubs> m_hub;
    MenuModel* m_menus = nullptr;
    StatusBar* m_status = nullptr;
    RichTextBox* m_terms = nullptr;
    QPlainTextEdit* m_mirror = nullptr;
    QPushButton* m_calendar = nullptr;
    QLineEdit* m_frontUp = nullptr;
    QLineEdit* m_backDown = nullptr;
    // The sellers' names, the first field of the page.
    QLineEdit* m_firstField = nullptr;
    bool m_startedInFirstField = false;
    QPointer<QWidget> m_dateField;
    QString m_changedVal;
    bool m_formchanged = false;
    bool m_formActivated = false;
};

}  // namespace brindle
