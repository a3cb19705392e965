// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// playback_cpu <demo folder> [seconds per phase] [--cpu-only]
//
// The whole program, offscreen, with the real sound service on whatever SDL audio driver the
// environment names (playback_cpu.sh starts a private PulseAudio server for it). Clicks its buttons
// as a user would and prints, per phase, the process's CPU use (user + system time over wall
// time) and how often the audio callback ran: before any sound, while demo 1 plays, while demo 8
// plays, after Stop. Then times, over many repetitions, a Stop click until the device has let go
// (nothing more is rendered) and a demo click until its first buffer is rendered. On PulseAudio it
// also listens to the sink's monitor: a Stop click until the sink is silent, and a demo click until
// the sink plays it, from silence and while another sound plays. With --cpu-only it ends after
// the demo 1 phase, for comparing settings of the sound server (playback_cpu.sh's latency sweep).
#include "app/application.h"
#include "sink_listener.h"
#include "ui/shell/fonts.h"
#include "platform/sound/device_sound_service.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop for a while as the program's own loop would: asleep until something
// happens. (QTest::qWait wakes every few milliseconds, which would be measured too.)
void idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A WAV image of silence, 16-bit stereo at 44.1 kHz: a sound that plays and is not heard.
QByteArray silentWav(int frames)
{
    const auto u32 = [](QByteArray& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [](QByteArray& out, std::uint16_t v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 4;
    QByteArray wav("RIFF");
    u32(wav, 36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(wav, 16);
    u16(wav, 1);
    u16(wav, 2);
    u32(wav, 44100);
    u32(wav, 44100 * 4);
    u16(wav, 4);
    u16(wav, 16);
    wav.append("data");
    u32(wav, dataBytes);
    wav.append(QByteArray(static_cast<qsizetype>(dataBytes), '\0'));
    return wav;
}

void printEach(const char* what, const std::vector<double>& values)
{
    std::printf("%s:", what);
    for (const double value : values)
        std::printf(" %.0f", value);
    std::printf(" ms\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <demo folder> [seconds per phase] [--cpu-only]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    const bool cpuOnly = argc > 3 && std::strcmp(argv[3], "--cpu-only") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before SDL's audio starts: the sink's monitor is then among the capture devices.
    SDL_SetHint(SDL_HINT_AUDIO_INCLUDE_MONITORS, "1");
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    tessary::sound::DeviceSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    window.showMaximized();
    const auto button = [&](const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); };
    const auto click = [&](const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); };

    const auto phase = [&](const char* what) {
        const double cpuBefore = cpuSeconds();
        const auto callbacksBefore = service.callbacks();
        const auto start = Clock::now();
        idle(seconds * 1000);
        const double wall = millisecondsSince(start) / 1000.0;
        std::printf("%-22s cpu %6.3f %%   callbacks %8.1f /s\n", what, 100.0 * (cpuSeconds() - cpuBefore) / wall,
                    static_cast<double>(service.callbacks() - callbacksBefore) / wall);
        std::fflush(stdout);
    };

    idle(500);
    phase("before any sound");
    click("Button1");
    if (!service.hasDevice()) {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    phase("demo 1 playing");
    if (cpuOnly)
        return 0;
    click("Button8");
    phase("demo 8 playing");
    click("BitBtn1");
    phase("after Stop");

    // A demo click until its first buffer has been rendered, and a Stop click until it returns (the
    // stream closes on the service's own thread). Each sound plays a few seconds
    // first, as a listener would let it.
    constexpr int repetitions = 10;
    std::vector<double> startTimes;
    std::vector<double> clickTimes;
    std::vector<double> stopTimes;
    for (int i = 0; i < repetitions; ++i) {
        const auto frames = service.framesPlayed();
        auto start = Clock::now();
        click("Button1");
        clickTimes.push_back(millisecondsSince(start));
        while (service.framesPlayed() == frames && millisecondsSince(start) < 5000)
            QTest::qWait(0);
        startTimes.push_back(millisecondsSince(start));
        idle(3000);
        start = Clock::now();
        click("BitBtn1");
        stopTimes.push_back(millisecondsSince(start));
        idle(200);
    }
    std::printf("demo click to its first rendered buffer: median %.1f ms, max %.1f ms (%d runs)\n", median(startTimes),
                *std::max_element(startTimes.begin(), startTimes.end()), repetitions);
    std::printf("Stop click until the click returned: median %.1f ms, max %.1f ms (%d runs)\n", median(stopTimes),
                *std::max_element(stopTimes.begin(), stopTimes.end()), repetitions);
    // Whether a slow start held the user-interface thread (the click) or came after it.
    printEach("each demo click until its first rendered buffer", startTimes);
    printEach("each demo click until the click returned", clickTimes);
    // The service's share alone, on demo 1's bytes: a request until its first rendered buffer, from
    // silence (the device opens) and while another sound plays (the device stays open).
    QFile file(QStringLiteral("demo1.wav"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size()));
    const auto untilRendered = [&] {
        const auto frames = service.framesPlayed();
        const auto start = Clock::now();
        service.playImage(image, tessary::sound::Repeat::Loop);
        while (service.framesPlayed() == frames && millisecondsSince(start) < 5000)
            QTest::qWait(0);
        return millisecondsSince(start);
    };
    std::vector<double> fromSilence;
    std::vector<double> whilePlaying;
    for (int i = 0; i < repetitions; ++i) {
        fromSilence.push_back(untilRendered());
        // A sound server may hold a new stream's second buffer back for a second or two while its
        // sink wakes from idle (PulseAudio's null sink does): only then does the sound play at the
        // device's pace, and a request made earlier would be timed against that wait.
        idle(3000);
        whilePlaying.push_back(untilRendered());
        idle(2000);
        service.stop();
        idle(200);
    }
    std::printf("request to first rendered buffer, from silence:  median %.1f ms, max %.1f ms\n", median(fromSilence),
                *std::max_element(fromSilence.begin(), fromSilence.end()));
    std::printf("request to first rendered buffer, while playing: median %.1f ms, max %.1f ms\n", median(whilePlaying),
                *std::max_element(whilePlaying.begin(), whilePlaying.end()));
    std::printf("device rate %d Hz\n", service.outputRate());

    // A sound played once, then nothing: once it has been heard out its stream closes, and no
    // callback runs any more.
    const QByteArray shortSilence = silentWav(22050);
    service.playImage({reinterpret_cast<const std::uint8_t*>(shortSilence.constData()),
                       static_cast<std::size_t>(shortSilence.size())},
                      tessary::sound::Repeat::Once);
    for (int waited = 0; service.openDevices() > 0 && waited < 10000; waited += 10)
        idle(10);
    const auto callbacksAfterEnd = service.callbacks();
    idle(1000);
    std::printf("callbacks in the second after a sound played once ended: %llu\n",
                static_cast<unsigned long long>(service.callbacks() - callbacksAfterEnd));

    // At the sink: what a listener hears, a little after the sink has played it.
    tessary::bench::SinkListener listener;
    if (!listener.isListening()) {
        std::printf("at the sink: no monitor to listen to (PulseAudio only)\n");
        return 0;
    }
    for (int waited = 0; !listener.isCapturing() && waited < 5000; waited += 10)
        idle(10);
    const QByteArray silence = silentWav(22050);
    std::vector<double> stopToSilence;
    std::vector<double> heardFromSilence;
    std::vector<double> heardWhilePlaying;
    const auto heard = [&] {
        idle(500);
        const auto first = listener.firstSoundSinceMark();
        return first ? *first : 500.0;
    };
    for (int i = 0; i < repetitions; ++i) {
        listener.mark();
        click("Button1");
        heardFromSilence.push_back(heard());
        idle(1500);
        const auto start = Clock::now();
        click("BitBtn1");
        idle(500);
        stopToSilence.push_back(listener.lastSoundSince(start));
        // A sound that is not heard plays; the demo that replaces it is heard once the sink has
        // played what it held of the silent one.
        service.playImage(
            {reinterpret_cast<const std::uint8_t*>(silence.constData()), static_cast<std::size_t>(silence.size())},
            tessary::sound::Repeat::Loop);
        idle(1500);
        listener.mark();
        click("Button1");
        heardWhilePlaying.push_back(heard());
        idle(1000);
        click("BitBtn1");
        idle(300);
    }
    std::printf("at the sink: Stop click to silence: median %.1f ms, max %.1f ms\n", median(stopToSilence),
                *std::max_element(stopToSilence.begin(), stopToSilence.end()));
    std::printf("at the sink: demo click to heard, from silence: median %.1f ms, max %.1f ms\n",
                median(heardFromSilence), *std::max_element(heardFromSilence.begin(), heardFromSilence.end()));
    std::printf("at the sink: demo click to heard, while playing: median %.1f ms, max %.1f ms\n",
                median(heardWhilePlaying), *std::max_element(heardWhilePlaying.begin(), heardWhilePlaying.end()));
    // Each click in order: a slow one is told apart from a slow start of the listening.
    printEach("at the sink, each click in order, demo from silence", heardFromSilence);
    printEach("at the sink, each click in order, demo while playing", heardWhilePlaying);
    return 0;
}
