#include "sdl_sound_service.h"

#include "prepared_sound.h"
#include "sound_render.h"
#include "wav_decoder.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessary::sound {

namespace {

// CD rate: what most WAV files carry, so that they usually play without conversion. A device
// that cannot run at it gets its own rate and the sounds are converted to that.
constexpr int kRequestedRate = 44100;
// About 12 ms at 44.1 kHz: a request is heard promptly and the stop leaves little behind.
constexpr Uint16 kBufferFrames = 512;
// A file larger than this is not a sound this program plays; refusing it spares the allocation.
constexpr off_t kMaxFileBytes = off_t{256} << 20;

bool isStopRequest(const void* sound, std::size_t length, unsigned flags)
{
    if (sound == nullptr)
        return true;
    if (flags & SND_MEMORY)
        return length == 0;
    return *static_cast<const char*>(sound) == '\0';
}

// The whole of a regular file, or nothing. Opened without blocking, so that a FIFO in the
// file's place cannot hang the caller.
std::optional<std::vector<std::uint8_t>> readSoundFile(const char* name)
{
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> contents;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            done += static_cast<std::size_t>(count);
        }
        // A file that shrank is decoded as far as it goes; the decoder refuses what is cut short.
        bytes.resize(done);
        contents = std::move(bytes);
    }
    ::close(fd);
    return contents;
}

}  // namespace

struct SdlSoundService::Playback {
    PreparedSound sound;
    bool loop = true;
    std::size_t position = 0;  // audio thread only
};

SdlSoundService::SdlSoundService() = default;

SdlSoundService::~SdlSoundService()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    delete playing_.load(std::memory_order_relaxed);
}

bool SdlSoundService::sndPlaySound(const void* sound, std::size_t length, unsigned flags)
{
    if (isStopRequest(sound, length, flags)) {
        handOver(nullptr);
        return true;
    }
    if (!openDevice())
        return true;
    std::unique_ptr<Playback> next = prepare(sound, length, flags);
    const bool playable = next != nullptr;
    handOver(std::move(next));
    return playable;
}

bool SdlSoundService::openDevice()
{
    if (deviceTried_)
        return device_ != 0;
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kRequestedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundService::fillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: sounds are converted to it once, when prepared. SDL converts the
    // sample format and channel count on the fly if the hardware wants others, without state
    // across buffers, so a loop stays seamless either way.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    outputRate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::unique_ptr<SdlSoundService::Playback> SdlSoundService::prepare(const void* sound, std::size_t length,
                                                                    unsigned flags) const
{
    try {
        std::optional<std::vector<std::uint8_t>> file;
        std::span<const std::uint8_t> image;
        if (flags & SND_MEMORY) {
            image = {static_cast<const std::uint8_t*>(sound), length};
        } else {
            file = readSoundFile(static_cast<const char*>(sound));
            if (!file)
                return nullptr;
            image = *file;
        }
        std::optional<DecodedSound> decoded = decodeWav(image);
        if (!decoded || decoded->frames() == 0)
            return nullptr;
        const bool loop = (flags & SND_LOOP) != 0;
        auto playback = std::make_unique<Playback>();
        playback->sound = prepareSound(std::move(*decoded), static_cast<std::uint32_t>(outputRate_), loop);
        playback->loop = loop;
        return playback;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void SdlSoundService::handOver(std::unique_ptr<Playback> next)
{
    std::unique_ptr<Playback> previous(playing_.exchange(next.release(), std::memory_order_acq_rel));
    if (previous && device_ != 0) {
        // SDL holds the device lock for the whole of each callback. Once we have held it, a
        // callback that picked up the previous sound before the exchange has returned, and every
        // later one sees the new pointer: the previous sound can go. The lock is held for no work
        // at all, so the audio thread is kept waiting for a few microseconds at most.
        SDL_LockAudioDevice(device_);
        SDL_UnlockAudioDevice(device_);
    }
}  // the previous sound is released here, on the UI thread

void SdlSoundService::fillBuffer(void* service, std::uint8_t* stream, int length) noexcept
{
    auto& self = *static_cast<SdlSoundService*>(service);
    // SDL hands out buffers aligned for any sample type, in the float format asked for.
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    Playback* playback = self.playing_.load(std::memory_order_acquire);
    if (playback == nullptr) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    playback->position = renderSound(playback->sound, playback->position, playback->loop, out);
    self.framesPlayed_.fetch_add(out.size() / kOutputChannels, std::memory_order_relaxed);
}

}  // namespace tessary::sound
