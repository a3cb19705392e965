// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a sound an output holds beyond the audio callback: what it plays after the last
// frame rendered, and how far the callback runs ahead of what is heard.
#pragma once

#include "audio_output.h"

#include <cstdint>

namespace tessary::sound {

// The latency a PulseAudio client asks of its server (ms) when its environment's value reads
// `value` (null when unset): 0 for none, or for a value that is no positive number; at most 10 s.
std::uint32_t pulseLatencyMilliseconds(const char* value);

struct OutputLatencyFacts {
    std::uint32_t rate = 0;                       // the stream's frame rate
    std::uint32_t bufferFrames = 0;               // frames per callback
    std::uint32_t serverLatencyMilliseconds = 0;  // asked of a sound server; 0 when none is asked
    // Whether the server is known to keep about half the latency asked ahead of what is heard.
    bool serverQueueKnown = false;
};

// The stream's rate, queue and tail. A PulseAudio server keeps about half the latency asked for
// ahead of what is heard, and SDL a buffer on top (measured at the sink: 106-110 ms at 200 ms, 60
// ms at 100); elsewhere the device's own few buffers are left out. After a sound's last frame the
// server may play its latency's worth, and the device two buffers more; 50 ms on top of that make
// sure the sound has been heard out before its stream closes.
StreamFormat outputLatency(const OutputLatencyFacts& facts);

}  // namespace tessary::sound
