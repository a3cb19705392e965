// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Closes the service's streams on a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tessary::sound {

struct PlayingStream;

// Closing a stream waits for its audio thread and, through a sound server, for the server: tens of
// milliseconds that the user-interface thread must not spend. Streams handed to the closer are
// closed here, in the order handed over. The closer also runs the service's check for sounds
// whose end a callback has reported, which may hand it more streams.
class StreamCloser {
public:
    // Starts the closer's thread; `checkEnds` runs on it after each report of an end, and
    // `threadEnds`, if given, as the thread ends.
    explicit StreamCloser(std::function<void()> checkEnds, std::function<void()> threadEnds = {});
    // Closes what is still handed over, then ends the thread.
    ~StreamCloser();

    StreamCloser(const StreamCloser&) = delete;
    StreamCloser& operator=(const StreamCloser&) = delete;

    // Any thread but an audio thread: closes the stream soon. The stream's callback must no
    // longer read anything but the stream's own state.
    void close(std::unique_ptr<PlayingStream> stream);
    // Audio thread: a callback reports that a sound has been heard to its end. Neither locks nor waits.
    void reportEnd() noexcept;
    // Any thread. Streams handed over that are not yet closed.
    int closing() const { return closing_.load(); }
    // Any thread but the closer's, holding nothing the service's check of ends takes: returns once
    // every stream handed over has closed.
    void waitUntilClosed() const;

private:
    void run();
    void wake() noexcept;

    std::function<void()> checkEnds_;
    std::function<void()> threadEnds_;
    std::mutex queueMutex_;
    std::vector<std::unique_ptr<PlayingStream>> queue_;  // under queueMutex_
    std::atomic<int> closing_{0};
    // Bumped for each stream handed over, each end reported and to end the thread; waited on.
    std::atomic<std::uint32_t> wakes_{0};
    std::atomic<bool> quits_{false};
    std::thread thread_;
};

}  // namespace tessary::sound
