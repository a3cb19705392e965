// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_loop.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessary::release {

namespace {

// Shifting the bytes into place gives the same value whatever the machine's byte order, and p need
// not be aligned. The top byte is widened before its shift, as 24 places could run into the sign
// bit of an int.
std::uint32_t le32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
}

std::uint16_t le16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// Below this a capture is taken for silence: far under one step of 16-bit audio.
constexpr float kAudible = 1.0f / 65536;

// Long enough to be unambiguous for a noise-like sound, short enough to search every offset.
constexpr std::size_t kProbeFrames = 1024;

// Dividing by both energies cancels the gain, so a quieter copy still scores 1. The loop is read
// round its end as often as needed; it must not be empty, as its size divides the offset.
double correlation(std::span<const float> captured, std::span<const float> loop, std::size_t loopOffset)
{
    double cross = 0, capturedEnergy = 0, loopEnergy = 0;
    std::size_t at = loopOffset % loop.size();
    for (const float c : captured) {
        const float l = loop[at];
        cross += double(c) * l;
        capturedEnergy += double(c) * c;
        loopEnergy += double(l) * l;
        if (++at == loop.size())
            at = 0;
    }
    // Silence on either side would divide zero by zero; as 0 it counts as a block that does not
    // follow the loop.
    if (capturedEnergy == 0 || loopEnergy == 0)
        return 0;
    return cross / std::sqrt(capturedEnergy * loopEnergy);
}

}  // namespace

std::optional<PcmSound> readPcm16Wav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    int channels = 0;
    PcmSound sound;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        // Keeps the reads of body inside the file; a chunk cut short rejects the whole file.
        if (size > bytes.size() - at - 8)
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (le16(body) != 1 || le16(body + 14) != 16)
                return std::nullopt;  // not 16-bit PCM
            channels = le16(body + 2);
            sound.rate = static_cast<int>(le32(body + 4));
        } else if (id == "data" && channels > 0) {
            // Bytes short of a whole frame are dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
            const qsizetype frames = size / (2 * channels);
            sound.mono.resize(static_cast<std::size_t>(frames));
            for (qsizetype f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(le16(body + 2 * (f * channels + c))) / 32768.0f;
                sound.mono[static_cast<std::size_t>(f)] = sum / channels;
            }
            return sound;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::vector<float> monoFromFloatFrames(std::span<const std::byte> raw, int channels)
{
    const std::size_t frames = raw.size() / (sizeof(float) * channels);
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            float sample;
            // The raw bytes need not be aligned for a float, so they are copied out.
            std::memcpy(&sample, raw.data() + (f * channels + c) * sizeof(float), sizeof(float));
            sum += sample;
        }
        mono[f] = sum / channels;
    }
    return mono;
}

std::optional<LoopMatch> followLoop(std::span<const float> captured, std::span<const float> loop,
                                    std::size_t blockFrames)
{
    const auto audible = std::find_if(captured.begin(), captured.end(), [](float s) { return std::abs(s) > kAudible; });
    if (audible == captured.end() || loop.empty() || blockFrames == 0)
        return std::nullopt;
    LoopMatch match;
    match.soundStart = static_cast<std::size_t>(audible - captured.begin());
    match.blockFrames = blockFrames;
    const std::span<const float> heard = captured.subspan(match.soundStart);

    const std::span<const float> probe = heard.first(std::min(kProbeFrames, heard.size()));
    double best = -2;
    for (std::size_t offset = 0; offset < loop.size(); ++offset) {
        const double c = correlation(probe, loop, offset);
        if (c > best) {
            best = c;
            match.loopOffset = offset;
        }
    }
    for (std::size_t at = 0; at + blockFrames <= heard.size(); at += blockFrames)
        match.blockCorrelations.push_back(correlation(heard.subspan(at, blockFrames), loop, match.loopOffset + at));
    return match;
}

}  // namespace tessary::release
