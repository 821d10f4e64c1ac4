#pragma once
// The sample picture-fill form: three letter pages of a made-up agreement
// (El1(0..2) over frmSamplePF0.svg to 2.svg) carrying a control of every
// kind and naming rule the host reads when it fits, prints or strikes out,
// the fields the text tools fill (names, a date, a legal description, an
// amount in words, a paragraph that takes clauses),
// every member of the picture-fill contract, and a menu bar of its own. It
// reaches the hub only by name, as a form library does. A twin made with
// `withOptionalMembers` false lacks every optional member of the contract.
#include "SamplePlace.h"
#include <QObject>
#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <map>

class QCheckBox;
class QMenu;
class QScrollArea;

namespace brindle {
class MenuEntry;
class MenuModel;
class StatusBar;
}  // namespace brindle

namespace brindle::tabssample {

// The form libraries' own check box, known to the host by its type name.
class ztCheckBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ztCheckBox")
    Q_CLASSINFO("VbValueProperty", "Value")
    Q_PROPERTY(int Value READ Value WRITE setValue NOTIFY Change)
    Q_PROPERTY(bool DontPrint MEMBER m_dontPrint)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit ztCheckBox(QWidget* parent = nullptr);
    int Value() const;
    void setValue(int v);
    QString Caption() const;
    void setCaption(const QString& caption);

signals:
    void Change();

private:
    QCheckBox* m_box;
    bool m_dontPrint = false;
};

// A page container: the picture of a blank page, drawn to its size, with
// the page's controls on it.
class PicFillPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
public:
    using QWidget::QWidget;
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

// The form's store of strike-out and markup marks: one text per mark, kept
// in the hidden txtXOs box when the form is stored and read back at load.
// A segment is "seg <page> <index> <x1> <y1> <x2> <y2> <tag>", an inserted
// text "text <page> <index> <left> <top> <width> <height> <h|v>" with the
// point it is attached to (" <x> <y>") when it has one, then "|" and the
// text (twips; pages from 0). Other marks are kept but make nothing.
class SampleMarks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QString XMLfromCollection() const;
    Q_INVOKABLE void RestoreFromXML(const QString& xml);
    // Where the inserted text `Index` is attached (container units, whether
    // it stands before the point, "y" when the point fixes its height);
    // False for a text attached to nothing.
    Q_INVOKABLE bool InsertTextAttachPoint(int Index, double& X, double& Y, bool& Before, QString& Side);
    struct AttachPoint {
        double x = 0, y = 0;
        bool before = false;
        QString side;
    };
    QStringList marks;
    std::map<int, AttachPoint> attachPoints;
};

// The form's manager of markup controls.
class SampleMarkupControls : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint16 ELXoMouseDownOption MEMBER m_mouseDownOption)
public:
    using QObject::QObject;
    // The markup dialog's sizes: 6 to 14 points.
    Q_INVOKABLE void InitializeCmbFontSize(QObject* MarkupDialog);
    // Brings back the form's stored marks as hidden controls on their
    // pages (each mark once), ready to print.
    Q_INVOKABLE void RestoreXONoShow();
    qint16 mouseDownOption() const { return m_mouseDownOption; }
    void setMouseDownOption(qint16 option) { m_mouseDownOption = option; }

private:
    qint16 m_mouseDownOption = 0;
};

// The members every picture-fill form has.
class SamplePicFillBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated MEMBER m_formActivated)
    Q_PROPERTY(bool Formchanged READ Formchanged WRITE setFormchanged)
    Q_PROPERTY(bool Overlay MEMBER m_overlay)
    Q_PROPERTY(bool FormResized MEMBER m_resized)
    // Set while the form is loaded unseen for printing.
    Q_PROPERTY(bool NoResize MEMBER m_noResize)
    Q_PROPERTY(QObject* vsPrinter READ vsPrinter)
    Q_PROPERTY(double BasePrintFontSize MEMBER m_basePrintFontSize)
    Q_PROPERTY(double FontSizeCurrent MEMBER m_fontSizeCurrent)
    Q_PROPERTY(QObject* XOs READ XOs)
    Q_PROPERTY(QObject* pfControls READ pfControls)
    Q_PROPERTY(QWidget* PrinterForm READ PrinterForm)
    // The page-text box the markup interpreter reads, as print screens offer it.
    Q_PROPERTY(QObject* RichTextBox1 READ RichTextBox1)

