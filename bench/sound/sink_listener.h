// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound server's sink plays, as the benchmark hears it: records the sink's monitor
// through SDL and notes when sound last came out and when it first came out after a mark.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace tessary::bench {

// Times are of std::chrono::steady_clock, taken as each captured buffer of about a millisecond
// arrives: a little after the sink played it.
class SinkListener {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the first capture device whose name says it is a monitor (SDL lists monitors when
    // SDL_HINT_AUDIO_INCLUDE_MONITORS was set before its audio started); none: isListening() is false.
    SinkListener();
    ~SinkListener();
    SinkListener(const SinkListener&) = delete;
    SinkListener& operator=(const SinkListener&) = delete;

    bool isListening() const { return device_ != 0; }
    // The server has begun to deliver the monitor's sound: a mark made before would time the
    // first sound against the capture stream's own start.
    bool isCapturing() const { return buffersCaptured_.load() > 0; }
    // From now on, firstSoundSinceMark() waits for the first sound that comes out.
    void mark();
    // Milliseconds from the mark to the first sound after it; none yet: empty.
    std::optional<double> firstSoundSinceMark() const;
    // Milliseconds from `start` to the last sound heard (0 when that was before `start`).
    double lastSoundSince(Clock::time_point start) const;

private:
    static void listen(void* listener, std::uint8_t* stream, int length) noexcept;

    std::uint32_t device_ = 0;
    std::atomic<std::int64_t> markedAt_{0};
    std::atomic<std::int64_t> firstSound_{0};
    std::atomic<std::int64_t> lastSound_{0};
    std::atomic<std::uint64_t> buffersCaptured_{0};
};

}  // namespace tessary::bench
