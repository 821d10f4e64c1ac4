#pragma once
// The update dialog "Check For Update": how often the periodic check runs,
// whether it runs without asking, and the confirmation of a check. Each
// option click is written to the settings at once (once the dialog has been
// shown); nothing is written while it loads.
#include <QDialog>
#include <QList>
#include <QRadioButton>

class QPushButton;

namespace brindle {
class ElasticOne;
}

namespace brindle::startup {

class dlgUpdate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool FormActivated READ FormActivated)

public:
    explicit dlgUpdate(QWidget* parent = nullptr);
    ~dlgUpdate() override;

    // Whether the check is to run: shows the dialog for a manual check and
    // whenever the mode is not exactly "TRUE", and answers whether "Check
    // for Update Now" was pressed; otherwise True without showing anything.
    bool CheckNow(bool manual, const QString& mode);

    bool FormActivated() const { return m_formActivated; }
    bool CheckNowPressed() const { return m_checkNow; }

    // The option arrays by index, and the buttons.
    const QList<QRadioButton*>& optFrequency() const { return m_optFrequency; }
    const QList<QRadioButton*>& optCheckAutomatically() const { return m_optCheckAutomatically; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void optFrequency_Click(int index);
    void optCheckAutomatically_Click(int index);
    void OKButton_Click();

    ElasticOne* m_elastic1 = nullptr;
    QList<QRadioButton*> m_optFrequency;
    QList<QRadioButton*> m_optCheckAutomatically;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_formActivated = false;
    bool m_checkNow = false;
};

}  // namespace brindle::startup
