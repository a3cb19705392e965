// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_audio_library.h"

#include "data/runtime_library.h"

namespace tessary::sound {

bool SdlAudioLibrary::bind(RuntimeLibrary& library)
{
    return library.bind(setHint, "SDL_SetHint") && library.bind(initSubSystem, "SDL_InitSubSystem")
           && library.bind(quitSubSystem, "SDL_QuitSubSystem")
           && library.bind(currentAudioDriver, "SDL_GetCurrentAudioDriver")
           && library.bind(openAudioDevice, "SDL_OpenAudioDevice")
           && library.bind(closeAudioDevice, "SDL_CloseAudioDevice")
           && library.bind(lockAudioDevice, "SDL_LockAudioDevice")
           && library.bind(unlockAudioDevice, "SDL_UnlockAudioDevice")
           && library.bind(pauseAudioDevice, "SDL_PauseAudioDevice");
}

bool SdlAudioLibrary::load()
{
    // SDL 2's stable name: any 2.x release keeps these functions and their signatures.
    constexpr const char* kSoname = "libSDL2-2.0.so.0";
    if (!loadRuntimeLibrary(kSoname, *this))
        return false;
    // From SDL 2.0.16 on; an older SDL keeps what it stores for a thread until the process ends.
    RuntimeLibrary library(kSoname);
    library.bind(cleanUpThread, "SDL_TLSCleanup");
    return true;
}

}  // namespace tessary::sound
