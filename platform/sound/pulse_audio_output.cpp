// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_audio_output.h"

#include "prepared_sound.h"
#include "pulse_library.h"

#include <algorithm>
#include <mutex>

namespace tessary::sound {

namespace {

// What the server queues of a stream, and how much of it is refilled at a time: the client is
// woken about 1000 / kRefillMilliseconds times a second. A change of sound drops the queue, so its
// length is heard only after the end of a sound played once.
constexpr std::uint32_t kQueueMilliseconds = 500;
constexpr std::uint32_t kRefillMilliseconds = 125;
// Played once this much has arrived: a new sound starts without waiting for the queue to fill.
constexpr std::uint32_t kStartMilliseconds = 10;
constexpr std::uint64_t kTailMarginMilliseconds = 50;
constexpr std::size_t kFrameBytes = kOutputChannels * sizeof(float);

std::uint32_t bytesOf(std::uint32_t rate, std::uint32_t milliseconds)
{
    return static_cast<std::uint32_t>(std::uint64_t{rate} * milliseconds / 1000 * kFrameBytes);
}

// Wakes the thread that waits for the server in connect().
void signalMainloop(pa_threaded_mainloop* mainloop, const PulseLibrary& pulse)
{
    pulse.mainloopSignal(mainloop, 0);
}

// With the mainloop locked, for the calls that change a stream or wait for the server.
class MainloopLock {
public:
    MainloopLock(const PulseLibrary& pulse, pa_threaded_mainloop* mainloop) : pulse_(pulse), mainloop_(mainloop)
    {
        pulse_.mainloopLock(mainloop_);
    }
    ~MainloopLock() { pulse_.mainloopUnlock(mainloop_); }
    MainloopLock(const MainloopLock&) = delete;
    MainloopLock& operator=(const MainloopLock&) = delete;

private:
    const PulseLibrary& pulse_;
    pa_threaded_mainloop* mainloop_;
};

// The stream's lock is the mainloop's, which the library holds around each write request (the
// callback runs from it, on the mainloop's thread), and a mutex of ours inside it, which the
// callback holds too: what the callback reads is ordered by a lock that checking tools can see
// into. The mainloop's lock may be taken again by the thread that holds it.
class PulseStream final : public AudioStream {
public:
    PulseStream(const PulseLibrary& pulse, pa_threaded_mainloop* mainloop, RenderCallback callback, void* user,
                std::uint32_t rate)
        : pulse_(pulse), mainloop_(mainloop), callback_(callback), user_(user), rate_(rate)
    {
    }
    ~PulseStream() override
    {
        if (stream_ == nullptr)
            return;
        // No write request reaches the callback once this has returned; the server lets the
        // stream go without our waiting for it.
        const MainloopLock lock(pulse_, mainloop_);
        pulse_.streamSetWriteCallback(stream_, nullptr, nullptr);
        pulse_.streamSetStateCallback(stream_, nullptr, nullptr);
        pulse_.streamDisconnect(stream_);
        pulse_.streamUnref(stream_);
    }

    // Mainloop locked: connects the stream, paused, and waits until the server has it.
    bool connect(pa_context* context)
    {
        const std::uint32_t rate = rate_;
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, rate, kOutputChannels};
        stream_ = pulse_.streamNew(context, "Tessary", &spec, nullptr);
        if (stream_ == nullptr)
            return false;
        pulse_.streamSetStateCallback(stream_, &PulseStream::onStateChange, this);
        pulse_.streamSetWriteCallback(stream_, &PulseStream::onWriteRequest, this);
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.tlength = bytesOf(rate, kQueueMilliseconds);
        attributes.prebuf = bytesOf(rate, kStartMilliseconds);
        attributes.minreq = bytesOf(rate, kRefillMilliseconds);
        attributes.fragsize = static_cast<std::uint32_t>(-1);
        // The timing the server reports, interpolated in between, tells a flush how much it drops.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING
                                                          | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pulse_.streamConnectPlayback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0)
            return false;
        for (;;) {
            const pa_stream_state_t state = pulse_.streamState(stream_);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state))
                return false;
            pulse_.mainloopWait(mainloop_);
        }
    }

    void lock() override
    {
        pulse_.mainloopLock(mainloop_);
        mutex_.lock();
    }
    void unlock() override
    {
        mutex_.unlock();
        pulse_.mainloopUnlock(mainloop_);
    }

    void start() override
    {
        const MainloopLock lock(pulse_, mainloop_);
        {
            const std::lock_guard callbackLock(mutex_);
            if (started_)
                return;
            started_ = true;
            // The server asked for the whole queue while the stream was paused; it is filled now,
            // from the first frame of the sound.
            write(pulse_.streamWritableSize(stream_));
        }
        unref(pulse_.streamCork(stream_, 0, nullptr, nullptr));
    }

    std::size_t flush() override
    {
        const MainloopLock lock(pulse_, mainloop_);
        // What was written and not yet played: the server's own estimate, interpolated from its last
        // report. Unknown until the first report has come, a few milliseconds after the start.
        pa_usec_t latency = 0;
        int negative = 0;
        std::size_t dropped = 0;
        if (pulse_.streamLatency(stream_, &latency, &negative) == 0 && negative == 0)
            dropped = static_cast<std::size_t>(latency * rate_ / 1'000'000);
        // The server asks for the queue again, which the callback fills from what plays now.
        unref(pulse_.streamFlush(stream_, nullptr, nullptr));
        return dropped;
    }

