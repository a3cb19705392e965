// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_calibration.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessary::sim {

namespace {

constexpr std::string_view kPrefix = "Calibration: full scale ";
// What a statement may claim, well beyond any sound in air: a file from outside that claims more
// is not taken at its word (and the writer's text has room for every value within).
constexpr double kLargestFullScale = 1e6;  // Pa
constexpr double kLowestLevel = -100.0;    // dB
constexpr double kHighestLevel = 250.0;    // dB

bool plausibleLevel(const std::optional<double>& level)
{
    return level && *level >= kLowestLevel && *level <= kHighestLevel;
}

std::string number(double value, int decimals)
{
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text.data(), end) : std::string();
}

// The shortest text that reads back as `value`.
std::string number(double value)
{
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string();
}

// A number at the start of `text` followed by `unit`; the text after the unit is left in `text`.
std::optional<double> numberBefore(std::string_view& text, std::string_view unit)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!rest.starts_with(unit))
        return std::nullopt;
    text = rest.substr(unit.size());
    return value;
}

void putU32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t u32At(std::span<const std::byte> bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

bool idAt(std::span<const std::byte> bytes, std::size_t at, std::string_view id)
{
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, id.data(), 4) == 0;
}

// The ICMT entry among the entries of an INFO list's body.
std::optional<WaveCalibration> calibrationInInfo(std::span<const std::byte> entries)
{
    for (std::size_t at = 0; at + 8 <= entries.size();) {
        const std::uint32_t size = u32At(entries, at + 4);
        if (size > entries.size() - at - 8)
            return std::nullopt;
        if (idAt(entries, at, "ICMT")) {
            std::string_view text(reinterpret_cast<const char*>(entries.data() + at + 8), size);
            // The entry is a C string: up to its first NUL.
            text = text.substr(0, text.find('\0'));
            return parseCalibrationText(text);
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::string calibrationText(const WaveCalibration& calibration)
{
    std::string text = std::string(kPrefix) + number(calibration.fullScale) + " Pa";
    if (calibration.level)
        text += "; " + number(*calibration.level, 1) + " dB SPL";
    if (calibration.levelA)
        text += "; " + number(*calibration.levelA, 1) + " dB(A)";
    return text;
}

std::optional<WaveCalibration> parseCalibrationText(std::string_view text)
{
    if (!text.starts_with(kPrefix))
        return std::nullopt;
    text.remove_prefix(kPrefix.size());
    WaveCalibration calibration;
    const std::optional<double> fullScale = numberBefore(text, " Pa");
    if (!fullScale || !(*fullScale > 0.0) || *fullScale > kLargestFullScale)
        return std::nullopt;
    calibration.fullScale = *fullScale;
    while (text.starts_with("; ")) {
        text.remove_prefix(2);
        std::string_view rest = text;
        if (const auto level = numberBefore(rest, " dB SPL"); plausibleLevel(level)) {
            calibration.level = level;
        } else {
            rest = text;
            const auto levelA = numberBefore(rest, " dB(A)");
            if (!plausibleLevel(levelA))
                break;  // a statement this program does not know: the ones before it hold
            calibration.levelA = levelA;
        }
        text = rest;
    }
    return calibration;
}

std::string withCalibration(std::string waveFile, const WaveCalibration& calibration)
{
    if (waveFile.size() % 2 != 0)
        waveFile.push_back('\0');  // chunks start on an even byte
    std::string comment = calibrationText(calibration);
    comment.push_back('\0');
    const auto commentSize = static_cast<std::uint32_t>(comment.size());
    if (comment.size() % 2 != 0)
        comment.push_back('\0');
    std::string list = "INFO";
    list += "ICMT";
    putU32(list, commentSize);
    list += comment;
    waveFile += "LIST";
    putU32(waveFile, static_cast<std::uint32_t>(list.size()));
    waveFile += list;
    if (waveFile.size() >= 8) {
        std::string riffSize;
        putU32(riffSize, static_cast<std::uint32_t>(waveFile.size() - 8));
        waveFile.replace(4, 4, riffSize);
    }
    return waveFile;
}

std::optional<WaveCalibration> calibrationOf(std::span<const std::byte> waveFile)
{
    if (waveFile.size() < 12 || !idAt(waveFile, 0, "RIFF") || !idAt(waveFile, 8, "WAVE"))
        return std::nullopt;
    for (std::size_t at = 12; at + 8 <= waveFile.size();) {
        const std::uint32_t size = u32At(waveFile, at + 4);
        if (size > waveFile.size() - at - 8)
            return std::nullopt;
        if (idAt(waveFile, at, "LIST") && size >= 4 && idAt(waveFile, at + 8, "INFO"))
            if (auto calibration = calibrationInInfo(waveFile.subspan(at + 12, size - 4)))
                return calibration;
        at += 8 + std::size_t{size} + (size & 1);
    }
    return std::nullopt;
}

}  // namespace tessary::sim
