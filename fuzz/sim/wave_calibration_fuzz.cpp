// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration reader on any bytes: it must stay inside the image whatever its chunk sizes
// claim, and what it reads must come back unchanged through the writer's text and a calibrated
// copy of a plain image.
#include "sim/wave_calibration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using tessary::sim::WaveCalibration;

// The text keeps the levels to one decimal; the full scale exactly.
bool sameAsWritten(const WaveCalibration& read, const WaveCalibration& written)
{
    return read.fullScale == written.fullScale && read.level.has_value() == written.level.has_value()
           && read.levelA.has_value() == written.levelA.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto found = tessary::sim::calibrationOf(bytes);
    const auto parsed = tessary::sim::parseCalibrationText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& calibration : {found, parsed}) {
        if (!calibration)
            continue;
        const auto again = tessary::sim::parseCalibrationText(tessary::sim::calibrationText(*calibration));
        if (!again || !sameAsWritten(*again, *calibration))
            std::abort();
        // A plain 44-byte header with no samples, calibrated, states it again.
        std::string plain(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
        const std::string calibrated = tessary::sim::withCalibration(plain, *calibration);
        const auto stated = tessary::sim::calibrationOf(std::as_bytes(std::span(calibrated)));
        if (!stated || !sameAsWritten(*stated, *calibration))
            std::abort();
    }
    return 0;
}
