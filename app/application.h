// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows and its sound player, created in the program's fixed order.
#pragma once

#include <memory>

class TFDEMOSOUND;
class TFmodel;
class TAboutBox;
class TInitialize;

namespace tessary {

// The application object's share of start-up: the title, the desktop entry's name, the font faces,
// the style and the program's icon. Call once, after the QApplication exists and before
// Application.
void prepareApplicationObject();

class SoundPlayer;
namespace sound {
class SoundService;
}

class Application {
public:
    // Creates the four windows hidden, in this order: main window, model window, About box,
    // progress window, each with no parent; the main window's menu and start-up loading reach the
    // other three through its signals. A failure passes on to the caller.
    explicit Application(sound::SoundService& soundService);
    // Stops the sound, then lets the windows go in the reverse order (the main window's lab
    // windows join their workers as it goes), then the player.
    ~Application();

    TFDEMOSOUND& mainWindow() const { return *FDEMOSOUND; }

    // Shows the main window (maximised) and runs the event loop; returns its exit status.
    int run();

private:
    std::unique_ptr<SoundPlayer> player_;
    std::unique_ptr<TFDEMOSOUND> FDEMOSOUND;
    std::unique_ptr<TFmodel> Fmodel;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TInitialize> Initialize;
};

}  // namespace tessary
