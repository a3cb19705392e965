// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sndfile_decoding.h"

#include "data/runtime_library.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tessary::sound {

namespace {

// libsndfile, with its codec libraries, loaded with the first sound decoded rather than mapped at
// every start: the program decodes nothing before a sound is asked for.
struct SndfileLibrary {
    decltype(&sf_open_virtual) openVirtual = nullptr;
    decltype(&sf_readf_float) readFramesAsFloat = nullptr;
    decltype(&sf_error) error = nullptr;
    decltype(&sf_close) close = nullptr;

    bool bind(RuntimeLibrary& library)
    {
        return library.bind(openVirtual, "sf_open_virtual") && library.bind(readFramesAsFloat, "sf_readf_float")
               && library.bind(error, "sf_error") && library.bind(close, "sf_close");
    }
};

// Null when libsndfile cannot be had: then no image decodes.
const SndfileLibrary* sndfile()
{
    // The stable name of the library that sndfile.h declares.
    static const SndfileLibrary library =
        runtimeLibrary<SndfileLibrary>("libsndfile.so.1");  // thread-safe initialisation
    return library.openVirtual ? &library : nullptr;
}

// The image as a read-only file for libsndfile's virtual I/O.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t length = 0;  // the file's, of which `bytes` is the start
    sf_count_t position = 0;
};

MemoryFile& fileOf(void* user)
{
    return *static_cast<MemoryFile*>(user);
}

sf_count_t fileLength(void* user)
{
    return fileOf(user).length;
}

sf_count_t seekIn(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = fileOf(user);
    sf_count_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = file.position; break;
    case SEEK_END: base = file.length; break;
    default: return -1;
    }
    // Offsets come from the image's headers: refuse what would leave the signed range.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return -1;
    file.position = base + offset;
    return file.position;
}

// The image's bytes, then zeros up to the file's length.
sf_count_t readFrom(void* out, sf_count_t count, void* user)
{
    MemoryFile& file = fileOf(user);
    if (count <= 0 || file.position >= file.length)
        return 0;
    const sf_count_t n = std::min(count, file.length - file.position);
    const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
    const sf_count_t fromImage = file.position < size ? std::min(n, size - file.position) : 0;
    auto* bytes = static_cast<std::uint8_t*>(out);
    if (fromImage > 0)
        std::memcpy(bytes, file.bytes.data() + file.position, static_cast<std::size_t>(fromImage));
    std::memset(bytes + fromImage, 0, static_cast<std::size_t>(n - fromImage));
    file.position += n;
    return n;
}

sf_count_t writeNothing(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t tellIn(void* user)
{
    return fileOf(user).position;
}

// The encoding of a format libsndfile reports, when this service plays it. The compressed ones
// only in the plain header: the extensible one carries their parameters elsewhere.
std::optional<WavEncoding> playedEncoding(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX)
        return std::nullopt;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: return WavEncoding::Pcm;
    case SF_FORMAT_FLOAT: return WavEncoding::Float;
    case SF_FORMAT_DOUBLE: return WavEncoding::Double;
    case SF_FORMAT_ALAW: return WavEncoding::ALaw;
    case SF_FORMAT_ULAW: return WavEncoding::MuLaw;
    default: break;
    }
    if (major != SF_FORMAT_WAV)
        return std::nullopt;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_IMA_ADPCM: return WavEncoding::ImaAdpcm;
    case SF_FORMAT_MS_ADPCM: return WavEncoding::MsAdpcm;
    case SF_FORMAT_GSM610: return WavEncoding::Gsm610;
    default: return std::nullopt;
    }
}

}  // namespace

struct SndfileImage::State {
    const SndfileLibrary* library = nullptr;
    MemoryFile file;
    SF_VIRTUAL_IO io{fileLength, seekIn, readFrom, writeNothing, tellIn};
    SNDFILE* sound = nullptr;
};

std::unique_ptr<SndfileImage> SndfileImage::open(std::span<const std::uint8_t> image, std::uint64_t fileLength)
{
    const SndfileLibrary* const library = sndfile();
    if (library == nullptr || fileLength < image.size() || fileLength > static_cast<std::uint64_t>(INT64_MAX))
        return nullptr;
    auto state = std::make_unique<State>();
    state->library = library;
    state->file = {image, static_cast<sf_count_t>(fileLength), 0};
    SF_INFO info{};
    state->sound = library->openVirtual(&state->io, SFM_READ, &info, &state->file);
    if (state->sound == nullptr)
        return nullptr;
    const auto encoding = playedEncoding(info.format);
    // Owned from here on, so that libsndfile's handle is closed whatever follows.
    std::unique_ptr<SndfileImage> opened(new SndfileImage(
        std::move(state), {encoding.value_or(WavEncoding::Pcm), info.channels, info.samplerate, info.frames}));
    if (!encoding)
        return nullptr;
    return opened;
}

SndfileImage::SndfileImage(std::unique_ptr<State> state, const SndfileReport& report)
    : state_(std::move(state)), report_(report)
{
}

SndfileImage::~SndfileImage()
{
    state_->library->close(state_->sound);
}

std::optional<std::vector<float>> SndfileImage::readFrames(std::size_t maxFrames)
{
    const SndfileLibrary& library = *state_->library;
    const std::size_t channels = static_cast<std::size_t>(report_.channels);
    std::vector<float> samples(maxFrames * channels);
    // Integer encodings come back scaled to +-1; float data as stored, clipping left to the mixer.
    const sf_count_t read = library.readFramesAsFloat(state_->sound, samples.data(), static_cast<sf_count_t>(maxFrames));
    if (read < 0 || library.error(state_->sound) != SF_ERR_NO_ERROR)
        return std::nullopt;
    samples.resize(static_cast<std::size_t>(read) * channels);
    for (float& sample : samples) {
        if (!std::isfinite(sample))
            sample = 0.0f;
    }
    return samples;
}

}  // namespace tessary::sound
