// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A steep band-pass for the audio thread, and the solo stage that fades it in and out.
#pragma once

#include "sound_service.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

// An 8th-order Butterworth high-pass at the band's low edge in series with an 8th-order
// Butterworth low-pass at its high edge: flat inside the band, -3 dB at each edge, falling 48 dB
// per octave beyond. Each is four second-order sections (bilinear transform, prewarped at the
// edge), run in double precision: a high-pass at a few tens of hertz is too close to the unit
// circle for single precision. Stereo; no call allocates.
class BandPassFilter {
public:
    static constexpr std::size_t kSectionsPerEdge = 4;

    // Tunes the filter to `band` at `frameRate` and clears its state. An edge at 0 or below, or
    // at the Nyquist frequency or beyond, has no section: that side stays open.
    void tune(FrequencyBand band, std::uint32_t frameRate) noexcept;
    // Forgets the signal seen so far.
    void clear() noexcept;
    // Filters one stereo frame.
    void process(float& left, float& right) noexcept;

private:
    struct Section {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };
    // Transposed direct form II: two state values per section and side.
    struct SectionState {
        double z1 = 0.0, z2 = 0.0;
    };

    static double run(const Section& section, SectionState& state, double x) noexcept;

    std::array<Section, 2 * kSectionsPerEdge> sections_{};
    std::array<std::array<SectionState, 2 * kSectionsPerEdge>, 2> states_{};
    std::size_t sectionCount_ = 0;
};

// The band solo on what a stream plays: dry, or through a BandPassFilter, with every change, a
// new band included, crossfaded over about 10 ms from what was heard to what is asked, so that
// switching the solo on, off or to another band is no step. The filter runs only while a band is
// on or fading; without a band the frames pass untouched. Called on the audio thread, or with the
// stream's lock held; no call allocates, locks or waits.
class BandSolo {
public:
    // From the next frame on, fades to `band` (nullopt: the whole spectrum) at `frameRate`.
    void set(std::optional<FrequencyBand> band, std::uint32_t frameRate) noexcept;
    // Filters interleaved stereo frames in place.
    void process(std::span<float> frames) noexcept;
    // Forgets the signal seen so far and ends any fade: the filter starts afresh on what comes next.
    void clear() noexcept;
    // Whether the frames are changed at all: a band is on, or fading in or out.
    bool active() const noexcept { return to_.has_value() || (from_.has_value() && faded_ < fadeFrames_); }

private:
    // A filter, or none (the dry path).
    std::optional<BandPassFilter> from_;
    std::optional<BandPassFilter> to_;
    std::size_t fadeFrames_ = 1;
    std::size_t faded_ = 1;  // frames of the fade from from_ to to_ done; done once it reaches fadeFrames_
};

}  // namespace tessary::sound
