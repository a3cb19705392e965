// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// startup_bench <folder with the eleven demoN.mat files> [runs]
//
// Times the program's start-up from process start to the main window shown, in the given folder
// and in an empty one, and a bare Qt Charts window (startup_baseline, beside this program) as the
// baseline, in turns, and prints the medians and their ratios. Each run is a fresh process (this
// program started again with --child), so the figures include loading Qt and building the
// windows, as a user's start does.
#include "app/application.h"
#include "ui/shell/fonts.h"
#include "platform/sound/sound_service.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

class SilentService final : public tessary::sound::SoundService {
public:
    bool sndPlaySound(const void*, std::size_t, unsigned) override { return true; }
};

int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    SilentService service;
    tessary::Application program(service);
    // The start-up loading runs timers while it paints its progress window, so a timer alone could
    // fire before the loop: leave from the loop once the main window is up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (program.mainWindow().isVisible())
            QApplication::quit();
    });
    poll.start(0);
    return program.run();
}

double timeOneRun(char** args)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double timeOneStart(const char* self, const std::string& folder)
{
    char child[] = "--child";
    std::string folderArg = folder;
    char* args[] = {const_cast<char*>(self), child, folderArg.data(), nullptr};
    return timeOneRun(args);
}

double timeBaseline(std::string baseline)
{
    char* args[] = {baseline.data(), nullptr};
    return timeOneRun(args);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        if (chdir(argv[2]) != 0)
            return 2;
        return runChild(argc, argv);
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

    timeOneStart(self, full);  // warm the file cache and the dynamic loader
    timeBaseline(baseline);
    std::vector<double> withData, withoutData, bare;
    for (int i = 0; i < runs; ++i) {
        withData.push_back(timeOneStart(self, full));
        withoutData.push_back(timeOneStart(self, empty));
        bare.push_back(timeBaseline(baseline));
    }
    const double a = median(withData), b = median(withoutData), c = median(bare);
    std::printf("start-up to main window shown, median of %d runs each (offscreen):\n", runs);
    std::printf("  eleven full data files:  %8.1f ms\n  no data files:           %8.1f ms\n"
                "  bare Qt Charts window:   %8.1f ms\n", a, b, c);
    std::printf("  ratio full / no data:    %8.3f\n  ratio full / bare chart: %8.3f\n", a / b, a / c);
    return 0;
}
