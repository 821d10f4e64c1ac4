// The start as the user feels it: from starting the program's process to
// the first paint of its splash window, against a minimal Qt Widgets
// program that shows one window of the same size. Both run offscreen in
// one fresh home folder, each started 10 times, alternately; a probe
// library preloaded into both reports the first paint of a window and ends
// the process there. One start of each goes first, unmeasured: the
// program's first start in a new home folder prepares that folder (its
// time is printed apart). Prints the goal start: the median over the pairs
// of the program's time over the minimal window's.
#include "bench/support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench = brindle::bench;

namespace {

constexpr double kLimit = 1.5;
constexpr int kStarts = 10;
constexpr int kProbeFd = 3;
constexpr int kTimeoutMs = 60000;

using Clock = std::chrono::steady_clock;

// What the probe reported: the first window painted.
struct Start {
    double seconds = -1;   // < 0: no first paint
    std::string window;    // "<class> <width>x<height>"
};

// The environment of every start: the caller's, with the home and XDG
// folders in `home`, the offscreen platform and the probe.
std::vector<std::string> startEnvironment(const QString& home, const QString& probe) {
    const char* replaced[] = {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME=",
                              "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=", "LD_PRELOAD=", "BRINDLE_START_PROBE_FD="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool keep = true;
        for (const char* r : replaced) keep &= std::strncmp(*e, r, std::strlen(r)) != 0;
        if (keep) env.emplace_back(*e);
    }
    const std::string h = QDir::cleanPath(home).toStdString();
    env.push_back("HOME=" + h);
    env.push_back("XDG_CONFIG_HOME=" + h + "/.config");
    env.push_back("XDG_DATA_HOME=" + h + "/.local/share");
    env.push_back("XDG_CACHE_HOME=" + h + "/.cache");
    env.push_back("XDG_STATE_HOME=" + h + "/.local/state");
    env.push_back("XDG_RUNTIME_DIR=" + h + "/runtime");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("LD_PRELOAD=" + probe.toStdString());
    env.push_back("BRINDLE_START_PROBE_FD=" + std::to_string(kProbeFd));
    return env;
}

// Starts the program and waits for the probe's line.
Start timeStart(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Start result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kProbeFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = -1;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return result;
    }
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
        const int left = kTimeoutMs - static_cast<int>(bench::secondsSince(t0) * 1000);
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    const double seconds = bench::secondsSince(t0);
    ::close(fds[0]);
    if (line.find('\n') != std::string::npos) {
        result.seconds = seconds;
        result.window = line.substr(0, line.find('\n'));
    } else {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString out = QCoreApplication::applicationDirPath();
    const std::string program = (out + QStringLiteral("/CorvaneBrindle")).toStdString();
    const std::string minimal = (out + QStringLiteral("/start_minimal_window")).toStdString();
    const QString probe = out + QStringLiteral("/libstart_first_paint_probe.so");

    QTemporaryDir home;
    for (const char* sub : {".config", ".local/share", ".local/state", ".cache", "runtime"})
        QDir(home.path()).mkpath(QLatin1String(sub));
    ::chmod(QFile::encodeName(home.path() + QStringLiteral("/runtime")).constData(), 0700);
    const std::vector<std::string> env = startEnvironment(home.path(), probe);

    // The first start prepares the new home folder; it also tells the
    // splash window's size, which the minimal window takes.
    const Start first = timeStart({program}, env);
    if (first.seconds < 0 || first.window.find("Splash") == std::string::npos) {
        std::printf("info start: the program painted %s first\n",
                    first.window.empty() ? "no window" : first.window.c_str());
        bench::printGoalNotMeasured("start", "no splash window", kLimit);
        return 0;
    }
    const std::string size = first.window.substr(first.window.rfind(' ') + 1);
    const std::vector<std::string> minimalArgs = {minimal, size.substr(0, size.find('x')),
                                                  size.substr(size.find('x') + 1)};
    timeStart(minimalArgs, env);

    bool failed = false;
    const bench::TimedRun startProgram = [&] {
        const Start s = timeStart({program}, env);
        failed |= s.seconds < 0 || s.window != first.window;
        return s.seconds;
    };
    const bench::TimedRun startMinimal = [&] {
        const Start s = timeStart(minimalArgs, env);
        failed |= s.seconds < 0;
        return s.seconds;
    };
    const auto runs = bench::interleave(kStarts, {startProgram, startMinimal});
    std::printf("info start: program %.1f ms, minimal window %.1f ms (medians of %d starts; window %s); "
                "first start in a new home folder %.1f ms\n",
                bench::median(runs[0]) * 1e3, bench::median(runs[1]) * 1e3, kStarts, first.window.c_str(),
                first.seconds * 1e3);
    if (failed)
        bench::printGoalNotMeasured("start", "a start failed", kLimit);
    else
        bench::printGoal("start", bench::medianRatio(runs[0], {runs[1]}), kLimit);
    return 0;
}
