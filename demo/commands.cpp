// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include "demo/catalogue.h"
#include "demo/report_step.h"
#include "demo/sound_player.h"
#include "demo/trace_step.h"

#include <string>

namespace tessary {

void demoCommand(int demoNumber, const DemoView& view, const TMatrix* dataSet, SoundPlayer& player,
                 const std::function<void()>& shown)
{
    const DemoEntry& demo = demoEntry(demoNumber);
    // Each step raises on its first failed file operation, which ends the command there: the
    // later steps do not run and what the earlier ones showed stays.
    reportStep(std::string(demo.reportFile), *view.reportList, *view.levelReadOut);
    traceStep(dataSet, *view.chart, view.chartAxisTitles);
    if (shown)
        shown();
    player.PlayDemoSound(std::string(demo.soundFile));
}

void referenceToneCommand(const DemoView& view, SoundPlayer& player)
{
    clearReportList(*view.reportList);
    clearTraces(*view.chart);
    player.PlayReferenceTone(std::string(kReferenceTone.soundFile));
}

void stopCommand(SoundPlayer& player)
{
    player.StopSound();
}

}  // namespace tessary
