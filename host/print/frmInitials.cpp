/*
 * Asks for up to four short texts in a modal dialog and returns them joined in one string.
 * Initials shows the box and waits; cmdOK_Click or Command1_Click ends the wait, and m_ok carries
 * the answer back. The same object can be shown again, because Initials clears the texts and the
 * flag before it returns.
 */
#include "host/print/frmInitials.h"
#include "platform/controls/BoxKind.h"

#include "host/commands/CommandWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace brindle {

frmInitials::frmInitials(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInitials"));
    setWindowTitle(QStringLiteral("Insert Initials Box"));
    setFixedSize(260, 250);
    auto* label = new QLabel(QStringLiteral("Enter up to 4 sets of initials"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 12, 228, 20);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("ztInitials"));
        vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
        box->setProperty("Index", i);
        // The boxes start at y 40, 74, 108 and 142; the last ends at 168, above the buttons at
        // 182.
        box->setGeometry(16, 40 + 34 * i, 228, 26);
        m_boxes[i] = box;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(16, 182, 106, 30);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    cancel->setGeometry(138, 182, 106, 30);
    cancel->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

QString frmInitials::Initials(bool& Ok) {
    commandwindows::showModal(this);
    // The flag and the texts are read before Command1_Click below, which wipes both. With "AB" in
    // the first box alone, the result is "Initials: AB" and 28 blanks.
    Ok = m_ok;
    QString result = QStringLiteral("Initials: ");
    for (const QLineEdit* box : m_boxes) result += box->text() + QStringLiteral("       ");
    m_ok = false;
    Command1_Click();
    return result;
}

void frmInitials::cmdOK_Click() {
    m_ok = true;
    // Hidden, not closed: the texts stay to be read.
    QDialog::accept();
}

void frmInitials::Command1_Click() {
    // A closed box keeps nothing that was typed.
    m_ok = false;
    for (QLineEdit* box : m_boxes) box->clear();
    // The base class is named on purpose: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

void frmInitials::reject() { Command1_Click(); }

}  // namespace brindle

#include "moc_frmInitials.cpp"
