// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a change in the explorer is heard: from a new speed in its spin box to the new sound
// handed to the sound service (debounce, computation on the worker, report, traces and sound in
// the main window's controls), over many changes, beside the computation of the same settings
// alone on this thread. The goal is a median within 150 ms and a 95th percentile within 300 ms.
//
//   explore_bench [CHANGES]       (default 60; run it under `taskset -c 0` for one core)
#include "demo/demo_view.h"
#include "demo/explore_engine.h"
#include "demo/report_list.h"
#include "demo/sound_player.h"
#include "platform/chart/chart_view.h"
#include "platform/sound/sound_service.h"
#include "sim/explore.h"
#include "ui/demo_chart.h"
#include "ui/explore.h"

#include <QApplication>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when it was last handed a sound.
class TimingSoundService final : public tessary::sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t>, tessary::sound::Repeat) override { return noteRequest(); }
    bool playFile(const std::string&, tessary::sound::Repeat) override { return noteRequest(); }
    void stop() override { noteRequest(); }
    bool noteRequest()
    {
        ++requests;
        lastRequest = Clock::now();
        return true;
    }
    int requests = 0;
    Clock::time_point lastRequest;
};

double percentile(std::vector<double> values, double part)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(part * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    // The main window's three controls, at their sizes there.
    TReportList reportList;
    reportList.resize(745, 190);
    QLabel levelReadOut;
    TChartView chart;
    chart.setLook(tessary::demoChartLook());
    chart.resize(745, 473);
    reportList.show();
    chart.show();
    TimingSoundService service;
    tessary::SoundPlayer player(service);
    TFexplore explorer({&reportList, &levelReadOut, &chart, tessary::demoTraceAxisTitles()}, player);
    explorer.show();
    auto* speed = explorer.findChild<QDoubleSpinBox*>(QStringLiteral("speedSpin"));

    double lastCompute = 0.0;
    QObject::connect(&explorer.engine(), &tessary::ExploreEngine::computed, &explorer,
                     [&lastCompute](auto, double milliseconds) { lastCompute = milliseconds; });

    // Demo 1's current control from 2500 to 3500 rpm and back, 25 rpm a step; a warm-up first.
    explorer.startFrom(1);
    const auto waitForSound = [&](int before) {
        while (service.requests == before) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
    };
    waitForSound(0);
    std::vector<double> heard, computedOnWorker, computedAlone;
    const tessary::sim::DemoModel model;
    for (int i = 0; i < changes; ++i) {
        const int step = i % 80;
        const int rpm = 2500 + 25 * (step < 40 ? step + 1 : 80 - step - 1);
        // Settled first: nothing of the previous change still runs.
        QApplication::processEvents();
        const int before = service.requests;
        const Clock::time_point changed = Clock::now();
        speed->setValue(rpm);
        waitForSound(before);
        heard.push_back(std::chrono::duration<double, std::milli>(service.lastRequest - changed).count());
        computedOnWorker.push_back(lastCompute);

        const Clock::time_point alone = Clock::now();
        const auto result = tessary::sim::computeExplore(model, explorer.settings());
        computedAlone.push_back(millisecondsSince(alone));
    }

    std::printf("%d speed changes, 2500 to 3500 rpm, demo 1's current control\n", changes);
    std::printf("%-44s %8s %8s\n", "", "median", "p95");
    const auto row = [](const char* what, const std::vector<double>& values) {
        std::printf("%-44s %6.1f ms %6.1f ms\n", what, percentile(values, 0.5), percentile(values, 0.95));
    };
    row("change -> sound handed to the service", heard);
    row("  of it: the computation on the worker", computedOnWorker);
    row("the computation alone, on this thread", computedAlone);
    std::printf("goal: median <= 150 ms, p95 <= 300 ms (the debounce, %lld ms, is part of it)\n",
                static_cast<long long>(tessary::ExploreEngine::Options{}.debounce.count()));
    return 0;
}
