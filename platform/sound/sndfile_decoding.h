// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A WAV image opened by libsndfile, reading from memory: what libsndfile reports of it, and its
// samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tessary::sound {

// The encodings this service plays; libsndfile knows more, which stay refused.
enum class WavEncoding { Pcm, Float, Double, ALaw, MuLaw, ImaAdpcm, MsAdpcm, Gsm610 };

// What libsndfile found in the image's headers.
struct SndfileReport {
    WavEncoding encoding = WavEncoding::Pcm;
    int channels = 0;
    std::int64_t sampleRate = 0;
    std::int64_t frames = 0;  // as libsndfile counts them; compressed encodings count whole blocks
};

class SndfileImage {
public:
    // Opens `image` as the first image.size() bytes of a file of `fileLength` bytes (at least the
    // image's size): a read past the image's end finds nothing. Null when libsndfile cannot be
    // loaded or cannot open the image, or finds an encoding this service does not play. Every read
    // goes through a view bounded by the image's length.
    static std::unique_ptr<SndfileImage> open(std::span<const std::uint8_t> image, std::uint64_t fileLength);
    static std::unique_ptr<SndfileImage> open(std::span<const std::uint8_t> image)
    {
        return open(image, image.size());
    }
    ~SndfileImage();
    SndfileImage(const SndfileImage&) = delete;
    SndfileImage& operator=(const SndfileImage&) = delete;

    const SndfileReport& report() const { return report_; }

    // Decodes up to `maxFrames` frames into interleaved samples at full scale +-1, non-finite
    // samples silenced. Nothing when libsndfile stops on an error.
    std::optional<std::vector<float>> readFrames(std::size_t maxFrames);

private:
    struct State;
    explicit SndfileImage(std::unique_ptr<State> state, const SndfileReport& report);

    std::unique_ptr<State> state_;
    SndfileReport report_;
};

}  // namespace tessary::sound
