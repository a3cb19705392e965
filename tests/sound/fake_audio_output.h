// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An audio output whose streams run only when the test renders them, and whose close can be held.
#pragma once

#include "platform/sound/audio_output.h"
#include "platform/sound/prepared_sound.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tessary::sound::fixtures {

// Shared between the output, its streams and the test: they may outlive one another.
struct FakeOutputState {
    // One callback of `frames` frames on each open stream, as their audio threads would run them.
    void renderAll(std::size_t frames);
    // `frames` frames on the stream opened last, in callbacks of `block` frames each.
    void renderLast(std::size_t frames, std::size_t block);
    // All that the stream opened last has rendered.
    std::vector<float> heardLast();

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<class FakeStream*> open;  // under mutex
    bool holdCloses = false;              // under mutex: a close waits until the test lets go
    bool closeGaveUpWaiting = false;      // under mutex: a held close waited in vain
    int closing = 0;                      // under mutex: closes waiting to be let go
    bool holdOpens = false;               // under mutex: an open waits until the test lets go,
    int opensBeforeHold = 0;              //   all but the first so many
    int opens = 0;                        // under mutex: opens so far
    bool openGaveUpWaiting = false;       // under mutex: a held open waited in vain
    std::uint32_t openRate = 0;           // under mutex: the rate streams open at; 0: the rate asked
    int threadsEnded = 0;                 // under mutex: threads that told the output they end
};

class FakeStream final : public AudioStream {
public:
    // A stream that holds `heldFrames` frames ahead of what is heard, as a sound server's queue does,
    // and drops them on a flush; with none, what is rendered is heard.
    FakeStream(std::shared_ptr<FakeOutputState> state, RenderCallback callback, void* user, std::size_t heldFrames = 0)
        : state_(std::move(state)), callback_(callback), user_(user), heldFrames_(heldFrames)
    {
    }
    ~FakeStream() override
    {
        std::unique_lock lock(state_->mutex);
        // Like a device's audio thread, the callback may run until the close has ended.
        if (state_->holdCloses) {
            ++state_->closing;
            state_->changed.notify_all();
            // Bounded, so that a service that waits for the close fails the test instead of hanging it.
            if (!state_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return !state_->holdCloses; }))
                state_->closeGaveUpWaiting = true;
            --state_->closing;
        }
        std::erase(state_->open, this);
        state_->changed.notify_all();
    }

    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }
    void start() override { started_ = true; }
    std::size_t flush() override
    {
        const std::size_t dropped = held_.size() / kOutputChannels;
        held_.clear();
        return dropped;
    }

    // One callback of `frames` stereo frames, if started; what it rendered. What leaves the queue
    // it pushes out is heard.
    std::vector<float> render(std::size_t frames)
    {
        std::vector<float> out(frames * kOutputChannels, 0.0f);
        const std::lock_guard lock(mutex_);
        if (started_)
            callback_(user_, out);
        held_.insert(held_.end(), out.begin(), out.end());
        const std::size_t beyond = held_.size() - std::min(held_.size(), heldFrames_ * kOutputChannels);
        heard_.insert(heard_.end(), held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(beyond));
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(beyond));
        return out;
    }
    // What has been heard so far.
    std::vector<float> heard()
    {
        const std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    std::shared_ptr<FakeOutputState> state_;
    RenderCallback callback_;
    void* user_;
    std::size_t heldFrames_;
    std::mutex mutex_;
    bool started_ = false;      // under mutex_ or before the stream is shared
    std::vector<float> held_;   // under mutex_
    std::vector<float> heard_;  // under mutex_
};

inline void FakeOutputState::renderAll(std::size_t frames)
{
    const std::lock_guard lock(mutex);
    for (FakeStream* stream : open)
        stream->render(frames);
}

inline void FakeOutputState::renderLast(std::size_t frames, std::size_t block)
{
    for (std::size_t done = 0; done < frames; done += block) {
        const std::lock_guard lock(mutex);
        open.back()->render(block);
    }
}

inline std::vector<float> FakeOutputState::heardLast()
{
    const std::lock_guard lock(mutex);
    return open.back()->heard();
}

class FakeAudioOutput final : public AudioOutput {
public:
    // heldFrames: each stream's queue, which a flush drops (0: none).
    FakeAudioOutput(std::shared_ptr<FakeOutputState> state, bool mixes, std::uint64_t tailFrames,
                    std::size_t heldFrames = 0)
        : state_(std::move(state)), mixes_(mixes), tailFrames_(tailFrames), heldFrames_(heldFrames)
    {
    }
    bool available() override { return true; }
    bool mixesStreams() const override { return mixes_; }
    std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                      StreamFormat& format) override
    {
        std::unique_lock lock(state_->mutex);
        // Bounded like a held close: a request that waits for the open fails the test.
        if (state_->holdOpens && state_->opens++ >= state_->opensBeforeHold
            && !state_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return !state_->holdOpens; }))
            state_->openGaveUpWaiting = true;
        format = {state_->openRate != 0 ? state_->openRate : rate, heldFrames_, tailFrames_, heldFrames_};
        auto stream = std::make_unique<FakeStream>(state_, callback, user, heldFrames_);
        state_->open.push_back(stream.get());
        return stream;
    }

    void threadEnds() override
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->threadsEnded;
    }

private:
    std::shared_ptr<FakeOutputState> state_;
    bool mixes_;
    std::uint64_t tailFrames_;
    std::size_t heldFrames_;
};

}  // namespace tessary::sound::fixtures
