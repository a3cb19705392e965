// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the application object, the title, the four windows, the event loop.
#include "app/application.h"
#include "ui/shell/error_box.h"
#include "platform/sound/device_sound_service.h"

#include <QApplication>

#include <exception>

#include <stdlib.h>

int main(int argc, char** argv)
{
    // Through PulseAudio, the latency the sound asks of the server: with a long queue the audio
    // thread wakes rarely, and a new sound starts on a stream of its own rather than behind the
    // queue. Set before any thread starts, since the environment is not safe to change while others
    // may read it; a user's own value is kept.
    ::setenv("PULSE_LATENCY_MSEC", "200", 0);
    QApplication app(argc, argv);
    tessary::prepareApplicationObject();

    // Outlives the program's windows and its sound player; opens the audio device on first use.
    tessary::sound::DeviceSoundService soundService;
    std::unique_ptr<tessary::Application> program;
    try {
        program = std::make_unique<tessary::Application>(soundService);
    } catch (...) {
        tessary::showApplicationError(tessary::failureMessage(std::current_exception()));
        return 1;
    }
    const int status = program->run();
    return status;
}
