// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include "demo/catalogue.h"
#include "demo/report_list.h"
#include "demo/reference_tone_data.h"
#include "demo/report_step.h"
#include "demo/sound_player.h"
#include "demo/trace_step.h"

#include <string>

namespace tessary {

Shown demoCommand(int demoNumber, const DemoView& view, std::shared_ptr<const TMatrix> dataSet, SoundPlayer& player,
                  const std::function<void(const Shown&)>& shown)
{
    const DemoEntry& demo = demoEntry(demoNumber);
    // Each step raises on its first failed file operation, which ends the command there: the
    // later steps do not run and what the earlier ones showed stays.
    reportStep(std::string(demo.reportFile), *view.reportList, *view.levelReadOut);
    traceStep(dataSet.get(), *view.chart, view.chartAxisTitles);
    Shown onScreen = shownOf(std::move(dataSet), view.reportList->lines());
    if (shown)
        shown(onScreen);
    player.PlayDemoSound(std::string(demo.soundFile));
    return onScreen;
}

Shown referenceToneCommand(const DemoView& view, SoundPlayer& player)
{
    clearReportList(*view.reportList);
    clearTraces(*view.chart);
    player.PlayReferenceTone(std::string(kReferenceTone.soundFile));
    const std::string_view caption = kReferenceTone.caption;
    ReferenceToneData tone = referenceToneDataOfFile(std::string(kReferenceTone.soundFile));
    Shown shown =
        shownOf(std::move(tone.dataSet), QStringList{QString::fromUtf8(caption.data(), qsizetype(caption.size()))});
    shown.calibrated = tone.calibrated;
    return shown;
}

void stopCommand(SoundPlayer& player)
{
    player.StopSound();
}

}  // namespace tessary
