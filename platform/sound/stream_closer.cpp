// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stream_closer.h"

#include "playing_stream.h"

#include <utility>

namespace tessary::sound {

StreamCloser::StreamCloser(std::function<void()> checkEnds, std::function<void()> threadEnds)
    : checkEnds_(std::move(checkEnds)), threadEnds_(std::move(threadEnds))
{
    thread_ = std::thread([this] {
        run();
        if (threadEnds_)
            threadEnds_();
    });
}

StreamCloser::~StreamCloser()
{
    // Set before the wake: in the other order run() could miss it, sleep again and block join()
    // forever.
    quits_.store(true);
    wake();
    thread_.join();
}

void StreamCloser::close(std::unique_ptr<PlayingStream> stream)
{
    if (stream == nullptr)
        return;
    // Counted before it is queued, so run() cannot subtract it first.
    closing_.fetch_add(1);
    {
        const std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(stream));
    }
    wake();
}

void StreamCloser::waitUntilClosed() const
{
    for (int streams = closing_.load(); streams != 0; streams = closing_.load())
        closing_.wait(streams);
}

void StreamCloser::reportEnd() noexcept
{
    wake();
}

void StreamCloser::wake() noexcept
{
    wakes_.fetch_add(1);
    wakes_.notify_one();
}

void StreamCloser::run()
{
    std::uint32_t seen = 0;
    for (;;) {
        wakes_.wait(seen);
        // Loaded before the queue is taken: a later wake, say from 3 to 4, makes the next wait
        // return at once.
        seen = wakes_.load();
        std::vector<std::unique_ptr<PlayingStream>> streams;
        {
            const std::lock_guard lock(queueMutex_);
            streams.swap(queue_);
        }
        for (auto& stream : streams) {
            stream.reset();  // waits for its audio thread
            closing_.fetch_sub(1);
            closing_.notify_all();
        }
        if (quits_.load())
            return;  // the owner closed its streams before it ended the closer
        checkEnds_();
    }
}

}  // namespace tessary::sound
