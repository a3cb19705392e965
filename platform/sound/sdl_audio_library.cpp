// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_audio_library.h"

#include <dlfcn.h>

namespace tessary::sound {

namespace {

// SDL 2's stable name: any 2.x release keeps these functions and their signatures.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <typename Function>
bool lookUp(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

bool SdlAudioLibrary::load()
{
    // Never closed: SDL's audio threads run its code until the devices are closed, and it
    // registers handlers with other libraries that it never takes back.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr)
        return false;
    const bool found = lookUp(library, "SDL_SetHint", setHint) && lookUp(library, "SDL_InitSubSystem", initSubSystem)
        && lookUp(library, "SDL_QuitSubSystem", quitSubSystem)
        && lookUp(library, "SDL_GetCurrentAudioDriver", currentAudioDriver)
        && lookUp(library, "SDL_OpenAudioDevice", openAudioDevice)
        && lookUp(library, "SDL_CloseAudioDevice", closeAudioDevice)
        && lookUp(library, "SDL_LockAudioDevice", lockAudioDevice)
        && lookUp(library, "SDL_UnlockAudioDevice", unlockAudioDevice)
        && lookUp(library, "SDL_PauseAudioDevice", pauseAudioDevice);
    if (!found)
        *this = SdlAudioLibrary{};
    return found;
}

}  // namespace tessary::sound
