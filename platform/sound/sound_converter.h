// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Converts long sounds to the output's rate on a thread of its own.
#pragma once

#include "decoded_sound.h"
#include "prepared_sound.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tessary::sound {

// A sound converted aside.
struct ConvertedSound {
    PreparedSound sound;
    std::uint32_t rate = 0;               // the rate it was converted to
    std::optional<DecodedSound> source;   // the sound as decoded, when the job asked to keep it
};

// A long sound at another rate than the output's (a user's 96 kHz file) takes longer to convert
// than a frame of the window lasts: it is converted here, one sound at a time. A job handed over
// while another waits replaces it; the one that runs is finished and delivered all the same, with
// its number, for the service to drop if a newer request came meanwhile.
class SoundConverter {
public:
    // Runs on the converter's thread, once per job converted. It may hand over the next job.
    using Deliver = std::function<void(std::uint64_t job, ConvertedSound converted)>;

    // `threadEnds`, if given, runs on the converter's thread as it ends.
    explicit SoundConverter(Deliver deliver, std::function<void()> threadEnds = {});
    // Drops the job that waits, finishes the one that runs (delivering it), then ends the thread.
    ~SoundConverter();

    SoundConverter(const SoundConverter&) = delete;
    SoundConverter& operator=(const SoundConverter&) = delete;

    // Any thread: converts `sound` as prepareSound() does, soon; with `keepSource`, delivers a copy
    // of `sound` with it, for a conversion to another rate after all.
    void convert(std::uint64_t job, DecodedSound sound, std::uint32_t rate, bool loop, bool keepSource = false);
    // Any thread: whether a job waits or runs.
    bool busy() const;

private:
    struct Job {
        std::uint64_t number = 0;
        DecodedSound sound;
        std::uint32_t rate = 0;
        bool loop = false;
        bool keepSource = false;
    };

    void run();

    Deliver deliver_;
    std::function<void()> threadEnds_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> waiting_;  // under mutex_
    bool running_ = false;        // under mutex_: a job is being converted or delivered
    bool quits_ = false;          // under mutex_
    std::thread thread_;
};

}  // namespace tessary::sound
