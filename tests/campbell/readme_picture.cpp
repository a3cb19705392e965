// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the run-up window after the standard run-up (demo 1's control, 300 to 4000 rpm in
// 12 s) into a PNG, for the README, and prints the level and loudness where each harmonic from
// the 7th to the 14th meets the ovalising mode:
//   QT_QPA_PLATFORM=offscreen build/release/tests/campbell/campbell_readme_picture docs/screenshot-runup.png
#include "demo/run_up_controller.h"
#include "sim/demo_catalogue.h"
#include "sim/demo_model.h"
#include "sim/run_up.h"
#include "ui/campbell.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

namespace {

// For each order k, the window of the highest level (lowest for the orders the three phases
// cancel, multiples of three) within 3 % of the speed where k times the phase frequency meets
// the ovalising mode.
void printCrossings(const tessary::RunUpRecording& recording)
{
    const tessary::sim::RunUpResult& runUp = *recording.runUp;
    const auto mode = std::find_if(runUp.modes.begin(), runUp.modes.end(),
                                   [](const tessary::sim::StatorMode& m) { return m.order == 2; });
    if (mode == runUp.modes.end())
        return;
    const double frequency = mode->naturalFrequency();
    std::printf("ovalising mode %.0f Hz\n", frequency);
    for (int k = 7; k <= 14; ++k) {
        const double speed = frequency * 60.0 / (4.0 * k);
        const bool cancelled = k % 3 == 0;
        std::size_t best = runUp.windowSpeed.size();
        for (std::size_t i = 0; i < runUp.windowSpeed.size(); ++i) {
            if (std::abs(runUp.windowSpeed[i] / speed - 1.0) > 0.03)
                continue;
            if (best == runUp.windowSpeed.size()
                || (cancelled ? runUp.windowLevelA[i] < runUp.windowLevelA[best]
                              : runUp.windowLevelA[i] > runUp.windowLevelA[best]))
                best = i;
        }
        if (best < runUp.windowSpeed.size())
            std::printf("order %2d meets it at %4.0f rpm: %s %.1f dB(A), %.1f sone at %4.0f rpm\n", k, speed,
                        cancelled ? "lowest" : "highest", runUp.windowLevelA[best], recording.windowLoudness[best],
                        runUp.windowSpeed[best]);
    }
    const auto loudest =
        std::max_element(runUp.windowLevelA.begin(), runUp.windowLevelA.end()) - runUp.windowLevelA.begin();
    std::printf("loudest window %.1f dB(A), %.1f sone at %.0f rpm\n", runUp.windowLevelA[loudest],
                recording.windowLoudness[loudest], runUp.windowSpeed[loudest]);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: campbell_readme_picture PICTURE.png\n");
        return 2;
    }
    const tessary::sim::DemoModel model;
    TFcampbell window;
    window.resize(1000, 700);
    const auto recording =
        tessary::recordRunUp(tessary::sim::computeRunUp(model, tessary::sim::demoDefinition(1).point.control));
    printCrossings(*recording);
    window.showResult(recording);
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
