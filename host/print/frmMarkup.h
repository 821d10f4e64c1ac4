#pragma once
// "Inkhaven (tm)": the markup dialog. It chooses which mark the picture-fill
// form makes on the user's next click or drag (an inserted text, a line, a
// strike-out, initials), with the text to insert and its size, and shows a
// sample of each chosen mark over an instruction page. The form library
// takes it from the hub, sets MyForm and shows it; Insert hands the choice
// to the form and closes the dialog.
#include "host/print/ShowableDialog.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brindle {

class FormSubs;
class MenuModel;
class PrintDocument;
class PrintPreview;

class frmMarkup : public ShowableDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* MyForm READ MyForm WRITE setMyForm)
    Q_PROPERTY(QObject* ActiveEndPoint MEMBER m_activeEndPoint)
    Q_PROPERTY(QObject* Vp READ printControl)

public:
    explicit frmMarkup(FormSubs& hub, QWidget* parent = nullptr);
    ~frmMarkup() override;

    // What each showing (Show) runs first: MyForm fills the font sizes, the
    // first margin is chosen, the instruction page drawn.
    Q_INVOKABLE void Form_Load();

    // Choosing an option button (also from code): the others go off,
    // Insert is enabled and the option's sample drawn.
    Q_INVOKABLE void optXO_Click(int Index);
    // Hands the chosen mark to MyForm and closes; without a chosen option
    // the user is asked to choose one and the dialog stays.
    Q_INVOKABLE void cmdInsert_Click();
    Q_INVOKABLE void cmdCancel_Click();
    // The "Initials" menu: initials from the initials box, inserted as
    // vertical text.
    Q_INVOKABLE void mnuInitials_Click();

    QObject* MyForm() const { return m_form; }
    void setMyForm(QObject* form) { m_form = form; }
    QObject* printControl() const;
    PrintDocument* document() const { return m_vp; }
    PrintPreview* preview() const { return m_preview; }
    QLabel* pagePicture() const { return m_el1; }
    QRadioButton* option(int index) const;
    QPushButton* insertButton() const { return m_insert; }
    MenuModel* menus() const { return m_menus; }
    // The code handed to the form for an option and a margin choice (the
    // margin list's row, -1 for none): 0 when no code follows.
    static int markupCode(int option, int margin);

public slots:
    // Escape and the frame: Cancel.
    void reject() override;

protected:
    void prepareShow() override { Form_Load(); }

private:
    void drawInstructions();
    void drawSample(int index);
    void showPage();
    void optionToggled(int index, bool on);
    void developerClick(double x, double y);

    FormSubs& m_hub;
    PrintDocument* m_vp;
    PrintPreview* m_preview = nullptr;
    QLabel* m_el1 = nullptr;
    MenuModel* m_menus = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_sizes = nullptr;
    QComboBox* m_margins = nullptr;
    QPushButton* m_insert = nullptr;
    QPointer<QObject> m_form;
    QObject* m_activeEndPoint = nullptr;
};

}  // namespace brindle
