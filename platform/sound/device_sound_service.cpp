// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_sound_service.h"

#include "data/errors.h"
#include "playing_stream.h"
#include "prepared_sound.h"
#include "sound_converter.h"
#include "sound_file.h"
#include "stream_closer.h"
#include "wav_decoder.h"

#include <new>
#include <optional>
#include <utility>

namespace tessary::sound {

namespace {

// CD rate: what most WAV files carry, so that they usually play without conversion. An output
// that cannot run at it gets its own rate and the sounds are converted to that.
constexpr std::uint32_t kRequestedRate = 44100;

// Nothing when the image cannot be played: malformed, beyond the limits, too large for memory, or
// without a frame.
std::optional<DecodedSound> decodeImage(std::span<const std::uint8_t> image)
{
    try {
        std::optional<DecodedSound> decoded = decodeWav(image);
        if (decoded && decoded->frames() > 0)
            return decoded;
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

// Whether converting `sound` to another rate takes longer than a frame of the window lasts.
bool longToConvert(const DecodedSound& sound)
{
    return sound.frames() > sound.sampleRate / 2;
}

std::span<const std::uint8_t> bytesOf(const WholeFile& file)
{
    return {reinterpret_cast<const std::uint8_t*>(file.bytes.get()), file.size};
}

// Holds a stream's lock for the scope: its callback waits meanwhile.
class StreamLock {
public:
    explicit StreamLock(PlayingStream& playing) : stream_(*playing.stream) { stream_.lock(); }
    ~StreamLock() { stream_.unlock(); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

private:
    AudioStream& stream_;
};

}  // namespace

struct DeviceSoundService::Playback {
    PreparedSound sound;
    bool loop = true;
    std::uint32_t rate = 0;  // the frame rate the sound was prepared for
};

DeviceSoundService::DeviceSoundService() : DeviceSoundService(systemAudioOutput()) {}

DeviceSoundService::DeviceSoundService(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

DeviceSoundService::~DeviceSoundService()
{
    converter_.reset();  // delivers what it converts, under streamsMutex_, before it ends
    {
        const std::lock_guard lock(streamsMutex_);
        giveUp(leaving_);
        giveUp(current_);
        playing_.reset();
    }
    closer_.reset();  // closes the streams given up, then ends its thread
}

bool DeviceSoundService::isPlaying() const
{
    const std::lock_guard lock(streamsMutex_);
    return playing_ != nullptr;
}

bool DeviceSoundService::isConverting() const
{
    return converter_ != nullptr && converter_->busy();
}

int DeviceSoundService::outputRate() const
{
    const std::lock_guard lock(streamsMutex_);
    return static_cast<int>(outputRate_);
}

bool DeviceSoundService::hasDevice() const
{
    const std::lock_guard lock(streamsMutex_);
    return current_ != nullptr;
}

int DeviceSoundService::openDevices() const
{
    const std::lock_guard lock(streamsMutex_);
    return (current_ ? 1 : 0) + (leaving_ ? 1 : 0) + (closer_ ? closer_->closing() : 0);
}

bool DeviceSoundService::playImage(std::span<const std::uint8_t> image, Repeat repeat)
{
    std::unique_lock lock(streamsMutex_);
    return play(lock, image, PlayOptions{.repeat = repeat});
}

bool DeviceSoundService::play(std::span<const std::uint8_t> image, const PlayOptions& options)
{
    std::unique_lock lock(streamsMutex_);
    return play(lock, image, options);
}

void DeviceSoundService::setGain(float gain)
{
    const std::lock_guard lock(streamsMutex_);
    if (current_ == nullptr || playing_ == nullptr)
        return;
    const StreamLock streamLock(*current_);
    dropQueued(*current_);
    current_->renderer.setGain(gain);
}

void DeviceSoundService::setBandSolo(std::optional<FrequencyBand> band)
{
    const std::lock_guard lock(streamsMutex_);
    band_ = band;
    if (leaving_ != nullptr) {
        const StreamLock streamLock(*leaving_);
        leaving_->renderer.setBand(band, leaving_->format.rate);
    }
    if (current_ != nullptr) {
        const StreamLock streamLock(*current_);
        dropQueued(*current_);
        current_->renderer.setBand(band, current_->format.rate);
    }
}

bool DeviceSoundService::playFile(const std::string& fileName, Repeat repeat)
{
    std::optional<WholeFile> file;
    try {
        FileByteSource source(fileName);
        if (source.isOpen())
            file = readSoundFile(source);
    } catch (const Error&) {
        // What cannot be read cannot be played; the request is refused below like any other.
    }
    std::unique_lock lock(streamsMutex_);
    if (!file) {
        if (!outputReady())
            return true;
        stopLocked();
        return false;
    }
    return play(lock, bytesOf(*file), PlayOptions{.repeat = repeat});
}

void DeviceSoundService::stop()
{
    const std::lock_guard lock(streamsMutex_);
    stopLocked();
}

void DeviceSoundService::stopLocked()
{
    giveUp(leaving_);
    if (current_ != nullptr && current_->started && playing_ != nullptr && !output_->mixesStreams()) {
        // The stream drops what it holds, or holds little: the sound fades out at once from the frame
        // heard, and the stream is given up once the fade has been heard, as at the end of a sound
        // played once. A request meanwhile takes the stream over.
        const StreamLock lock(*current_);
        dropQueued(*current_);
        current_->renderer.fadeOut();
        current_->renderedSound = ++handedOver_;
        current_->silenceAfterEnd = 0;
        current_->isCurrent = false;
        playedSeconds_.store(-1.0, std::memory_order_relaxed);
    } else {
        // Through a sound server that cannot drop its queue, a fade would be heard only behind it:
        // the close drops the queue, and the sound ends sooner.
        giveUp(current_);
    }
    // Nothing reads the sound any more: a fade-out renders its own copy of the frames it fades.
    playing_.reset();
}

void DeviceSoundService::dropQueued(PlayingStream& playing)
{
    if (playing.started)
        playing.renderer.dropQueued(playing.stream->flush());
}

bool DeviceSoundService::play(std::unique_lock<std::mutex>& lock, std::span<const std::uint8_t> image,
                              const PlayOptions& options)
{
    if (!outputReady())
        return true;
    // A conversion still running for an earlier request is dropped when it ends.
    const std::uint64_t request = ++requests_;
    std::optional<DecodedSound> decoded = decodeImage(image);
    if (!decoded) {
        stopLocked();
        return false;
    }
    // Prepared before a stream is opened, for the rate the last one had or, the first time, the
    // rate asked for: a stream runs from the moment it starts, and while it has no sound it sends
    // silence ahead of the sound to the sound server.
    const std::uint32_t rate = outputRate_ != 0 ? outputRate_ : kRequestedRate;
    const bool loop = options.repeat == Repeat::Loop;
    if (decoded->sampleRate != rate && longToConvert(*decoded)) {
        // Longer to convert than a frame of the window lasts: converted aside, and started when
        // ready, from its beginning. The sound that played ends now. Before the first stream, for
        // the rate asked, keeping the sound as decoded should the stream run at another.
        stopLocked();
        convertAside(request, std::move(*decoded), rate, options, outputRate_ == 0);
        return true;
    }
    // The first stream may run at another rate than asked: then the sound is prepared again.
    std::optional<DecodedSound> source;
    if (outputRate_ == 0)
        source = *decoded;
    std::unique_ptr<Playback> next = prepare(std::move(*decoded), loop, rate);
    if (!next) {
        stopLocked();
        return false;
    }
    return startPlayback(lock, std::move(next), options, source ? &*source : nullptr, request);
}

bool DeviceSoundService::startPlayback(std::unique_lock<std::mutex>& lock, std::unique_ptr<Playback> next,
                                       const PlayOptions& options, const DecodedSound* source, std::uint64_t request)
{
    // A switch that keeps the position takes over in the stream that plays, on every output: the
    // frame index before and after it is the same.
    const bool inPlace = options.keepPosition && current_ != nullptr;
    if (current_ == nullptr || (output_->mixesStreams() && !inPlace)) {
        std::unique_ptr<PlayingStream> opened = current_ != nullptr ? openStream() : openStreamOnceClosed(lock);
        if (request != requests_) {
            // A newer request came while the lock was let go for a close: it wins.
            giveUp(opened);
            return true;
        }
        if (opened == nullptr && current_ == nullptr)
            return true;  // no stream to be had: played silently, as with no output at all
        if (opened != nullptr) {
            if (outputRate_ != next->rate) {
                if (source != nullptr && longToConvert(*source)) {
                    // The first stream runs at another rate than asked: the stream goes, and the sound
                    // is converted aside for that rate, which the next stream is opened at.
                    giveUp(opened);
                    convertAside(request, DecodedSound(*source), outputRate_, options, false);
                    return true;
                }
                next = source != nullptr ? prepare(DecodedSound(*source), next->loop, outputRate_) : nullptr;
                if (!next) {
                    giveUp(opened);
                    stopLocked();
                    return false;
                }
            }
            if (current_ != nullptr)
                letCurrentFadeOut();
            current_ = std::move(opened);
        }
        // Else the stream that plays could not get a second one: it crossfades in place.
    }
    handOver(std::move(next), options);
    return true;
}

void DeviceSoundService::convertAside(std::uint64_t request, DecodedSound decoded, std::uint32_t rate,
                                      const PlayOptions& options, bool keepSource)
{
    convertedOptions_ = options;
    converter_->convert(request, std::move(decoded), rate, options.repeat == Repeat::Loop, keepSource);
}

void DeviceSoundService::deliverConverted(std::uint64_t request, ConvertedSound converted)
{
    std::unique_lock lock(streamsMutex_);
    if (request != requests_)
        return;  // a newer request has come: it wins (the sound is released here, off the UI thread)
    auto next = std::make_unique<Playback>();
    next->sound = std::move(converted.sound);
    next->loop = convertedOptions_.repeat == Repeat::Loop;
    next->rate = converted.rate;
    const PlayOptions options = convertedOptions_;
    startPlayback(lock, std::move(next), options, converted.source ? &*converted.source : nullptr, request);
}

bool DeviceSoundService::outputReady()
{
    if (!outputTried_) {
        outputTried_ = true;
        outputReady_ = output_->available();
        if (outputReady_) {
            // Both threads open or close streams: the output may keep something for each.
            closer_ = std::make_unique<StreamCloser>([this] { closeEndedSounds(); }, [this] { output_->threadEnds(); });
            converter_ = std::make_unique<SoundConverter>(
                [this](std::uint64_t request, ConvertedSound converted) { deliverConverted(request, std::move(converted)); },
                [this] { output_->threadEnds(); });
        }
    }
    return outputReady_;
}

std::unique_ptr<PlayingStream> DeviceSoundService::openStream()
{
    auto playing = std::make_unique<PlayingStream>();
    playing->service = this;
    // Once a stream has been had, the same rate again: sounds are converted to it.
    const std::uint32_t rate = outputRate_ != 0 ? outputRate_ : kRequestedRate;
    playing->stream = output_->open(rate, &DeviceSoundService::render, playing.get(), playing->format);
    if (playing->stream == nullptr)
        return nullptr;
    outputRate_ = playing->format.rate;
    // What a flush may drop, and a crossfade's worth besides, to fade from what is heard.
    if (playing->format.droppedFrames > 0)
        playing->renderer.keepHistory(playing->format.droppedFrames + SoundRenderer::kCrossfadeFrames);
    playing->renderer.setBand(band_, outputRate_);
    return playing;
}

std::unique_ptr<PlayingStream> DeviceSoundService::openStreamOnceClosed(std::unique_lock<std::mutex>& lock)
{
    std::unique_ptr<PlayingStream> opened = openStream();
    if (opened != nullptr || closer_->closing() == 0)
        return opened;
    // An output of one device at a time (SDL's own drivers but those of sound servers) has none to
    // give while the last one still closes: only then does a request wait for a close. The lock
    // goes meanwhile, since the closer takes it after each close; with no stream current, there is
    // nothing the closer could change under it.
    lock.unlock();
    closer_->waitUntilClosed();
    lock.lock();
    return openStream();
}

void DeviceSoundService::giveUp(std::unique_ptr<PlayingStream>& playing)
{
    if (playing == nullptr)
        return;
    {
        // From here on its callback reads nothing but the stream's own state, until it closes.
        const StreamLock lock(*playing);
        playing->renderer.clear();
        if (playing->isCurrent)
            playedSeconds_.store(-1.0, std::memory_order_relaxed);
        playing->isCurrent = false;
        playing->renderedSound = 0;
        playing->stream->flush();
    }
    closer_->close(std::move(playing));
}

std::unique_ptr<DeviceSoundService::Playback> DeviceSoundService::prepare(DecodedSound decoded, bool loop,
                                                                          std::uint32_t rate) const
{
    try {
        auto playback = std::make_unique<Playback>();
        playback->loop = loop;
        playback->rate = rate;
        playback->sound = prepareSound(std::move(decoded), rate, loop);
        return playback;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void DeviceSoundService::letCurrentFadeOut()
{
    // Only one sound fades out at a time: one that still does was replaced a moment ago and is
    // heard under the sound that replaced it; it ends now, under the newer ones.
    giveUp(leaving_);
    {
        const StreamLock lock(*current_);
        current_->renderer.fadeOut();  // keeps copies of the frames it fades: playing_ may go
        current_->renderedSound = PlayingStream::kFadingOut;
        current_->silenceAfterEnd = 0;
        current_->isCurrent = false;
    }
    leaving_ = std::move(current_);
}

void DeviceSoundService::handOver(std::unique_ptr<Playback> next, const PlayOptions& options)
{
    // While we hold the stream's lock the renderer is ours. start() copies the few frames the old
    // sound still fades out with: once the lock is released no callback reads the old sound, and it
    // can go. The lock is held for a copy of a few kilobytes, so the audio thread is kept waiting
    // for microseconds at most.
    PlayingStream& playing = *current_;
    {
        const StreamLock lock(playing);
        // What the output holds of the old sound goes first, so that the crossfade into the new
        // one starts from the frame heard: the new sound is heard at once, and no step with it.
        dropQueued(playing);
        playing.renderer.start(&next->sound, next->loop, outputRate_, options.gain, options.keepPosition);
        playing.renderedSound = ++handedOver_;
        playing.silenceAfterEnd = 0;
        playing.isCurrent = true;
        playedSeconds_.store(playing.renderer.playedSeconds(), std::memory_order_relaxed);
    }
    std::unique_ptr<Playback> previous = std::exchange(playing_, std::move(next));
    // A stream just opened starts now.
    if (!playing.started) {
        playing.stream->start();
        playing.started = true;
    }
}  // the previous sound is released here, on the UI thread

void DeviceSoundService::render(void* stream, std::span<float> out) noexcept
{
    auto& playing = *static_cast<PlayingStream*>(stream);
    DeviceSoundService& self = *playing.service;
    self.callbacks_.fetch_add(1, std::memory_order_relaxed);
    // The position of the first frame of this buffer: the one the stream plays next.
    if (playing.isCurrent)
        self.playedSeconds_.store(playing.renderer.playedSeconds(playing.format.queuedFrames),
                                  std::memory_order_relaxed);
    playing.renderer.render(out);
    const std::size_t frames = out.size() / kOutputChannels;
    if (playing.isCurrent && playing.renderer.hasSound())
        self.framesPlayed_.fetch_add(frames, std::memory_order_relaxed);
    // A sound played once, or the fade-out of a replaced one, is reported once its last frames
    // have left the sound server too: the silence rendered after it has pushed them out. The
    // report is a store and a wake-up, nothing that waits.
    if (playing.renderer.isOver() && playing.silenceAfterEnd < playing.format.tailFrames) {
        playing.silenceAfterEnd += frames;
        if (playing.silenceAfterEnd >= playing.format.tailFrames) {
            playing.endedSound.store(playing.renderedSound);
            self.closer_->reportEnd();
        }
    }
}

void DeviceSoundService::closeEndedSounds()
{
    const std::lock_guard lock(streamsMutex_);
    if (leaving_ != nullptr && leaving_->endedSound.load() == PlayingStream::kFadingOut)
        giveUp(leaving_);
    // A request made since the end was reported has handed over a newer sound, or given the stream
    // up itself: then the stream is not the closer's to give up.
    if (current_ != nullptr && current_->endedSound.load() == handedOver_)
        giveUp(current_);
}

}  // namespace tessary::sound
