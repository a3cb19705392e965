// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// startup_bench <folder with the eleven demoN.mat files> [runs]
//
// Times the program's start-up in the given folder and in an empty one, and a bare Qt Charts
// window (startup_baseline, beside this program) as the baseline, in turns, and prints the medians
// and their ratios. The baseline also runs with the folder: the bare window after the loading the
// program must do at start (a progress window while the eleven files load on the UI thread),
// which no start of the program can beat. Each run is a fresh process (this program started again with --child, which
// starts as the program does, with the same libraries), so the figures include loading the
// libraries and building the windows, as a user's start does.
//
// Two figures per start: to the main window shown, the moment the started process reports
// through a pipe when its event loop first finds the window visible; and to the process's exit,
// which adds leaving the loop and tearing the windows down. Where the time before the window
// shows went is printed as phases: to main() (exec, the dynamic loader, static initialisers), the
// application object, building the windows, and showing (the start-up loading and the first
// showing of the main window).
#include "app/application.h"
#include "platform/sound/device_sound_service.h"
#include "startup_marks.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace tessary::bench;

int runChild(int argc, char** argv, int reportFd)
{
    StartupMarks marks(reportFd);
    QApplication app(argc, argv);
    tessary::prepareApplicationObject();
    marks.set(kApplicationObjectMade);
    // The program's own sound service, so that its libraries load as the program's do; it opens
    // no device before a sound is asked for, and none is during start-up.
    tessary::sound::DeviceSoundService service;
    tessary::Application program(service);
    marks.set(kWindowsBuilt);
    // The start-up loading runs timers while it paints its progress window, so a timer alone could
    // fire before the loop: leave from the loop once the main window is up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (program.mainWindow().isVisible()) {
            marks.set(kMainWindowShown);
            QApplication::quit();
        }
    });
    poll.start(0);
    return program.run();
}

// One start's figures, in milliseconds from the moment before the process was started.
struct Start {
    std::array<double, kStartupMarkCount> marks{};
    double exited = 0;
};

// Runs args[0] with args, the argument "fd" being replaced by the descriptor of the pipe the
// process reports its marks through.
Start timeOneRun(std::vector<std::string> args)
{
    int report[2];
    if (pipe(report) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::replace(args.begin(), args.end(), std::string("fd"), std::to_string(report[1]));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const std::int64_t started = monotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    close(report[1]);
    std::int64_t marks[kStartupMarkCount] = {};
    std::size_t got = 0;
    while (got < sizeof marks) {
        const ssize_t n = read(report[0], reinterpret_cast<char*>(marks) + got, sizeof marks - got);
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::int64_t exited = monotonicNanoseconds();
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != sizeof marks) {
        std::fprintf(stderr, "child failed\n");
        std::exit(1);
    }
    Start start;
    for (int i = 0; i < kStartupMarkCount; ++i)
        start.marks[i] = double(marks[i] - started) / 1e6;
    start.exited = double(exited - started) / 1e6;
    return start;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The medians of a series of starts: each phase's own median, and those of the two totals.
struct Figures {
    std::array<double, kStartupMarkCount> phases{};
    double shown = 0;
    double exited = 0;
};

Figures medians(const std::vector<Start>& starts)
{
    Figures f;
    for (int phase = 0; phase < kStartupMarkCount; ++phase) {
        std::vector<double> durations;
        for (const Start& s : starts)
            durations.push_back(s.marks[phase] - (phase > 0 ? s.marks[phase - 1] : 0.0));
        f.phases[phase] = median(durations);
    }
    std::vector<double> shown, exited;
    for (const Start& s : starts) {
        shown.push_back(s.marks[kMainWindowShown]);
        exited.push_back(s.exited);
    }
    f.shown = median(shown);
    f.exited = median(exited);
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    // One start in the folder: startup_bench --child <folder> [descriptor to report the marks to]
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        if (chdir(argv[2]) != 0)
            return 2;
        return runChild(argc, argv, argc >= 4 ? std::atoi(argv[3]) : -1);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder with demo1.mat..demo11.mat> [runs]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 0);  // the offscreen platform notes what it lacks
    const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
    const std::string full = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toStdString();
    QTemporaryDir emptyDir;
    const std::string empty = emptyDir.path().toStdString();
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';

    const std::string selfPath = self;
    const std::string baseline = selfPath.substr(0, selfPath.rfind('/') + 1) + "startup_baseline";
    const std::vector<std::string> fullStart = {selfPath, "--child", full, "fd"};
    const std::vector<std::string> emptyStart = {selfPath, "--child", empty, "fd"};
    const std::vector<std::string> bareStart = {baseline, "fd"};
    const std::vector<std::string> bareLoadingStart = {baseline, "fd", full};

    timeOneRun(fullStart);  // warm the file cache and the dynamic loader
    timeOneRun(bareStart);
    std::vector<Start> withData, withoutData, bare, bareLoading;
    for (int i = 0; i < runs; ++i) {
        withData.push_back(timeOneRun(fullStart));
        withoutData.push_back(timeOneRun(emptyStart));
        bare.push_back(timeOneRun(bareStart));
        bareLoading.push_back(timeOneRun(bareLoadingStart));
    }
    const Figures a = medians(withData), b = medians(withoutData), c = medians(bare), d = medians(bareLoading);
    std::printf("start-up, median of %d runs each (offscreen), in ms:\n", runs);
    std::printf("                            to shown   to exit\n");
    std::printf("  eleven full data files:  %8.1f  %8.1f\n", a.shown, a.exited);
    std::printf("  no data files:           %8.1f  %8.1f\n", b.shown, b.exited);
    std::printf("  bare Qt Charts window:   %8.1f  %8.1f\n", c.shown, c.exited);
    std::printf("  bare window and loading: %8.1f  %8.1f\n", d.shown, d.exited);
    std::printf("  ratio full / no data:    %8.3f  %8.3f\n", a.shown / b.shown, a.exited / b.exited);
    std::printf("  ratio full / bare chart: %8.3f  %8.3f\n", a.shown / c.shown, a.exited / c.exited);
    std::printf("  ratio bare and loading / bare chart: %8.3f (the least the program can reach)\n", d.shown / c.shown);
    std::printf("phases to shown (each its own median), in ms:\n");
    std::printf("                            full data   no data   bare chart   and loading\n");
    static const char* const kPhaseNames[kStartupMarkCount] = {"to main()", "application object", "windows built",
                                                               "shown (loading too)"};
    for (int phase = 0; phase < kStartupMarkCount; ++phase)
        std::printf("  %-24s %9.1f %9.1f %10.1f %13.1f\n", kPhaseNames[phase], a.phases[phase], b.phases[phase],
                    c.phases[phase], d.phases[phase]);
    return 0;
}
