// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the application object, the title, the four windows, the event loop.
#include "app/application.h"
#include "ui/shell/error_box.h"
#include "platform/sound/device_sound_service.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv)
{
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
