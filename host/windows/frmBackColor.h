#pragma once
// "Select Background Color for Text Fields": the user's colour for the text
// fields and check boxes on the pages of picture-fill forms. ChooseColor
// shows it, repaints the active form's page fields that still carry the old
// colour and keeps the choice in FormSubs::MyYellow and the "Options" /
// "FieldBackColor" setting.
#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace brindle {

class frmBackColor : public QDialog {
    Q_OBJECT

public:
    explicit frmBackColor(QWidget* parent = nullptr);

    // Shows a fresh dialog modally and applies the choice when OK was
    // pressed. Nothing changes without OK.
    Q_INVOKABLE static QVariant ChooseColor();

    // The colour being chosen (the sample's background).
    int sampleColor() const { return m_sample; }
    // The option selected (0 light, 1 darker, 2 custom); -1 for none.
    int selectedOption() const;
    bool customEnabled() const;
    int customColor() const { return m_custom; }
    bool okPressed() const { return m_ok; }

    // The dialog's buttons, for the runner that drives it.
    void optColor_Click(int Index);
    void cmdChooseColor_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    void load();
    void paintSample(int color);
    void selectCustom(int color);

    QList<QRadioButton*> m_options;
    QPlainTextEdit* m_sampleBox = nullptr;
    QPushButton* m_chooseButton = nullptr;
    int m_sample = 0;
    int m_custom = 0;
    bool m_ok = false;
};

}  // namespace brindle
