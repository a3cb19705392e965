// playback_cpu <demo folder> [seconds per phase]
//
// The whole program, offscreen, with the real sound service on whatever SDL audio driver the
// environment names (playback_cpu.sh starts a private PulseAudio server for it). Clicks its buttons
// as a user would and prints, per phase, the process's CPU use (user + system time over wall
// time) and how often the audio callback ran: before any sound, while demo 1 plays, while demo 8
// plays, after Stop. Then times, over many repetitions, a Stop click until the device has let go
// (nothing more is rendered) and a demo click until its first buffer is rendered.
#include "app/application.h"
#include "app/fonts.h"
#include "platform/sound/sdl_sound_service.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <demo folder> [seconds per phase]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    tessary::sound::SdlSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    window.showMaximized();
    const auto button = [&](const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); };
    const auto click = [&](const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); };

    const auto phase = [&](const char* what) {
        const double cpuBefore = cpuSeconds();
        const auto callbacksBefore = service.callbacks();
        const auto start = Clock::now();
        QTest::qWait(seconds * 1000);
        const double wall = millisecondsSince(start) / 1000.0;
        std::printf("%-22s cpu %6.2f %%   callbacks %8.1f /s\n", what, 100.0 * (cpuSeconds() - cpuBefore) / wall,
                    static_cast<double>(service.callbacks() - callbacksBefore) / wall);
        std::fflush(stdout);
    };

    QTest::qWait(500);
    phase("before any sound");
    click("Button1");
    if (!service.hasDevice()) {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    phase("demo 1 playing");
    click("Button8");
    phase("demo 8 playing");
    click("BitBtn1");
    phase("after Stop");

    // A demo click until its first buffer has been rendered, and a Stop click until the device has
    // let go: when the click returns, the audio thread has ended.
    std::vector<double> startTimes;
    std::vector<double> stopTimes;
    for (int i = 0; i < 30; ++i) {
        const auto frames = service.framesPlayed();
        auto start = Clock::now();
        click("Button1");
        while (service.framesPlayed() == frames && millisecondsSince(start) < 2000)
            QTest::qWait(0);
        startTimes.push_back(millisecondsSince(start));
        QTest::qWait(200);
        start = Clock::now();
        click("BitBtn1");
        stopTimes.push_back(millisecondsSince(start));
        QTest::qWait(100);
    }
    std::printf("demo click to its first rendered buffer: median %.1f ms, max %.1f ms (30 runs)\n", median(startTimes),
                *std::max_element(startTimes.begin(), startTimes.end()));
    std::printf("Stop click until the device has let go:  median %.1f ms, max %.1f ms (30 runs)\n", median(stopTimes),
                *std::max_element(stopTimes.begin(), stopTimes.end()));
    std::printf("device rate %d Hz, buffer 512 frames (%.1f ms)\n", service.outputRate(),
                service.outputRate() ? 512000.0 / service.outputRate() : 0.0);
    return 0;
}
