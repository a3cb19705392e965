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
    sf_count_t position = 0;
};

MemoryFile& fileOf(void* user)
{
    return *static_cast<MemoryFile*>(user);
}

sf_count_t fileLength(void* user)
{
    return static_cast<sf_count_t>(fileOf(user).bytes.size());
}

sf_count_t seekIn(sf_count_t offset, int whence, void* user)
{
    MemoryFile& file = fileOf(user);
    const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
    sf_count_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = file.position; break;
    case SEEK_END: base = size; break;
    default: return -1;
    }
    // Offsets come from the image's headers: refuse what would leave the signed range.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return -1;
    file.position = base + offset;
    return file.position;
}

sf_count_t readFrom(void* out, sf_count_t count, void* user)
{
    MemoryFile& file = fileOf(user);
    const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
    if (count <= 0 || file.position >= size)
        return 0;
    const sf_count_t n = std::min(count, size - file.position);
    std::memcpy(out, file.bytes.data() + file.position, static_cast<std::size_t>(n));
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

struct SndfileCloser {
    const SndfileLibrary* library;
    void operator()(SNDFILE* file) const { library->close(file); }
};

// The encodings this service plays; libsndfile knows more, which stay refused.
bool playedEncoding(int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX)
        return false;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
    case SF_FORMAT_GSM610: return true;
    default: return false;
    }
}

}  // namespace

std::optional<std::vector<float>> decodeWithSndfile(std::span<const std::uint8_t> image, const ExpectedLayout& layout)
{
    const SndfileLibrary* const library = sndfile();
    if (library == nullptr)
        return std::nullopt;
    SF_VIRTUAL_IO io{fileLength, seekIn, readFrom, writeNothing, tellIn};
    MemoryFile file{image, 0};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound(library->openVirtual(&io, SFM_READ, &info, &file),
                                                  SndfileCloser{library});
    if (!sound || !playedEncoding(info.format) || info.channels != layout.channels
        || info.samplerate != static_cast<int>(layout.sampleRate))
        return std::nullopt;

    const std::size_t channels = static_cast<std::size_t>(layout.channels);
    std::vector<float> samples(layout.maxFrames * channels);
    // Integer encodings come back scaled to +-1; float data as stored, clipping left to the mixer.
    const sf_count_t read =
        library->readFramesAsFloat(sound.get(), samples.data(), static_cast<sf_count_t>(layout.maxFrames));
    if (read < 0 || library->error(sound.get()) != SF_ERR_NO_ERROR)
        return std::nullopt;
    samples.resize(static_cast<std::size_t>(read) * channels);
    for (float& sample : samples) {
        if (!std::isfinite(sample))
            sample = 0.0f;
    }
    return samples;
}

}  // namespace tessary::sound
