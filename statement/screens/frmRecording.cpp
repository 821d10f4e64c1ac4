/*
 * Shows a RecordingCharges model as three columns of boxes, one column for each kind of document.
 * Entries travel one way through takeValues(), from the boxes into m_model; RecomputeColumn()
 * works a column there and its total is written back to the result box. Leaving a box, changing an
 * entry and pressing OK all follow this path. figuresWorked() does the same on a copy, so the
 * outcome can be looked at without changing the model. The statement is written when OK calls the
 * model's Save().
 */
#include "statement/screens/frmRecording.h"

#include "controls/ztTextControl.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/DialogDefaults.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/fields/StatementBoxKinds.h"
#include "statement/fields/clsControls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace brindle::ledra {

namespace {

constexpr double kRecordingWidth = 9240;
constexpr double kRecordingHeight = 6840;
// Each column starts 1860 after the one before and is 1680 wide, which leaves a gap of 180. The
// last one ends at 7320 + 1680 = 9000, inside the window's width of 9240.
constexpr double kRecordingColumnX[RecordingCharges::kColumns] = {3600, 5460, 7320};
constexpr double kRecordingColumnWidth = 1680;

// The label gets the panel as its parent, so Qt deletes it with the panel and the caller need not
// keep the pointer.
QLabel* recordingLabel(ElasticOne* in, const QString& text, const QRectF& twips, bool bold = false) {
    auto* label = new QLabel(text, in);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    in->setDesignRect(label, twips);
    return label;
}

void reportRecordingFailure(const QString& what) {
    const VbFailure f = currentVbFailure();
    ledra::MsgBox(what + f.description + QStringLiteral(" Error Number: ") + QString::number(f.number), vbExclamation,
                  QStringLiteral("Error"));
}

}  // namespace

// Controls are made and tagged first, then locked, and the model's values are shown last, when
// there are boxes to take them.
frmRecording::frmRecording(QWidget* parent)
    : CalculationWorksheet(QStringLiteral("frmRecording"), QStringLiteral("Recording Charges -- Line 1201"),
                           QSizeF(kRecordingWidth, kRecordingHeight), parent) {
    using RC = RecordingCharges;
    recordingLabel(ElasticOne1, QStringLiteral("RECORDING CHARGES"), QRectF(240, 120, 4000, 300), true);
    const char* headings[RC::kColumns] = {"Deeds", "Mortgages", "Releases"};
    const char* rowLabels[] = {"Number of Documents",
                               "Total Number of Pages",
                               "Cost of 1st page of a document",
                               "Cost of each additional page",
                               "Total Cost",
                               "Charge recording costs to:"};
    // Rows are 420 apart. "Total Cost" is row 4 and sits at 900 + 1680 = 2580, beside its box at
    // 860 + 1680 = 2540; the last label lands at 3000, level with the buyer and seller frames.
    for (int r = 0; r < 6; ++r)
        recordingLabel(ElasticOne1, QString::fromLatin1(rowLabels[r]), QRectF(240, 900 + 420 * r, 3240, 300));
    const int numbers = static_cast<int>(zttext::BoxStyle2::Numbers);
    const int dollars = static_cast<int>(zttext::BoxStyle2::Dollars);
    for (int k = 0; k < RC::kColumns; ++k) {
        const double x = kRecordingColumnX[k];
        recordingLabel(ElasticOne1, QString::fromLatin1(headings[k]), QRectF(x, 540, kRecordingColumnWidth, 300), true)
            ->setAlignment(Qt::AlignCenter);
        // The box takes its model key as its object name, which ties it to its entry in the
        // model's values. The helper captures x by reference and is used within the same pass of
        // the loop.
        const auto box = [&](const QString& key, int style, int row) {
            const QByteArray name = key.toLatin1();
            QWidget* b =
                placeBox(ElasticOne1, name.constData(), style, QRectF(x, 860 + 420 * row, kRecordingColumnWidth, 360));
            letRequired(b, u"MaxLength", 7);
            declareStatementBox(b);
            return b;
        };
        documents[k] = box(RC::DocumentsKey(k), numbers, 0);
        pages[k] = box(RC::PagesKey(k), numbers, 1);
        firstPage[k] = box(RC::FirstPageKey(k), dollars, 2);
        additionalPage[k] = box(RC::AdditionalPageKey(k), dollars, 3);
        // The page costs and the buyer or seller choice carry the "lockable" tag; the counts of
        // documents and pages do not.
        for (QWidget* cost : {firstPage[k], additionalPage[k]}) cost->setProperty("Tag", QStringLiteral("lockable"));
        // The three total boxes share one object name. The Index property tells them apart, and
        // ztName carries the model key of the column.
        ztTotalCost[k] =
            placeBox(ElasticOne1, "ztTotalCost", dollars, QRectF(x, 860 + 420 * 4, kRecordingColumnWidth, 360));
        ztTotalCost[k]->setProperty("Index", k);
        letRequired(ztTotalCost[k], u"ztName", RC::TotalKey(k));
        showAsResult(ztTotalCost[k]);
        auto* frame = place<ElasticOne>(ElasticOne1, "elLoanType", QRectF(x, 3000, kRecordingColumnWidth, 720), k);
        frame->setDesignSize(QSizeF(kRecordingColumnWidth, 720));
        for (int p = 0; p < 2; ++p) {
            // Even indexes are the buyer and odd ones the seller: the mortgages (k = 1) have 2 and
            // 3. Each pair has a frame of its own as parent, so Qt keeps the choice exclusive
            // within a column and not across them.
            QRadioButton* option =
                place<QRadioButton>(frame, "optChargeTo", QRectF(120, 60 + 330 * p, 1440, 300), 2 * k + p);
            option->setText(p == 0 ? QStringLiteral("Buyer") : QStringLiteral("Seller"));
            option->setProperty("Tag", QStringLiteral("lockable"));
            optChargeTo[2 * k + p] = option;
        }
    }
    recordingLabel(ElasticOne1, QStringLiteral("Payee for Recording Costs:"), QRectF(240, 3960, 3240, 300));
    ztPayee = placeBox(ElasticOne1, "ztPayee", static_cast<int>(zttext::BoxStyle::PlainText),
                       QRectF(3600, 3900, 5400, 360), true);
    letRequired(ztPayee, u"ztName", QStringLiteral("ztPayTo1204"));
    letRequired(ztPayee, u"PayeeInfo", QStringLiteral("True"));
    letRequired(ztPayee, u"MaxLength", PayeeBoxCapacity());
    ztPayee->setToolTip(QStringLiteral("Enter LLL for lender, SSS for settlement agent"));
    placeCostInfo(QStringLiteral("Save Cost Info as Defaults for future files"), QRectF(240, 4620, 2400, 420),
                  QRectF(2820, 4620, 4200, 420), m_model.values());
    placeOkCancel(QStringLiteral("OK"), QRectF(2820, 5400, 1500, 420), QRectF(4560, 5400, 1500, 420));
    placeStatus(kRecordingWidth, kRecordingHeight - 600);
    beginLoad();
    // The tags set above must be in place by now.
    ShowLockableControlsLocked(this);

    try {
        m_model.Load();
    } catch (...) {
        reportRecordingFailure(QStringLiteral("Error loading recording charges: "));
    }
    // Runs after a failed load too, so the window opens with whatever values the model holds at
    // that point.
    showValues(m_model.values());
}

