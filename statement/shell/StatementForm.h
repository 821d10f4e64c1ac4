#pragma once
// The frame the six statement forms share. To the user they are one editor
// with eleven tabs: every form carries the same tab strip `tbsOptions`, shows
// the pictures (`picOptions`, an ElasticOne each, `Index` = the picture's
// number) of the tabs it owns and hands over to the form that owns a tab the
// user picks.
//
// The window holds its menu bar, the tool bar `Toolbar2` and the resizer
// `elForm` (its first ElasticOne, which the host's form sizer fits), and in
// elForm the tab strip, the pictures, the shape `shpBackGround` behind them,
// the status strip `elStatus` with the cash labels `lblL303` and `lblL603`,
// the hidden scroll bar `VScroll1` and the focus-wrap boxes `txtFrontUp` and
// `txtBackDown`. The members the host and the library call by name hand the
// form to the library's routines (FormLayout.h, FormPreparation.h,
// TabHandling.h, modMru.h); each form adds its own steps at the hooks.
#include "statement/fields/Module1.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>
#include <memory>

namespace brindle {
class ElasticOne;
class MenuEntry;
class MenuModel;
class TabStrip;
class Toolbar;
}  // namespace brindle

namespace brindle::ledra {

class clsControlsSpecial;
class FieldForwarding;

class StatementForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* ztControls READ ztControls)
    Q_PROPERTY(bool BeenHere READ BeenHere WRITE setBeenHere)
    Q_PROPERTY(bool FormActivated READ FormActivated WRITE setFormActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(bool ModalCalculationCancelled READ ModalCalculationCancelled WRITE setModalCalculationCancelled)
    Q_PROPERTY(QString MyOldVal READ MyOldVal WRITE setMyOldVal)
    Q_PROPERTY(qint16 StartPic READ StartPic WRITE setStartPic)
    Q_PROPERTY(qint16 CurrentPic READ CurrentPic WRITE setCurrentPic)
    // The decimals of the daily interest in the page-2 box that has the
    // focus ("Daily Interest"), 0 for any other box.
    Q_PROPERTY(qint16 PpiDecimalPlaces READ PpiDecimalPlaces WRITE setPpiDecimalPlaces)
    // The form is laid out for the statement's kind (HUD-1 or HUD-1A), and
    // for which.
    Q_PROPERTY(bool ModeLayoutDone READ ModeLayoutDone WRITE setModeLayoutDone)
    Q_PROPERTY(bool LayoutHud1AMode READ LayoutHud1AMode WRITE setLayoutHud1AMode)
    Q_PROPERTY(QObject* tbsOptions READ tbsOptionsObject)
    // The statement prints through its own command: the host gets no print
    // window and no strike-out window from the form.
    Q_PROPERTY(QObject* PrinterForm READ PrinterForm)
    Q_PROPERTY(QObject* StrikeOutForm READ StrikeOutForm)
    // Reads False whatever was written, so the host keeps its addendum
    // command off.
    Q_PROPERTY(QVariant GeneratesAddendum READ GeneratesAddendum WRITE setGeneratesAddendum)
    Q_PROPERTY(QVariant TabStripRows READ TabStripRows)
    // The help the host's help command opens for this form (the library's
    // help file); "" until a statement form was laid out.
    Q_PROPERTY(QString HelpFile READ HelpFile)
    // The box the focus is in, or the box whose Validate or LostFocus is
    // being raised while it is (the focus has moved on by then).
    Q_PROPERTY(QObject* ActiveControl READ ActiveControl)

public:
    // The window's size on the design screen, in twips, and the design
    // places of the tab strip, the pictures and the status strip in elForm.
    static constexpr double kDesignWidth = 19080;
    static constexpr double kDesignHeight = 14280;
    static const QRectF kTabStripRect;
    static const QRectF kPictureRect;
    static const QRectF kStatusRect;
    // The cash labels' design height in the status strip, in twips.
    static constexpr double kCashLabelHeight = 300;

    ~StatementForm() override;

    StatementFormId id() const { return m_id; }

    // The controls of the frame.
    ElasticOne* elForm() const { return m_elForm; }
    // The picture of that number; nullptr when the form does not own it.
    ElasticOne* picOptions(int index) const;
    // The pictures the form owns, in order.
    const QList<int>& pictures() const { return m_pictures; }
    TabStrip* tabStrip() const { return m_tbsOptions; }
    Toolbar* toolbar() const { return m_toolbar; }
    MenuModel* menus() const { return m_menus; }
    ElasticOne* elStatus() const { return m_elStatus; }
    QWidget* shpBackGround() const { return m_shpBackGround; }
    QWidget* txtFrontUp() const { return m_txtFrontUp; }
    QWidget* txtBackDown() const { return m_txtBackDown; }
    QWidget* lblL303() const { return m_lblL303; }
    QWidget* lblL603() const { return m_lblL603; }

    QObject* ztControls() const;
    clsControlsSpecial* fieldEvents() const;
    // A new field-event handler for the form; the one it replaces is
    // disposed of once control returns to the event loop (a handler of its
    // may be running).
    void replaceFieldEvents(clsControlsSpecial* events);
    // The box's events go to the form's field-event handler of the moment
    // (FieldForwarding.h); every box of the design is made so.
    void forwardFieldEvents(QWidget* box);
    // The field router's focus, validation and date-key events of the boxes.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);
    QObject* ActiveControl() const;

    bool BeenHere() const { return m_beenHere; }
    void setBeenHere(bool value) { m_beenHere = value; }
    bool FormActivated() const { return m_formActivated; }
    void setFormActivated(bool value) { m_formActivated = value; }
    bool Formchanged() const { return m_formChanged; }
    // True tells the host first, every time, that a form changed.
    void setFormchanged(bool value);
    bool ModalCalculationCancelled() const { return m_modalCalculationCancelled; }
    void setModalCalculationCancelled(bool value) { m_modalCalculationCancelled = value; }
    QString MyOldVal() const { return m_myOldVal; }
    void setMyOldVal(const QString& value) { m_myOldVal = value; }
    // The picture the form was prepared to show, and the one shown now.
    qint16 StartPic() const { return m_startPic; }
    void setStartPic(qint16 value) { m_startPic = value; }
    qint16 CurrentPic() const { return m_currentPic; }
    void setCurrentPic(qint16 value) { m_currentPic = value; }
    qint16 PpiDecimalPlaces() const { return m_ppiDecimalPlaces; }
    void setPpiDecimalPlaces(qint16 value) { m_ppiDecimalPlaces = value; }
    bool ModeLayoutDone() const { return m_modeLayoutDone; }
    void setModeLayoutDone(bool value) { m_modeLayoutDone = value; }
    bool LayoutHud1AMode() const { return m_layoutHud1AMode; }
    void setLayoutHud1AMode(bool value) { m_layoutHud1AMode = value; }
    // Set by a box's validation when the user answered the "Worksheet In
    // Use" question Yes or No: the worksheet has been dealt with, and the
    // CALCULATE command that validated the box opens none.
    bool WorksheetAnswered() const { return m_worksheetAnswered; }
    void setWorksheetAnswered(bool value) { m_worksheetAnswered = value; }

    // The form's CALCULATE routine for the focused field (the worksheet the
    // field's metadata names); each form runs its own. Cancel comes back
    // set when the user cancelled the worksheet.
    virtual void CalculateRoutine(bool& Cancel);
    // Runs the command of a menu entry as a click does, whatever the
    // entry's state on screen (the tool bar's buttons run the File menu's
    // commands so).
    void runMenuEntry(const QString& name);
    // One of the four page-2 forms (frmHud1P2, frmHud1P2B, frmHud1P2C,
    // frmHud1P2D).
    bool isPageTwo() const;
    QObject* tbsOptionsObject() const;
    QObject* PrinterForm() const { return m_printerForm; }
    QObject* StrikeOutForm() const { return nullptr; }
    QVariant GeneratesAddendum() const { return false; }
    void setGeneratesAddendum(const QVariant&) {}
    QVariant TabStripRows() const { return 2; }
    QString HelpFile() const { return Module1().HelpFile; }

    // True while the form's own key handling selects a tab (Ctrl+Tab): the
    // focus then stays in the box that was validated before.
    bool selectingByKey() const { return m_selectingByKey; }

    // The load layout.
    Q_INVOKABLE void HudFormLoad();
    // Prepares the form from the transaction data: laid out when needed, a
    // new field-event handler, values loaded, the start picture and tab
    // chosen (not at print time), then the form's own steps.
    Q_INVOKABLE void Preprocess();
    Q_INVOKABLE void Preprocess(bool& PrintTime);
    // Shows the picture of MyForm's selected tab or hands over to the form
    // that owns it.
    Q_INVOKABLE virtual void TabOptions(QWidget* MyForm);
    // The Save button follows the host's changed flag.
    Q_INVOKABLE void FileChanged();
    // The recent-file entries of the File menu (modMru.h).
    Q_INVOKABLE void UpdateFileMenu(const QString& Filename);
    Q_INVOKABLE void GetRecentFiles();
    // The form's activation: its own refresh, then, the first time since it
    // was prepared, the tab strip gets the focus and the common activation
    // runs; later activations only restore the normal pointer. The window
    // runs it itself when it becomes active while not yet activated.
    Q_INVOKABLE void Form_Activate();
    // Every key of the form comes here first: the host's Ctrl+Tab and
    // Ctrl+Shift+Tab, after the focused box accepted its value.
    Q_INVOKABLE void Form_KeyDown(qint16& KeyCode, qint16& Shift);
    Q_INVOKABLE void tbsOptions_KeyPress(qint16& KeyAscii);
    Q_INVOKABLE void txtFrontUp_GotFocus();
    Q_INVOKABLE void txtBackDown_GotFocus();
    // The developer's save of edited background texts (frmHud1, frmHud1B,
    // frmHud1P2B and frmHud1P2D carry the button).
    Q_INVOKABLE void CmdTempSaveBackgroundText_Click();
    // The window goes: page 1 lets go of its print window, page 2 counts as
    // no longer activated.
    Q_INVOKABLE void Form_Unload();

protected:
    // Builds the frame and runs the form's load: the five tool bar buttons
    // hidden, BeenHere False and every tab caption written.
    StatementForm(StatementFormId id, const QList<int>& pictures, QWidget* parent);

    // The form's own steps after the common preparation.
    virtual void preprocessOwn(bool printTime);
    // The form's own refresh at every activation, before the common end.
    virtual void activateOwn();

    bool event(QEvent* event) override;
    // A closing from code asks the host's unloader first, after the focused
    // box accepted its value; the user's closing reaches the unloader
    // through the host's close guard.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void onMenuClick(MenuEntry* entry);
    void buildToolbar();
    void buildStatusStrip();
    // After the focus came to a right-aligned box of a page-2 form.
    void notePpiDecimalPlaces(const QVariant& index);

    StatementFormId m_id;
    QList<int> m_pictures;
    MenuModel* m_menus = nullptr;
    Toolbar* m_toolbar = nullptr;
    ElasticOne* m_elForm = nullptr;
    TabStrip* m_tbsOptions = nullptr;
    QList<ElasticOne*> m_picOptions;
    QWidget* m_shpBackGround = nullptr;
    ElasticOne* m_elStatus = nullptr;
    QWidget* m_lblL303 = nullptr;
    QWidget* m_lblL603 = nullptr;
    QWidget* m_txtFrontUp = nullptr;
    QWidget* m_txtBackDown = nullptr;
    QPointer<clsControlsSpecial> m_ztControls;
    std::unique_ptr<FieldForwarding> m_forwarding;
    QPointer<QObject> m_printerForm;
    bool m_beenHere = false;
    bool m_formActivated = false;
    bool m_formChanged = false;
    bool m_modalCalculationCancelled = false;
    bool m_selectingByKey = false;
    qint16 m_startPic = 0;
    qint16 m_currentPic = 0;
    qint16 m_ppiDecimalPlaces = 0;
    bool m_modeLayoutDone = false;
    bool m_layoutHud1AMode = false;
    bool m_worksheetAnswered = false;
    QString m_myOldVal;
};

// The display name of each statement form (its Tag): the host shows it in
// the main window's caption and stores it in the form's header record.
QString statementFormTag(StatementFormId id);

}  // namespace brindle::ledra
