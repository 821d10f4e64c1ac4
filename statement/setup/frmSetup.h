#pragma once
// "Setup Default Entries": the window of the setup of lines 1202 to 1205
// (for the open statement or as the defaults of new files) and of the
// settlement agent's name and address. It shows a SetupModel, hands it
// what the user types, and offers the standard rates and named sets.
#include "statement/dialogs/WorksheetDialog.h"
#include "statement/setup/RateSets.h"
#include "statement/setup/SetupModel.h"

#include <QPointer>
#include <array>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brindle::ledra {

class frmSetup : public WorksheetDialog {
    Q_OBJECT
    Q_PROPERTY(bool UsingUntitledFile READ UsingUntitledFile WRITE setUsingUntitledFile)
    Q_PROPERTY(bool SetupSettlementAgent READ SetupSettlementAgent WRITE setSetupSettlementAgent)
    Q_PROPERTY(QObject* HudForm READ HudForm WRITE setHudForm)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(bool ModalCalculationCancelled READ ModalCalculationCancelled WRITE setModalCalculationCancelled)

public:
    explicit frmSetup(QWidget* parent = nullptr);

    bool UsingUntitledFile() const { return m_untitled; }
    void setUsingUntitledFile(bool on) { m_untitled = on; }
    bool SetupSettlementAgent() const { return m_agentMode; }
    void setSetupSettlementAgent(bool on) { m_agentMode = on; }
    QObject* HudForm() const { return m_hudForm.data(); }
    void setHudForm(QObject* form) { m_hudForm = form; }
    bool ModalCalculationCancelled() const { return m_cancelled; }
    void setModalCalculationCancelled(bool on) { m_cancelled = on; }

    // Loads the entries of the mode set by the opener; the first showing
    // does it.
    void Form_Load();
    SetupModel* model() const { return m_model.get(); }

    // A line's box (nullptr: the line has none), its tier check box, and
    // the charge-to option of that index (0 .. 15 and 1202 .. 1205).
    QWidget* box(int line, SetupBox which) const;
    QCheckBox* chkTier(int line) const { return m_tier[static_cast<size_t>(line - 1202)]; }
    QRadioButton* optChargeTo(int index) const;

    std::array<QWidget*, 4> ztText = {};
    std::array<QWidget*, 5> elLoanType = {};  // lines 1202, 1203, 1204, 1205; the agent
    std::array<QWidget*, 3> fraStamps = {};
    QLabel* lblStates = nullptr;
    QLabel* lblSets = nullptr;
    // The status line under the entries: a box's tip, or that it is full.
    ElasticOne* elStatus = nullptr;
    QListWidget* lstState = nullptr;
    QListWidget* lstNamedSets = nullptr;
    QLineEdit* ztSetName = nullptr;
    QPushButton* cmdSaveSetAs = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdWeb = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // A box left changed: numbers formatted (a refusal empties the box and
    // never keeps the focus), a payee carried to later lines, the agent's
    // entries trimmed.
    void validateAmount(QWidget* box, bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLine(int line, const QRectF& twips, const QString& caption);
    void placeTopRow();
    void placeAgent();
    void showModel();
    void showTier(int line);
    void takeText(int line, SetupBox which);
    void applyList(QListWidget* list);
    void saveSetAs();
    void deleteNamedSet();
    void okClicked();

    bool m_untitled = false;
    bool m_agentMode = false;
    bool m_cancelled = false;
    bool m_loaded = false;
    bool m_filling = false;
    bool m_clearingLists = false;
    QPointer<QObject> m_hudForm;
    std::unique_ptr<SetupModel> m_model;
    StampRateSets m_sets;
    std::array<std::array<QWidget*, kSetupBoxCount>, 4> m_boxes = {};
    std::array<QCheckBox*, 4> m_tier = {};
    std::map<int, QRadioButton*> m_options;
    std::array<std::array<QButtonGroup*, 2>, 4> m_groups = {};
};

}  // namespace brindle::ledra
