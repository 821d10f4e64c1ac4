// The recalculation one keystroke sets off on a full statement: a HUD-1 of
// the shipped field registry with every field stored, two brokers, a deed
// on line 101 and mortgages on lines 202 and 204, rates on lines 1202 to
// 1205, the 1500 section carried to line 1305, 19 prorations and 35 stored
// payoffs, with frmHud1 prepared and on screen (offscreen). Each chain runs the routines the statement form
// runs when the user leaves the changed box.
//
// Chain amount: line 101 changed (alternating two prices), the brokers'
// amounts that follow it, then the commission, line 703, the retained commission of both brokers and the
// four stamp lines with their one refresh of the totals.
//
// Goal recalc: the median (of 9 repetitions) of the slowest chain, in
// milliseconds; limit 16, one frame.
#include "bench/GoalReporter.h"
#include "bench/StatementBench.h"

#include "host/commands/CommandWindows.h"
#include "host/data/Formats.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/FileUtil.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/ScriptedUiServices.h"
#include "statement/calc/Commission.h"
#include "statement/calc/PayoffWorksheet.h"
#include "statement/calc/PrepaidInterest.h"
#include "statement/calc/StampControls.h"
#include "statement/calc/StampsWorksheet.h"
#include "statement/calc/clsHud.h"
#include "statement/calc/clsProrate.h"
#include "statement/calc/modDates.h"
#include "statement/fields/FieldAccess.h"
#include "statement/fields/FieldRegistry.h"
#include "statement/fields/LibraryHelpers.h"
#include "statement/fields/Module1.h"
#include "statement/fields/MoneyText.h"
#include "statement/screens/PageOneFollowUps.h"
#include "statement/shell/FormPayoffBoxes.h"
#include "statement/shell/StatementCommands.h"
#include "statement/shell/StatementForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

using namespace brindle;

