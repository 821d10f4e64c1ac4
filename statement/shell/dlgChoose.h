#pragma once
// The question dialog of the statement library: a question, up to three
// answers on buttons and one of four icons. The answer is the caption of
// the button clicked, "" when the window was closed instead.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace brindle {
class ElasticOne;
}

namespace brindle::ledra {

class dlgChoose : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog ("Make A Selection", 8400 by 3765 twips) and fits it
    // to the screen.
    explicit dlgChoose(QWidget* parent = nullptr);

    // Shows the icon (0 to 3; VbError 340 for another), the question, the
    // caption (the question when the caption is empty) and the three
    // answers, then the dialog, modally; returns the answer.
    Q_INVOKABLE QString Choose(const QString& question, const QString& answer0, const QString& answer1,
                               const QString& answer2, int icon, const QString& caption);

    QString answer() const { return m_answer; }
    QLabel* lblQuestion() const { return m_question; }
    QPushButton* cmdChoice(int index) const { return m_choices.value(index); }

private:
    void cmdChoice_Click(int index);

    ElasticOne* m_elastic = nullptr;
    QLabel* m_question = nullptr;
    QList<QPushButton*> m_choices;
    QString m_answer;
};

}  // namespace brindle::ledra