public:
    bool Formchanged() const { return m_formchanged; }
    void setFormchanged(bool changed) { markFormChanged(m_hub, m_formchanged, changed); }
    // Loads the form through the hub, then restores its strike-out marks.
    // PrintTime: the form was loaded unseen to be printed, and is only
    // filled from the transaction (its pages keep the pictures it took when
    // it was made).
    Q_INVOKABLE void Preprocess(bool PrintTime = false);
    Q_INVOKABLE QString UserFontName();
    Q_INVOKABLE bool UserFontBold(QObject* MyControl);
    Q_INVOKABLE bool UserFontItalic(QObject* MyControl);
    // 10 points, as a Currency.
    Q_INVOKABLE QVariant UserFontSize(QObject* MyControl);
    // The fields' events, handed to the hub by name.
    Q_INVOKABLE bool FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args);
    // "Markup…": the hub's markup dialog for this form, shown modally.
    Q_INVOKABLE void cmdMarkup_Click();
    // "Delete Strikeout": the next click on a mark of a page deletes it.
    Q_INVOKABLE void cmdDelXO_Click();
    // The deposit's figures keep its words beside them.
    Q_INVOKABLE void txtDepositDollars_GotFocus();
    Q_INVOKABLE void txtDepositDollars_Validate(bool& Cancel);
    // The price is an amount: entered, left and stored as money.
    Q_INVOKABLE void txtPrice_GotFocus();
    Q_INVOKABLE void txtPrice_Validate(bool& Cancel);
    // Shown, the form is activated through the hub: only then do the user's
    // entries mark it changed (the load clears FormActivated while it fills).
    Q_INVOKABLE void Form_Activate();

    QObject* vsPrinter() const { return m_printer; }
    QObject* XOs() const { return m_marks; }
    QObject* pfControls() const { return m_markupControls; }
    QWidget* PrinterForm();
    QObject* RichTextBox1() const;
    MenuModel* menus() const { return m_menus; }
    MenuEntry* printMenu() const;
    SampleMarks* marks() const { return m_marks; }
    // Makes the control of one stored mark on its page unless it is there
    // already; False for a mark that makes none.
    bool placeMark(const QString& mark, bool visible);
    // The mark shown at `twips` on `page`: an inserted text whose box holds
    // the point, or a segment within reach of it; nullptr where none is.
    QWidget* markAt(QWidget* page, QPointF twips) const;
    // Deletes the mark that `control` shows, once the event under way has
    // returned (the control may be the one that raised it): its stored
    // text goes, then its control.
    void deleteMarkLater(QWidget* control);

    // The form's status line: what the last markup did.
    QString status() const;

protected:
    // `samplePages` false: the form places its own page containers.
    SamplePicFillBase(QObject* hub, bool withOptionalMembers, QWidget* parent, bool samplePages = true);
    // After the markup dialog's Insert the next click on a page (a press and
    // its release) makes the chosen mark there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Gives the first field of the pages the focus.
    void focusFirstField();
    void resizeEvent(QResizeEvent* event) override;
    void watchPage(QWidget* page);
    // The pages one under the other in Vp; its scroller and the status bar
    // follow the window's size.
    void layoutPages();
    QObject* hub() const { return m_hub; }
    // Each page El1(i) takes the picture "<form name><i>.svg" of the
    // program folder, when there is one.
    void takePagePictures();
    // The field's key and change events reach the hub as the form's own.
    void routeFieldEvents(QWidget* field);
    // The amount fields beside the deposit in figures: the price.
    static bool isAmount(const QObject* control);

private:
    void buildMenus();
    void placePages(bool withOptionalMembers);
    // Names, a date, the legal description, an amount in words and a
    // paragraph for clauses: the fields the text tools fill.
    void placeTextToolFields(QWidget* page);
    // The mark of the form's chosen option from `from` to `to` (twips on
    // the page).
    void makeMark(QWidget* page, QPointF from, QPointF to);
    int chosenMarkupCode() const;
    // The form's print font for `control`, at the size it prints on the page
    // as the screen shows the page.
    QFont printFontOnScreen(QObject* control);
    // A text as an inserted text prints: its width with a blank after it,
    // and the height of its line (twips).
    QSizeF printedTextSize(const QString& text);
    // The place in marks() of the mark `control` shows; -1 for none.
    qsizetype markIndexOf(const QWidget* control) const;
    void deleteMark(QWidget* control);
    // A right click on a mark offers "Delete Mark" (after a text box's own
    // items when it has them in `menu`).
    void showMarkMenu(QWidget* mark, QPoint globalPos, QMenu* menu = nullptr);
    // The words typed into an inserted text replace the stored ones, and
    // change the form; cleared, the mark goes.
    void insertTextEdited(QWidget* insert);
    // The inserted text `w` is (or is inside), when it shows a mark.
    QWidget* insertTextOf(QWidget* w) const;
    // The shape a click on a page takes: a cross while a markup or a
    // deletion waits for it.
    void setPageCursors(bool cross);

    QObject* m_hub;
    // The dates and the days of the sample pages.
    RuledBoxes m_ruled;
    bool m_startedInFirstField = false;
    QObject* m_printer;
    SampleMarks* m_marks;
    SampleMarkupControls* m_markupControls;
    MenuModel* m_menus = nullptr;
    QScrollArea* m_pageScroller = nullptr;
    StatusBar* m_statusBar = nullptr;
    QWidget* m_markPage = nullptr;
    QPointF m_markStart;
    bool m_deleteArmed = false;
    bool m_formActivated = true;
    bool m_formchanged = false;
    bool m_overlay = false;
    bool m_resized = true;
    bool m_noResize = false;
    double m_basePrintFontSize = 10;
    double m_fontSizeCurrent = 10;
};

