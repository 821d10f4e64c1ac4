// PauseProgram measured on a fake monotonic clock: events keep running while
// it waits, it ends when the clock reaches the deadline (whatever the time
// of day), and a failing clock ends it silently.
#include "host/hub/FormSubs.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

#include <QTimer>
#include <vector>

using namespace brindle;

namespace {

// Answers the given readings in turn, then keeps answering the last one.
struct FakeClock {
    std::vector<qint64> readings;
    std::size_t calls = 0;
    qint64 operator()() {
        const qint64 v = readings[std::min(calls, readings.size() - 1)];
        ++calls;
        return v;
    }
};

class PauseProgramTest : public test::UiTest {};

TEST_F(PauseProgramTest, PostedEventRunsWhileWaitingAndPauseEndsAtTheDeadline) {
    struct Case {
        const char* name;
        std::vector<qint64> readings;
        qint16 seconds;
    };
    // Readings: the start, then one per check of the remaining time; the
    // values are milliseconds of a monotonic clock, so the second case's
    // start a moment before a day boundary means nothing special.
    const Case cases[] = {
        {"two seconds", {0, 1999, 2000}, 2},
        {"across what was midnight", {86'398'000, 86'399'999, 86'400'000}, 2},
        {"late check", {5'000, 5'999, 9'000}, 1},
    };
    for (const Case& c : cases) {
        FormSubs hub;
        auto clock = std::make_shared<FakeClock>();
        clock->readings = c.readings;
        hub.setPauseClock([clock] { return (*clock)(); });
        std::size_t readingsWhenEventRan = 0;
        QTimer::singleShot(0, &hub, [&] { readingsWhenEventRan = clock->calls; });

        hub.PauseProgram(c.seconds);

        EXPECT_EQ(readingsWhenEventRan, 2u) << c.name << ": the event ran during the pause";
        EXPECT_EQ(clock->calls, 3u) << c.name << ": the pause ended at the deadline";
    }
}

TEST_F(PauseProgramTest, NoPauseForZeroOrNegativeSeconds) {
    FormSubs hub;
    auto clock = std::make_shared<FakeClock>();
    clock->readings = {0};
    hub.setPauseClock([clock] { return (*clock)(); });
    hub.PauseProgram(0);
    hub.PauseProgram(-3);
    EXPECT_EQ(clock->calls, 0u);
}

TEST_F(PauseProgramTest, FailingClockEndsThePauseSilently) {
    FormSubs hub;
    int calls = 0;
    hub.setPauseClock([&calls]() -> qint64 {
        if (++calls > 1) raiseVb(vberr::Overflow);
        return 0;
    });
    EXPECT_NO_THROW(hub.PauseProgram(5));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(test::scriptedUi().calls().isEmpty());
}

}  // namespace
