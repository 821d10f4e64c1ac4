/*
 * Builds the 1099 set-up window from a table of fields and lays it out in two stages. The
 * constructor creates a box for every table row, all at the same place, together with the first
 * label and the Close button. The first show event runs Form_Activate, which moves the visible
 * boxes into a column and adds their labels. Positions are design rectangles of ElasticOne1, and
 * the first box and label serve as the pattern for the rest.
 */
#include "statement/print/frmSetup1099.h"

#include "controls/ztTextControl.h"
#include "platform/controls/BoxKind.h"
#include "platform/dispatch/CallByName.h"

#include <QLabel>
#include <QPushButton>

namespace brindle::ledra {

namespace {

constexpr double kSetup1099Width = 11280, kSetup1099Height = 7800;
// The first box and its label; the others are placed at activation.
constexpr double kSetup1099BoxLeft = 3840, kSetup1099Top = 480, kSetup1099BoxWidth = 6600,
                 kSetup1099BoxHeight = 405;
// Below the last of the ten visible boxes.
constexpr double kSetup1099CloseTop = 4920, kSetup1099CloseWidth = 1215;
constexpr double kSetup1099LabelLeft = 360, kSetup1099LabelWidth = 3300, kSetup1099LabelHeight = 300;

// One row for each box: its field name, its MaxLength and whether it is shown. The row's position
// becomes the box's Index and its place in the column, so reordering rows changes both.
struct Setup1099Box {
    const char* fieldName;
    int capacity;
    bool visible;
};
constexpr Setup1099Box kSetup1099Boxes[] = {
    {"TransmitterTIN", 9, true},        {"TransmitterControlCode", 5, true}, {"TransmitterName", 80, false},
    {"CompanyName", 80, true},          {"CompanyMailingAddress", 40, true}, {"CompanyCity", 40, true},
    {"CompanyState", 2, true},          {"CompanyZip", 9, true},             {"ContactName", 40, true},
    {"ContactPhone", 15, true},         {"ContactEmail", 50, true},
};

}  // namespace

frmSetup1099::frmSetup1099(QWidget* parent)
    : StatementDialog(QStringLiteral("frmSetup1099"), QStringLiteral("1099 Setup Info"),
                      QSizeF(kSetup1099Width, kSetup1099Height), parent) {
    int index = 0;
    for (const Setup1099Box& b : kSetup1099Boxes) {
        QWidget* box = zttext::createControl(QString::fromLatin1(zttext::ztTextName), ElasticOne1,
                                             QStringLiteral("ztText"));
        box->setProperty("Index", index);
        // Names, addresses and numbers as the transmitter writes them.
        vbctl::declareBoxKind(box, vbctl::BoxKind::Text);
        letRequired(box, u"ztName", QString::fromLatin1(b.fieldName));
        letRequired(box, u"MaxLength", QString::number(b.capacity));
        // Every box starts where the first one stands; the activation
        // stacks the visible ones.
        ElasticOne1->setDesignRect(box, QRectF(kSetup1099BoxLeft, kSetup1099Top, kSetup1099BoxWidth,
                                               kSetup1099BoxHeight));
        // The hidden box still takes its Index and its place in ztText; Form_Activate passes over
        // it by isHidden().
        if (!b.visible) box->setVisible(false);
        ztText << box;
        ++index;
    }
    QLabel* first = place<QLabel>(ElasticOne1, "lblZtText",
                                  QRectF(kSetup1099LabelLeft, kSetup1099Top, kSetup1099LabelWidth,
                                         kSetup1099LabelHeight),
                                  0);
    // Written out, since CaptionOfFieldName would make "Transmitter T I N" of "TransmitterTIN";
    // Form_Activate therefore starts at box 1.
    first->setText(QStringLiteral("Transmitter EIN"));
    lblZtText << first;
    // The window keeps none of its values, so closing it loses nothing.
    auto* close = place<QPushButton>(ElasticOne1, "cmdClose",
                                     QRectF(kSetup1099BoxLeft + kSetup1099BoxWidth - kSetup1099CloseWidth,
                                            kSetup1099CloseTop, kSetup1099CloseWidth, kSetup1099BoxHeight));
    close->setText(QStringLiteral("Close"));
    // A push button in a dialog is auto-default, and Enter typed in a box could otherwise press
    // Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    beginLoad();
}

QString frmSetup1099::CaptionOfFieldName(const QString& fieldName) {
    QString caption;
    for (qsizetype i = 0; i < fieldName.size(); ++i) {
        const QChar c = fieldName.at(i);
        // Digits and signs count as not lower-case too, so each gets its own blank; the test on i
        // keeps a blank from the front.
        if (i > 0 && !c.isLower()) caption += QLatin1Char(' ');
        caption += c;
    }
    return caption;
}

void frmSetup1099::Form_Activate() {
    if (m_laidOut) return;
    // The layout must not run twice: a second run would add a second set of labels.
    m_laidOut = true;
    const QRectF box0 = ElasticOne1->designRect(ztText.at(0));
    const QRectF label0 = ElasticOne1->designRect(lblZtText.at(0));
    double top = box0.top();
    for (qsizetype i = 1; i < ztText.size(); ++i) {
        QWidget* box = ztText.at(i);
        // Qt shows the children before it sends the parent's show event, so by now a box that is
        // still hidden was hidden on its own account. It takes no row: top moves on after this
        // test, and the ten visible boxes run from 480 to 480 + 9 x 405 = 4125, the last ending at
        // 4530, above Close at 4920.
        if (box->isHidden()) continue;
        top += box0.height();
        ElasticOne1->setDesignRect(box, QRectF(box0.left(), top, ElasticOne1->designRect(box).width(), box0.height()));
        // The label carries the Index of its box, which differs from its position in lblZtText
        // after the hidden box: the label of box 3 is lblZtText.at(2).
        auto* label = place<QLabel>(ElasticOne1, "lblZtText", QRectF(label0.left(), top, label0.width(),
                                                                      label0.height()),
                                    static_cast<int>(i));
        label->setText(CaptionOfFieldName(getRequired(box, u"ztName").toString()));
        // Needed because Qt does not show a child that is added to a window already visible.
        label->setVisible(true);
        lblZtText << label;
    }
}

void frmSetup1099::showEvent(QShowEvent* event) {
    StatementDialog::showEvent(event);
    Form_Activate();
}

}  // namespace brindle::ledra

#include "moc_frmSetup1099.cpp"