// "Sample Picture-Fill Form" with every optional member as well.
class frmSamplePF : public SamplePicFillBase {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm READ PicFillForm)
    Q_PROPERTY(bool GetToPrintForm MEMBER m_getToPrintForm)
    Q_PROPERTY(qint16 PaperSize MEMBER m_paperSize)
    Q_PROPERTY(qint16 Orientation MEMBER m_orientation)
    Q_PROPERTY(bool NoTrimwell MEMBER m_noTrimwell)
    Q_PROPERTY(QString LogoSizeAdjustPercent MEMBER m_logoSize)
    Q_PROPERTY(bool CustomForm MEMBER m_customForm)

public:
    explicit frmSamplePF(QObject* hub, QWidget* parent = nullptr);
    bool PicFillForm() const { return true; }
    // The print hook of txtDate: the date written out ("January 12, 2027"),
    // drawn by the form itself.
    Q_INVOKABLE void txtDatePrinter(QObject*& MyControl, QObject*& MyPrt, bool Printing, bool& Handled);
    // Every field filled as a transaction would hold them, with strike-out
    // segments of both kinds and inserted texts (one attached to a point).
    void fillForPrinting();
    // A switch for measuring one page: the page set El1 keeps only its first
    // `count` pages (the others leave it under another name).
    void limitPagesTo(int count);

private:
    bool m_getToPrintForm = false;
    qint16 m_paperSize = 1;
    qint16 m_orientation = 0;
    bool m_noTrimwell = false;
    QString m_logoSize = QStringLiteral("60%");
    bool m_customForm = false;
};

// The twin without any optional member (tests ask for it).
class frmSamplePFMinimal : public SamplePicFillBase {
    Q_OBJECT
public:
    explicit frmSamplePFMinimal(QObject* hub, QWidget* parent = nullptr);
};

// "Sample Note": a picture-fill form of one page over its own picture that
// prints as one page of markup, with a running footer, on the program's
// preview window; the markup prints every field its page shows but the
// office's own box.
class frmSampleNotePF : public SamplePicFillBase {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm READ PicFillForm)
    Q_PROPERTY(bool GetToPrintForm READ GetToPrintForm)
public:
    explicit frmSampleNotePF(QObject* hub, QWidget* parent = nullptr);
    bool PicFillForm() const { return true; }
    bool GetToPrintForm() const { return true; }
};

// "Sample Seller's Disclosure": one page El1(0) over its own picture, with
// the buyer and the property shared with the picture-fill sample (common
// fields) and the seller's answers of its own.
class frmSampleDisclosurePF : public SamplePicFillBase {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm READ PicFillForm)
public:
    explicit frmSampleDisclosurePF(QObject* hub, QWidget* parent = nullptr);
    bool PicFillForm() const { return true; }
};

// "Sample One-Page Form": a single page container El1 (no set) with text
// and combo boxes and check boxes, as the customer firm's forms are made.
class frmSampleOnePF : public SamplePicFillBase {
    Q_OBJECT
    Q_PROPERTY(bool PicFillForm READ PicFillForm)
public:
    explicit frmSampleOnePF(QObject* hub, QWidget* parent = nullptr);
    bool PicFillForm() const { return true; }
    QWidget* page() const { return m_page; }
    // "Print with firm layout": the customer firm's variant drawn on the
    // preview window's printer, and the window shown.
    Q_INVOKABLE void cmdFirmPrint_Click();

private:
    QWidget* m_page;
};

}  // namespace brindle::tabssample
