// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_latency.h"

#include <algorithm>
#include <cstdlib>

namespace tessary::sound {

namespace {

constexpr std::uint64_t kTailMarginMilliseconds = 50;
constexpr long kLongestLatencyMilliseconds = 10000;

}  // namespace

std::uint32_t pulseLatencyMilliseconds(const char* value)
{
    if (value == nullptr)
        return 0;
    // Digits count up to the first other character, so "200ms" gives 200; a number too large for a
    // long comes back as the largest one and is capped like the rest.
    const long milliseconds = std::strtol(value, nullptr, 10);
    return milliseconds > 0 ? static_cast<std::uint32_t>(std::min(milliseconds, kLongestLatencyMilliseconds)) : 0;
}

StreamFormat outputLatency(const OutputLatencyFacts& facts)
{
    StreamFormat format;
    format.rate = facts.rate;
    const std::uint64_t tailMilliseconds = facts.serverLatencyMilliseconds + kTailMarginMilliseconds;
    format.tailFrames = std::uint64_t{facts.rate} * tailMilliseconds / 1000 + 2u * facts.bufferFrames;
    if (facts.serverQueueKnown)
        format.queuedFrames =
            static_cast<std::size_t>(std::uint64_t{facts.rate} * facts.serverLatencyMilliseconds / 2000)
            + facts.bufferFrames;
    return format;
}

}  // namespace tessary::sound
