#pragma once
// A seeded random walk through a program's windows: weighted actions drawn
// from one random generator, a check of every invariant after every step,
// and on a fault the seed and the steps as a numbered list, so that the
// same walk runs again with
//     BRINDLE_WALK_SEED=<seed> BRINDLE_WALK_STEPS=<steps>
// in the environment. What a walk does and checks belongs to its test; this
// part knows no window.
//
// A walk stops at the first step after which a fault was found (what
// follows would stand on a broken state). Its last line is
//     walk: <steps> steps, seed <seed>, <n> faults
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

namespace brindle::test {

class SeededWalk {
public:
    // What a step of an action did, in a few words ("click L211", "type
    // 2,000.00"); empty when the action found nothing to do.
    using Action = std::function<QString()>;
    // Empty when the invariant holds, else what is wrong.
    using Check = std::function<QString()>;

    explicit SeededWalk(std::uint64_t seed) : m_seed(seed), m_random(seed) {}

    // The seeds to walk: BRINDLE_WALK_SEED alone when it is set, else the
    // given ones.
    static std::vector<std::uint64_t> seeds(const std::vector<std::uint64_t>& fixed) {
        const QByteArray env = qgetenv("BRINDLE_WALK_SEED");
        bool ok = false;
        const std::uint64_t seed = env.toULongLong(&ok);
        return ok ? std::vector<std::uint64_t>{seed} : fixed;
    }
    // The steps of each walk: BRINDLE_WALK_STEPS when it is set, else `fixed`.
    static int steps(int fixed) {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("BRINDLE_WALK_STEPS", &ok);
        return ok && n > 0 ? n : fixed;
    }

    std::uint64_t seed() const { return m_seed; }

    // ---- Choices, all from the walk's generator ---------------------------------
    // 0 to n - 1 (0 when n < 1); the same on every standard library, so a
    // seed replays anywhere.
    int below(int n) {
        if (n < 1) return 0;
        return static_cast<int>(m_random() % static_cast<std::uint64_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from.at(static_cast<size_t>(below(static_cast<int>(from.size()))));
    }

    // ---- What the walk does and checks -------------------------------------------
    // BRINDLE_WALK_ONLY (action names, comma-separated) walks those actions
    // alone: a path the random walk seldom takes, walked on purpose.
    void addAction(const QString& name, int weight, Action run) {
        const QStringList only = QString::fromLocal8Bit(qgetenv("BRINDLE_WALK_ONLY")).split(u',', Qt::SkipEmptyParts);
        if (!only.isEmpty() && !only.contains(name)) weight = 0;
        m_actions.push_back({name, weight, std::move(run)});
    }
    void addCheck(const QString& name, Check check) { m_checks.push_back({name, std::move(check)}); }
    // What happens after every step, before its checks, as a program's
    // event loop does between two things the user does (a walk that drives
    // windows outside an event loop deletes here what they dropped with
    // deleteLater, so that a long walk holds what the program holds).
    void afterEachStep(std::function<void()> run) { m_afterStep = std::move(run); }
    // A note on the step that runs (an answer given to a box), shown in its
    // line of the list.
    void note(const QString& text) { m_notes << text; }
    // A fault seen while the step runs (a box that should not have come).
    void fault(const QString& what) { m_stepFaults << what; }

    // Runs up to `steps` steps; the number of faults found.
    int run(int steps) {
        for (m_step = 0; m_step < steps; ++m_step) {
            m_notes.clear();
            m_stepFaults.clear();
            const ActionEntry& action = pickAction();
            QString did;
            // A step that throws is a fault of the program, not the end of
            // the test: it is listed with the steps that led to it.
            try {
                did = action.run();
            } catch (const std::exception& e) {
                m_stepFaults << action.name + QStringLiteral(" threw: ") + QString::fromUtf8(e.what());
            }
            if (m_afterStep) {
                try {
                    m_afterStep();
                } catch (const std::exception& e) {
                    m_stepFaults << QStringLiteral("after the step: ") + QString::fromUtf8(e.what());
                }
            }
            if (did.isEmpty()) did = action.name + QStringLiteral(" (nothing to do)");
            if (!m_notes.isEmpty()) did += QStringLiteral(" [") + m_notes.join(QStringLiteral("; ")) + QLatin1Char(']');
            m_done << did;
            for (const CheckEntry& c : m_checks) {
                QString wrong;
                try {
                    wrong = c.check();
                } catch (const std::exception& e) {
                    wrong = QStringLiteral("threw: ") + QString::fromUtf8(e.what());
                }
                if (!wrong.isEmpty()) m_stepFaults << c.name + QStringLiteral(": ") + wrong;
            }
            if (!m_stepFaults.isEmpty()) {
                m_faults = m_stepFaults;
                ++m_step;
                break;
            }
        }
        std::cout << report().toStdString() << std::flush;
        return static_cast<int>(m_faults.size());
    }

    const QStringList& faults() const { return m_faults; }
    int stepsRun() const { return m_step; }
    QString summary() const {
        return QStringLiteral("walk: %1 steps, seed %2, %3 faults").arg(m_step).arg(m_seed).arg(m_faults.size());
    }
    // On a fault: the faults, the steps to replay them (the last ones when
    // the walk was long) and how; in every case the summary line last.
    QString report() const {
        QString out;
        if (!m_faults.isEmpty()) {
            out += QStringLiteral("walk fault after step %1:\n").arg(m_step);
            for (const QString& f : m_faults) out += QStringLiteral("  ") + f + QLatin1Char('\n');
            constexpr int kShown = 40;
            const int first = std::max(0, static_cast<int>(m_done.size()) - kShown);
            if (first > 0) out += QStringLiteral("  (steps 1 to %1 as the seed gives them)\n").arg(first);
            for (int i = first; i < m_done.size(); ++i)
                out += QStringLiteral("  %1. %2\n").arg(i + 1).arg(m_done.at(i));
            const QByteArray only = qgetenv("BRINDLE_WALK_ONLY");
            out += QStringLiteral("replay: BRINDLE_WALK_SEED=%1 BRINDLE_WALK_STEPS=%2%3\n")
                       .arg(m_seed)
                       .arg(m_step)
                       .arg(only.isEmpty() ? QString() : QStringLiteral(" BRINDLE_WALK_ONLY=") + QString::fromLocal8Bit(only));
        }
        return out + summary() + QLatin1Char('\n');
    }

private:
    struct ActionEntry {
        QString name;
        int weight;
        Action run;
    };
    struct CheckEntry {
        QString name;
        Check check;
    };
    const ActionEntry& pickAction() {
        int total = 0;
        for (const ActionEntry& a : m_actions) total += a.weight;
        int at = below(total);
        for (const ActionEntry& a : m_actions) {
            if (at < a.weight) return a;
            at -= a.weight;
        }
        return m_actions.back();
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    std::vector<ActionEntry> m_actions;
    std::vector<CheckEntry> m_checks;
    std::function<void()> m_afterStep;
    QStringList m_done, m_notes, m_stepFaults, m_faults;
    int m_step = 0;
};

}  // namespace brindle::test
