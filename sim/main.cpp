// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tessary-demogen: writes the demo folder that Tessary reads.
#include "sim/command_line.h"
#include "sim/demo_files.h"
#include "sim/demo_model.h"
#include "sim/number_text.h"
#include "sim/run_up_files.h"
#include "sim/stator_mode_text.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The steady clock never runs backwards, so a change of the system time during a run cannot
// distort the durations printed.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Returns 2 for a command line that cannot be parsed, 1 when computing or writing throws, and 0
// otherwise. The modes are tested in the order help, stator modes, run-up, demos, and the first
// that applies ends the program.
int main(int argc, char** argv)
{
    using namespace tessary::sim;
    CommandLine line;
    try {
        line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "tessary-demogen: %s\n%s", error.what(), usageText);
        return 2;
    }
    if (line.help) {
        std::fputs(usageText, stdout);
        return 0;
    }

    try {
        const auto start = std::chrono::steady_clock::now();
        StatorGeometry stator;
        stator.frequencyScale = line.frequencyScale;
        const DemoModel model(MachineParameters{}, stator);
        // Tested before the output folder is created, so printing the modes leaves nothing on
        // disk.
        if (line.statorModes) {
            std::fputs(statorModesText(stator).c_str(), stdout);
            return 0;
        }
        // An existing folder is no error; a failure throws and ends in the handler below.
        std::filesystem::create_directories(line.output);
        if (line.runUp) {
            // A run-up takes its control from the first listed demo alone and ignores the rest;
            // the list must not be empty here.
            const DemoDefinition& demo = demoDefinition(line.demos.front());
            RunUpSettings settings;
            settings.sweep.startSpeed = line.runUp->startSpeed;
            settings.sweep.endSpeed = line.runUp->endSpeed;
            settings.sweep.duration = line.runUp->duration;
            // The demo's stator (demo 11's double yoke) and its control as the demo runs it.
            const DemoModel runUpModel(MachineParameters{}, demo.doubleYoke ? stator.withDoubleYoke() : stator);
            // The modes come from the run-up model's own stator, so a double yoke also enters the
            // operating point the control is taken from.
            const ControlSettings control = runUpModel.operatingPoint(demo, statorModes(runUpModel.stator())).control;
            const RunUpResult runUp = computeRunUp(runUpModel, control, settings);
            writeRunUpFiles(line.output, runUp);
            std::printf("run-up %s to %s rpm in %s s, control of demo %d: %zu windows, %s s\n",
                        fixedText(settings.sweep.startSpeed, 0).c_str(), fixedText(settings.sweep.endSpeed, 0).c_str(),
                        fixedText(settings.sweep.duration, 1).c_str(), demo.number, runUp.windowSpeed.size(),
                        fixedText(secondsSince(start), 2).c_str());
            return 0;
        }
        for (int number : line.demos) {
            // Each demo has its own start time, while the closing line counts from before the
            // model was built.
            const auto demoStart = std::chrono::steady_clock::now();
            const DemoDefinition& demo = demoDefinition(number);
            const DemoResult result = model.compute(demo);
            writeDemoFiles(line.output, result, model.machine());
            std::printf("demo %2d  %-38s %s dB(A)  %s s\n", number, std::string(demo.title).c_str(),
                        fixedText(result.sound.levelA, 1).c_str(), fixedText(secondsSince(demoStart), 2).c_str());
            // Shows each demo's line as soon as it is done, even when the output is a pipe that
            // would otherwise be buffered.
            std::fflush(stdout);
        }
        // Reached only when every demo succeeded; after an exception the files of the earlier
        // demos stay in the folder.
        writeReferenceTone(line.output);
        std::printf("%s written in %s s\n", line.output.string().c_str(), fixedText(secondsSince(start), 2).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessary-demogen: %s\n", error.what());
        return 1;
    }
    return 0;
}
