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

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<class FakeStream*> open;  // under mutex
    bool holdCloses = false;              // under mutex: a close waits until the test lets go
    bool closeGaveUpWaiting = false;      // under mutex: a held close waited in vain
    int closing = 0;                      // under mutex: closes waiting to be let go
};

class FakeStream final : public AudioStream {
public:
    FakeStream(std::shared_ptr<FakeOutputState> state, RenderCallback callback, void* user)
        : state_(std::move(state)), callback_(callback), user_(user)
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

    // One callback of `frames` stereo frames, if started; what it rendered.
    std::vector<float> render(std::size_t frames)
    {
        std::vector<float> out(frames * kOutputChannels, 0.0f);
        const std::lock_guard lock(mutex_);
        if (started_)
            callback_(user_, out);
        return out;
    }

private:
    std::shared_ptr<FakeOutputState> state_;
    RenderCallback callback_;
    void* user_;
    std::mutex mutex_;
    bool started_ = false;  // under mutex_ or before the stream is shared
};

inline void FakeOutputState::renderAll(std::size_t frames)
{
    const std::lock_guard lock(mutex);
    for (FakeStream* stream : open)
        stream->render(frames);
}

class FakeAudioOutput final : public AudioOutput {
public:
    FakeAudioOutput(std::shared_ptr<FakeOutputState> state, bool mixes, std::uint64_t tailFrames)
        : state_(std::move(state)), mixes_(mixes), tailFrames_(tailFrames)
    {
    }
    bool available() override { return true; }
    bool mixesStreams() const override { return mixes_; }
    std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                      StreamFormat& format) override
    {
        format = {rate, 0, tailFrames_};
        auto stream = std::make_unique<FakeStream>(state_, callback, user);
        const std::lock_guard lock(state_->mutex);
        state_->open.push_back(stream.get());
        return stream;
    }

private:
    std::shared_ptr<FakeOutputState> state_;
    bool mixes_;
    std::uint64_t tailFrames_;
};

}  // namespace tessary::sound::fixtures
