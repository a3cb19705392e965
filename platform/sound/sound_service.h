// The sound service: plays a WAV sound asynchronously in a loop, and stops.
#pragma once

#include <cstddef>

namespace tessary::sound {

// Request flags.
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_MEMORY = 0x0004;
inline constexpr unsigned SND_LOOP = 0x0008;
inline constexpr unsigned SND_FILENAME = 0x20000;

class SoundService {
public:
    virtual ~SoundService() = default;
    // sound: a file name (a NUL-terminated string) or, with SND_MEMORY, the address of a WAV
    // image of `length` bytes. A null or empty sound stops what plays. Called on the UI thread.
    virtual bool sndPlaySound(const void* sound, std::size_t length, unsigned flags) = 0;
};

}  // namespace tessary::sound