namespace {

constexpr double kRecalcLimitMs = 16.0;
constexpr int kRecalcRepetitions = 9;
// The two dates the date chains alternate between.
constexpr const char* kRecalcDates[2] = {"03112024", "03122024"};

ScriptedUiServices& recalcUi() {
    static ScriptedUiServices ui;
    return ui;
}

struct RecalcStatement {
    QTemporaryDir folder;
    FormSubs hub;
    QWidget* form = nullptr;
};

RecalcStatement& statement() {
    static RecalcStatement s;
    return s;
}

void put(const char* field, const QString& value) {
    bool written = false;
    ledra::SetFieldValue(QString::fromLatin1(field), value, written);
}

void saveRate(const QString& line, const char* key, const char* value) {
    SaveSetting(statement().hub.MyAppTitle(), QStringLiteral("frmStamps_Defaults_") + line, QString::fromLatin1(key),
                QString::fromLatin1(value));
}

// The shipped statement files in a program folder of its own, the library
// started and frmHud1 prepared as the host prepares it, then every field of
// the statement stored.
bool prepareStatement() {
    RecalcStatement& s = statement();
    if (!bench::startStatementLibrary(s.folder, s.hub, QStringLiteral("Brindle Recalc Bench"))) return false;

    // Every field stored, as a saved statement holds it.
    for (const Collection::Entry& e : *ledra::Module1().FieldRegistry) {
        const auto record = e.item.as<ledra::clsField>();
        s.hub.ChangeColEntry(record->Form, QString(), record->ControlName, record->Index, QString(), true);
    }
    s.form = ledra::statementForm(ledra::StatementFormId::Hud1);
    s.hub.AddToMyForms(s.form->objectName(), ledra::statementFormTag(ledra::StatementFormId::Hud1), s.form, true,
                       QString());
    s.hub.setPubActiveForm(s.form);
    QMetaObject::invokeMethod(s.form, "Preprocess");
    s.form->show();
    QApplication::processEvents();

    put("L101", QStringLiteral("250,000.00"));
    put("L201", QStringLiteral("10,000.00"));
    put("L202", QStringLiteral("200,000.00"));
    put("L204", QStringLiteral("25,000.00"));
    put("Commission1 Percent", QStringLiteral("3"));
    put("Commission1 Amount", QStringLiteral("7,500.00"));
    put("Commission2 Percent", QStringLiteral("3"));
    put("Commission2 Amount", QStringLiteral("7,500.00"));
    put("Commission1 Retained", QStringLiteral("5,000.00"));
    for (int line = 1501; line <= 1515; ++line)
        put(QStringLiteral("B%1").arg(line).toLatin1().constData(), QStringLiteral("100.00"));
    s.hub.ChangeColEntry(QStringLiteral("frmHud1P2B"), QString(), QStringLiteral("chkAddList"), QString(),
                         QStringLiteral("1"), true);
    // The instruments, as the instrument dialog marks them.
    for (const char* line : {"L101", "L202", "L204"})
        ledra::RecordStampField(QString::fromLatin1(line),
                                QString::fromLatin1(line == std::string_view("L101") ? "deed" : "mortgage") +
                                    QStringLiteral("\u00BByes\u00BB\u00BB\u2021"));
    ledra::SaveStampControls();
    // Florida: a county surtax on deeds, the documentary stamps on deeds
    // and mortgages, the intangible tax, and a second mortgage line.
    const QStringList lines = ledra::StampsWorksheet::LineCalculateTypes();
    saveRate(lines[0], "ztDeedRate", ".45");
    saveRate(lines[0], "ztDeedUnit", "100");
    saveRate(lines[1], "ztDeedRate", ".70");
    saveRate(lines[1], "ztDeedUnit", "100");
    saveRate(lines[1], "ztMortgageRate", ".35");
    saveRate(lines[1], "ztMortgageUnit", "100");
    saveRate(lines[2], "ztMortgageRate", ".002");
    saveRate(lines[2], "ztMortgageUnit", "1");
    saveRate(lines[3], "ztMortgageRate", ".35");
    saveRate(lines[3], "ztMortgageUnit", "100");
    // Every line that prorates, on the first of the two dates: the 100 and
    // 400 lines from it, the 200 and 500 lines up to it.
    const QList<int> prorated = {106, 107, 108, 109, 110, 111, 112, 210, 211, 212,
                                 213, 214, 215, 216, 217, 218, 219, 409, 410};
    ledra::clsProrate& prorations = ledra::EnsureProrations();
    const QDate prorationDate = ledra::modDates::MedTextToDate(QString::fromLatin1(kRecalcDates[0]));
    for (int line : prorated) {
        prorations.setIndex(QStringLiteral("L") + QString::number(line));
        ledra::clsProration record = prorations.CurrentProration();
        const bool fromTheDate = line < 200 || (line >= 400 && line < 500);
        record.FromDate = fromTheDate ? prorationDate : QDate(2024, 1, 1);
        record.ToDate = fromTheDate ? QDate(2024, 12, 31) : prorationDate;
        record.BaseAmount = ledra::MoneyToCurrency(QStringLiteral("1,200.00"));
        record.Period = 365;
        prorations.SaveProrationInfo(record);
    }
    // The payoffs of lines 104, 105, 504 to 506 and both columns of 1501 to
    // 1515, each with a base amount, a per diem and its as-of date.
    QStringList payoffFields = {QStringLiteral("L104"), QStringLiteral("L105"), QStringLiteral("L504"),
                                QStringLiteral("L505"), QStringLiteral("L506")};
    for (int line = 1501; line <= 1515; ++line)
        payoffFields << QStringLiteral("B%1").arg(line) << QStringLiteral("S%1").arg(line);
    QString payoffs;
    for (const QString& f : payoffFields)
        payoffs += f + QStringLiteral(
                           "\u00A595,000.00\u00BB10\u00BB\u00BB\u00BB\u00BB03012024\u00BB1\u00BB\u2021"
                           "\u00A5\u0152");
    put("PayoffInfo", payoffs);
    s.hub.ChangeColEntry(QStringLiteral("frmHud1"), QString(), QStringLiteral("medDisburseDate"), QString(),
                         QString::fromLatin1(kRecalcDates[0]), true);
    put("Daily Interest", QStringLiteral("17.8082"));
    s.hub.ChangeColEntry(QStringLiteral("frmHud1P2C"), QString(), QStringLiteral("medAdvanceInterestDate"),
                         QStringLiteral("0"), QStringLiteral("03152024"), true);
    s.hub.ChangeColEntry(QStringLiteral("frmHud1P2C"), QString(), QStringLiteral("medAdvanceInterestDate"),
                         QStringLiteral("1"), QStringLiteral("04012024"), true);
    ledra::HudTotals().RefreshTotals();
    return recalcUi().boxes().isEmpty();
}

// The routines the form runs after line 101 changed.
void amountChain(int round) {
    const QString price = round % 2 ? QStringLiteral("250,000.00") : QStringLiteral("262,500.00");
    put("L101", price);
    // What the page-1 entry runs: the brokers' amounts, the commission, line
    // 703 and the kept deposits refitted.
    ledra::FollowNewSalesPrice();
    ledra::RecalculateStamps(statement().form);
}

// The routines frmHud1 runs after its proration date changed.
void prorationDateChain(int round) {
    const QString from = QString::fromLatin1(kRecalcDates[round % 2]);
    const QString to = QString::fromLatin1(kRecalcDates[(round + 1) % 2]);
    ledra::EnsureProrations().UpdateProrations(to, from);
}

// The routines frmHud1 runs after its disbursement date changed.
void disbursementDateChain(int round) {
    RecalcStatement& s = statement();
    vbctl::setText(vbctl::findControl(s.form, QStringLiteral("medDisburseDate")),
                   QString::fromLatin1(kRecalcDates[round % 2]));
    ledra::FormPayoffBoxes boxes(s.form);
    ledra::RecomputeStoredPayoffs(boxes);
    QString amount;
    bool computeOnly = false;
    const QString p2c = QStringLiteral("frmHud1P2C");
    ledra::ComputePrepaidInterest(
        ledra::ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("0")),
        ledra::ControlValueOnForm(p2c, QStringLiteral("medAdvanceInterestDate"), QStringLiteral("1")),
        ledra::MoneyToCurrency(ledra::FieldValue(QStringLiteral("Daily Interest"))), amount, computeOnly);
    ledra::HudTotals().RefreshTotals();
}

