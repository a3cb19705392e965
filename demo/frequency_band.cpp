// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frequency_band.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tessary {

namespace {

// Half of a sixth of an octave, and half of a third, as factors.
const double kNarrowestHalf = std::pow(2.0, 1.0 / 12.0);
const double kThirdOctaveHalf = std::pow(2.0, 1.0 / 6.0);

FrequencyBand clamped(double lower, double upper)
{
    return {std::clamp(lower, kLowestBandFrequency, kHighestBandFrequency),
            std::clamp(upper, kLowestBandFrequency, kHighestBandFrequency)};
}

FrequencyBand around(double centre, double halfFactor)
{
    return clamped(centre / halfFactor, centre * halfFactor);
}

// A number the line writes ("2.4", "520"), and where it ends.
struct Number {
    double value;
    std::size_t end;
};

std::optional<Number> numberAt(std::string_view text, std::size_t at)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at)
        return std::nullopt;
    return Number{value, static_cast<std::size_t>(end - text.data())};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The unit after a number, " kHz" or " Hz", as a factor; nothing when no unit follows.
std::optional<std::pair<double, std::size_t>> unitAt(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == ' ')
        ++at;
    for (auto [unit, factor] : {std::pair{std::string_view("kHz"), 1000.0}, std::pair{std::string_view("Hz"), 1.0}})
        if (text.substr(at, unit.size()) == unit)
            return std::pair{factor, at + unit.size()};
    return std::nullopt;
}

// The words before `at` that say how the frequency is meant: "near", "above", "at", "the".
std::string_view wordBefore(std::string_view text, std::size_t at)
{
    std::string_view before = text.substr(0, at);
    while (!before.empty() && before.back() == ' ')
        before.remove_suffix(1);
    const std::size_t space = before.find_last_of(' ');
    return space == std::string_view::npos ? before : before.substr(space + 1);
}

}  // namespace

FrequencyBand bandOfDrag(double from, double to)
{
    FrequencyBand band = clamped(std::min(from, to), std::max(from, to));
    if (band.upper >= band.lower * kNarrowestHalf * kNarrowestHalf)
        return band;
    return around(std::sqrt(band.lower * band.upper), kNarrowestHalf);
}

std::vector<NamedBand> bandsNamedIn(std::string_view listenFor)
{
    std::vector<NamedBand> bands;
    std::size_t at = 0;
    while (at < listenFor.size()) {
        const std::optional<Number> first = isDigit(listenFor[at]) ? numberAt(listenFor, at) : std::nullopt;
        if (!first) {
            ++at;
            continue;
        }
        const std::string_view word = wordBefore(listenFor, at);
        std::size_t end = first->end;
        std::optional<Number> second;
        // "2.4 to 2.6 kHz": the unit after the second number holds for both.
        constexpr std::string_view kTo = " to ";
        if (listenFor.substr(end, kTo.size()) == kTo)
            second = numberAt(listenFor, end + kTo.size());
        const auto unit = unitAt(listenFor, second ? second->end : end);
        if (!unit) {
            at = second ? second->end : end;
            continue;
        }
        end = unit->second;
        const double factor = unit->first;
        FrequencyBand band;
        if (second)
            band = clamped(first->value * factor, second->value * factor);
        else if (word == "above")
            band = clamped(first->value * factor, kHighestBandFrequency);
        else
            band = around(first->value * factor, kThirdOctaveHalf);
        const std::size_t nameStart = word.empty() ? at : static_cast<std::size_t>(word.data() - listenFor.data());
        // "lines 67 Hz apart" is the lines' spacing, not a band.
        if (band.upper > band.lower && word != "lines")
            bands.push_back({std::string(listenFor.substr(nameStart, end - nameStart)), band});
        at = end;
    }
    return bands;
}

}  // namespace tessary
