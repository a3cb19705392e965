// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_converter.h"

#include <new>
#include <utility>

namespace tessary::sound {

SoundConverter::SoundConverter(Deliver deliver, std::function<void()> threadEnds)
    : deliver_(std::move(deliver)), threadEnds_(std::move(threadEnds)), thread_([this] {
          run();
          if (threadEnds_)
              threadEnds_();
      })
{
}

SoundConverter::~SoundConverter()
{
    {
        const std::lock_guard lock(mutex_);
        quits_ = true;
        waiting_.reset();
    }
    wake_.notify_all();
    thread_.join();
}

void SoundConverter::convert(std::uint64_t job, DecodedSound sound, std::uint32_t rate, bool loop, bool keepSource)
{
    {
        const std::lock_guard lock(mutex_);
        waiting_ = Job{job, std::move(sound), rate, loop, keepSource};
    }
    wake_.notify_all();
}

bool SoundConverter::busy() const
{
    const std::lock_guard lock(mutex_);
    return running_ || waiting_.has_value();
}

void SoundConverter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quits_ || waiting_.has_value(); });
        if (quits_)
            return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        lock.unlock();
        try {
            ConvertedSound converted;
            converted.rate = job.rate;
            if (job.keepSource)
                converted.source = job.sound;
            converted.sound = prepareSound(std::move(job.sound), job.rate, job.loop);
            deliver_(job.number, std::move(converted));
        } catch (const std::bad_alloc&) {
            // Too long to convert in the memory there is: the sound does not play, as a request
            // that prepares it at once would find.
        }
        lock.lock();
        running_ = false;
    }
}

}  // namespace tessary::sound