private:
    static void onStateChange(pa_stream*, void* self)
    {
        auto& me = *static_cast<PulseStream*>(self);
        signalMainloop(me.mainloop_, me.pulse_);
    }
    static void onWriteRequest(pa_stream*, std::size_t bytes, void* self)
    {
        auto& me = *static_cast<PulseStream*>(self);
        const std::lock_guard lock(me.mutex_);
        me.write(bytes);
    }

    // Mainloop and mutex_ locked: renders `bytes` (whole frames of them) into the server's own buffers.
    void write(std::size_t bytes)
    {
        if (!started_)
            return;  // start() writes what the server asked for meanwhile
        while (bytes >= kFrameBytes) {
            void* data = nullptr;
            std::size_t size = bytes;
            if (pulse_.streamBeginWrite(stream_, &data, &size) < 0 || data == nullptr)
                return;
            size = std::min(size, bytes) / kFrameBytes * kFrameBytes;
            if (size == 0)
                return;
            callback_(user_, {static_cast<float*>(data), size / sizeof(float)});
            if (pulse_.streamWrite(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            bytes -= size;
        }
    }

    void unref(pa_operation* operation)
    {
        if (operation != nullptr)
            pulse_.operationUnref(operation);
    }

    const PulseLibrary& pulse_;
    pa_threaded_mainloop* mainloop_;
    RenderCallback callback_;
    void* user_;
    std::uint32_t rate_;
    pa_stream* stream_ = nullptr;
    std::mutex mutex_;
    bool started_ = false;  // under mutex_
};

}  // namespace

PulseAudioOutput::PulseAudioOutput() = default;

PulseAudioOutput::~PulseAudioOutput()
{
    disconnect();
}

bool PulseAudioOutput::available()
{
    if (!tried_) {
        tried_ = true;
        pulse_ = std::make_unique<PulseLibrary>();
        if (!pulse_->load() || !connect())
            disconnect();
    }
    return context_ != nullptr;
}

void PulseAudioOutput::onContextStateChange(pa_context*, void* output)
{
    const auto& me = *static_cast<PulseAudioOutput*>(output);
    signalMainloop(me.mainloop_, *me.pulse_);
}

bool PulseAudioOutput::connect()
{
    mainloop_ = pulse_->mainloopNew();
    if (mainloop_ == nullptr)
        return false;
    // Only a server that runs already: none is started for us.
    context_ = pulse_->contextNew(pulse_->mainloopApi(mainloop_), "Tessary");
    if (context_ == nullptr)
        return false;
    pulse_->contextSetStateCallback(context_, &PulseAudioOutput::onContextStateChange, this);
    if (pulse_->contextConnect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    if (pulse_->mainloopStart(mainloop_) < 0)
        return false;
    const MainloopLock lock(*pulse_, mainloop_);
    for (;;) {
        const pa_context_state_t state = pulse_->contextState(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        pulse_->mainloopWait(mainloop_);
    }
    pulse_->contextSetStateCallback(context_, nullptr, nullptr);
    return true;
}

void PulseAudioOutput::disconnect()
{
    if (mainloop_ != nullptr)
        pulse_->mainloopStop(mainloop_);  // no callback runs from here on
    if (context_ != nullptr) {
        pulse_->contextDisconnect(context_);
        pulse_->contextUnref(context_);
        context_ = nullptr;
    }
    if (mainloop_ != nullptr) {
        pulse_->mainloopFree(mainloop_);
        mainloop_ = nullptr;
    }
}

std::unique_ptr<AudioStream> PulseAudioOutput::open(std::uint32_t rate, RenderCallback callback, void* user,
                                                    StreamFormat& format)
{
    auto stream = std::make_unique<PulseStream>(*pulse_, mainloop_, callback, user, rate);
    bool connected = false;
    {
        const MainloopLock lock(*pulse_, mainloop_);
        connected = stream->connect(context_);
    }
    if (!connected)
        return nullptr;
    // The server keeps the queue between full and a refill short of it; after the last frame of a
    // sound played once it plays the whole queue.
    format.rate = rate;
    format.queuedFrames = std::uint64_t{rate} * (kQueueMilliseconds - kRefillMilliseconds / 2) / 1000;
    format.tailFrames = std::uint64_t{rate} * (kQueueMilliseconds + kTailMarginMilliseconds) / 1000;
    format.droppedFrames = static_cast<std::size_t>(format.tailFrames);
    return stream;
}

}  // namespace tessary::sound
