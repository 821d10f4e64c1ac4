#include "statement/shell/dlgChoose.h"

#include "host/commands/CommandWindows.h"
#include "platform/controls/VbControls.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/resizer/ScreenFacts.h"
#include "statement/dialogs/DialogFit.h"
#include "statement/fields/LibraryHooks.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

namespace brindle::ledra {
namespace {

constexpr double kChooseWidth = 8400;
constexpr double kChooseHeight = 3765;
constexpr double kChooseIconSize = 480;
constexpr std::array<QStyle::StandardPixmap, 4> kChooseIcons = {
    QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
    QStyle::SP_MessageBoxCritical};
constexpr std::array<double, 3> kChoiceLefts = {930, 3045, 5175};

}  // namespace

dlgChoose::dlgChoose(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgChoose"));
    setWindowTitle(QStringLiteral("Make A Selection"));
    // A fixed dialog without minimise or maximise buttons, kept off the
    // task bar by being a dialog.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(screen::xPixels(kChooseWidth), screen::yPixels(kChooseHeight));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_elastic = new ElasticOne(this);
    m_elastic->setObjectName(QStringLiteral("ElasticOne1"));
    m_elastic->setFreezeElastics(true);
    m_elastic->setDesignSize(QSizeF(kChooseWidth, kChooseHeight));
    layout->addWidget(m_elastic);

    for (int i = 0; i < int(kChooseIcons.size()); ++i) {
        auto* image = new QLabel(m_elastic);
        image->setObjectName(QStringLiteral("Image1"));
        image->setProperty("Index", i);
        image->setPixmap(style()->standardIcon(kChooseIcons[size_t(i)]).pixmap(screen::xPixels(kChooseIconSize)));
        image->hide();
        m_elastic->setDesignRect(image, QRectF(120, 240, kChooseIconSize, kChooseIconSize));
    }
    m_question = new QLabel(m_elastic);
    m_question->setObjectName(QStringLiteral("lblQuestion"));
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_elastic->setDesignRect(m_question, QRectF(945, 240, 7305, 2700));
    for (int i = 0; i < int(kChoiceLefts.size()); ++i) {
        auto* button = new QPushButton(QStringLiteral("OK"), m_elastic);
        button->setObjectName(QStringLiteral("cmdChoice"));
        button->setProperty("Index", i);
        m_elastic->setDesignRect(button, QRectF(kChoiceLefts[size_t(i)], 3150, 1800, 405));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });
        m_choices.append(button);
    }

    // Form_Load.
    FitDialogToScreen(this);
}

QString dlgChoose::Choose(const QString& question, const QString& answer0, const QString& answer1,
                          const QString& answer2, int icon, const QString& caption) {
    vbctl::findControl(this, QStringLiteral("Image1"), QString::number(icon))->show();
    m_question->setText(question);
    setWindowTitle(caption.isEmpty() ? question : caption);
    const QString answers[] = {answer0, answer1, answer2};
    for (int i = 0; i < 3; ++i) m_choices.at(i)->setText(answers[i]);
    m_answer.clear();
    commandwindows::showModal(this);
    return m_answer;
}

void dlgChoose::cmdChoice_Click(int index) {
    // The button's caption, not its place, is the answer.
    m_answer = m_choices.at(index)->text();
    accept();
}

namespace {

// The payee lists ask their questions through this.
const bool g_choiceInstalled =
    (libraryhooks::setChoice([](const QString& question, const QString& answer0, const QString& answer1,
                                const QString& answer2, int icon, const QString& caption) {
         dlgChoose choose;
         return choose.Choose(question, answer0, answer1, answer2, icon, caption);
     }),
     true);

}  // namespace

}  // namespace brindle::ledra

#include "moc_dlgChoose.cpp"
