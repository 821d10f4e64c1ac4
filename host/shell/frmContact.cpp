/*
 * Builds the small fixed-size window that shows seven centred lines of contact details above a
 * Close button. The constructor does all the work: one loop turns the text table into labels, and
 * the first label then gets a larger font of its own.
 */
#include "host/shell/frmContact.h"

#include "platform/resizer/FillScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brindle {
namespace {
const char* const kLines[7] = {
    "Corvane Software",
    "1450 Meridian Avenue, Suite 210",
    "Columbus, OH 43215",
    "(614) 555-0142 Voice",
    "(614) 555-0143 Fax",
    "www.corvane.com",
    "Email: support@corvane.com",
};
}  // namespace

frmContact::frmContact(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Contacting Corvane Software"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* all = new QVBoxLayout(this);
    // The count 7 stands here, in kLines and in the Label array of the class, so a new line of
    // text changes all three. Object names start at one: Label[0] is named "Label1".
    for (int i = 0; i < 7; ++i) {
        Label[i] = new QLabel(QString::fromUtf8(kLines[i]));
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Label[i]->setTextFormat(Qt::PlainText);
        Label[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        all->addWidget(Label[i], 0, Qt::AlignHCenter);
    }
    QFont company(QStringLiteral("Times New Roman"));
    company.setPointSizeF(15.75);
    Label[0]->setFont(company);
    cmdClose = new QPushButton(QStringLiteral("Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);   // Esc as well
    all->addWidget(cmdClose, 0, Qt::AlignHCenter);
    screen::keepCaptionWhole(this);
}

}  // namespace brindle

#include "moc_frmContact.cpp"