// Finds the column the box belongs to, recomputes that column alone and returns. A box that is
// neither the payee nor in a column passes without a check.
void frmRecording::validateBox(QWidget* box, bool& Cancel) {
    if (box == ztPayee) {
        validatePayee(box, Cancel);
        return;
    }
    for (int k = 0; k < RecordingCharges::kColumns; ++k) {
        const bool cost = box == firstPage[k] || box == additionalPage[k];
        if (!cost && box != documents[k] && box != pages[k]) continue;
        // Cost boxes go through the common check first, and a refusal returns before the model has
        // taken the entry, so the total stays as it was.
        if (cost) {
            fieldEvents()->Validate(box, Cancel);
            if (Cancel) return;
        }
        takeValues(m_model.values());
        m_model.RecomputeColumn(k);
        vbctl::setText(ztTotalCost[k], m_model.values().value(RecordingCharges::TotalKey(k)));
        return;
    }
}

// Is not told which box changed, so it recomputes all the columns.
void frmRecording::entriesChanged() {
    takeValues(m_model.values());
    for (int k = 0; k < RecordingCharges::kColumns; ++k) {
        m_model.RecomputeColumn(k);
        vbctl::setText(ztTotalCost[k], m_model.values().value(RecordingCharges::TotalKey(k)));
    }
}

QHash<QString, Currency> frmRecording::figuresWorked() const {
    RecordingCharges trial = m_model;
    takeValues(trial.values());
    QHash<QString, Currency> worked;
    for (int k = 0; k < RecordingCharges::kColumns; ++k) {
        trial.RecomputeColumn(k);
        worked.insert(RecordingCharges::TotalKey(k), MoneyToCurrency(trial.values().value(RecordingCharges::TotalKey(k))));
    }
    const RecordingCharges::Outputs out = trial.Compute();
    worked.insert(QStringLiteral("B1201"), MoneyToCurrency(out.b1201));
    worked.insert(QStringLiteral("S1201"), MoneyToCurrency(out.s1201));
    return worked;
}

void frmRecording::OKButton_Click() {
    if (activeEntryRefused()) return;
    try {
        takeValues(m_model.values());
        // Recomputed once more, so that Save() writes totals that match the boxes as they stand
        // now.
        for (int k = 0; k < RecordingCharges::kColumns; ++k) m_model.RecomputeColumn(k);
        m_model.Save(payeeChanged());
    } catch (...) {
        reportRecordingFailure(QStringLiteral("Error saving recording charges: "));
        // A failed save returns before accept(), so the window stays open with the user's entries.
        return;
    }
    accept();
}

}  // namespace brindle::ledra

#include "moc_frmRecording.cpp"
