// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a capture of the audio output against a sound that should be playing in a loop.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tessary::release {

struct PcmSound {
    int rate = 0;
    std::vector<float> mono;  // channels averaged, full scale 1.0
};

// A WAV file of 16-bit PCM samples; nothing for any other kind.
std::optional<PcmSound> readPcm16Wav(const QString& path);

// Raw interleaved 32-bit floats in the machine's byte order (what SDL's disk driver writes for a
// float device), averaged down to mono.
std::vector<float> monoFromFloatFrames(std::span<const std::byte> raw, int channels);

struct LoopMatch {
    std::size_t soundStart = 0;  // first audible frame of the capture
    std::size_t loopOffset = 0;  // frame of the loop heard at soundStart
    // Per block of the capture from soundStart on: how closely it follows the loop, as a
    // normalised correlation (1: the same up to a gain).
    std::vector<double> blockCorrelations;
    std::size_t blockFrames = 0;
};

// Aligns the start of `captured` with `loop` and follows the loop, wrapping at its end, through
// the whole capture. Nothing when the capture stays silent.
std::optional<LoopMatch> followLoop(std::span<const float> captured, std::span<const float> loop,
                                    std::size_t blockFrames);

}  // namespace tessary::release