void BM_AmountChain(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) amountChain(++round);
}
void BM_ProrationDateChain(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) prorationDateChain(round++);
}
void BM_DisbursementDateChain(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) disbursementDateChain(++round);
}
BENCHMARK(BM_AmountChain)->Unit(benchmark::kMillisecond)->Repetitions(kRecalcRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProrationDateChain)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRecalcRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DisbursementDateChain)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRecalcRepetitions)
    ->ReportAggregatesOnly(true);

void quietRecalcMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quietRecalcMessages);
    setUiServices(&recalcUi());
    // Nothing modal is shown: a window asked for (the tips at start) is
    // only noted.
    int modalWindows = 0;
    commandwindows::setModalShower([&modalWindows](QObject*) { ++modalWindows; });
    benchmark::Initialize(&argc, argv);
    if (!prepareStatement()) {
        for (const UiCall& box : recalcUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::printf("goal recalc: not measured (limit %.0f) FAIL\n", kRecalcLimitMs);
        return 2;
    }
    amountChain(0);
    prorationDateChain(0);
    prorationDateChain(1);
    disbursementDateChain(0);
    if (ledra::FieldValue(QStringLiteral("S1203")).isEmpty() || ledra::FieldValue(QStringLiteral("L106")).isEmpty() ||
        ledra::FieldValue(QStringLiteral("L104")).isEmpty() || !recalcUi().boxes().isEmpty()) {
        for (const UiCall& box : recalcUi().boxes()) std::fprintf(stderr, "%s\n", qPrintable(box.prompt));
        std::fprintf(stderr, "the chains did not compute the stamp lines, prorations and payoffs (%s, %s, %s)\n",
                     qPrintable(ledra::FieldValue(QStringLiteral("S1203"))),
                     qPrintable(ledra::FieldValue(QStringLiteral("L106"))),
                     qPrintable(ledra::FieldValue(QStringLiteral("L104"))));
        std::printf("goal recalc: not measured (limit %.0f) FAIL\n", kRecalcLimitMs);
        return 2;
    }
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    double slowest = -1;
    for (const auto& [name, ms] : reporter.medians) slowest = std::max(slowest, ms);
    if (slowest < 0)
        std::printf("goal recalc: not measured (limit %.0f) FAIL\n", kRecalcLimitMs);
    else
        std::printf("goal recalc: %.2f (limit %.0f) %s\n", slowest, kRecalcLimitMs,
                    slowest <= kRecalcLimitMs ? "PASS" : "FAIL");
    benchmark::Shutdown();
    return 0;
}
