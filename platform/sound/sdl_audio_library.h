// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2's audio functions, from SDL's shared library loaded when the first sound is asked for.
#pragma once

#include <SDL.h>

namespace tessary {
class RuntimeLibrary;
}

namespace tessary::sound {

// The program starts without SDL, and without the two dozen libraries SDL brings (display
// servers, sound servers, input devices): only a sound needs them, and the first one loads them.
// The functions are those of the SDL headers the program is built with; each is null until
// load() has succeeded.
// SDL stays loaded once loaded: its threads and handlers may outlive the caller's last call.
struct SdlAudioLibrary {
    // Loads SDL's library and looks up the functions; false, with every function null, when the
    // library or one of them is missing.
    bool load();
    bool bind(RuntimeLibrary& library);

    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) currentAudioDriver = nullptr;
    decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
    decltype(&SDL_LockAudioDevice) lockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) unlockAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&SDL_TLSCleanup) cleanUpThread = nullptr;  // may stay null: SDL before 2.0.16
};

}  // namespace tessary::sound
