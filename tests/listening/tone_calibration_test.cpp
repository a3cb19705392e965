// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration a WAV file states: the reference tone's, a demo's and a run-up's files carry it
// and stay plain WAVs to every reader; it reads back as written and from nothing else; and the
// tone's data set takes its level from it, calibrated only where the file says so.
#include "data/byte_source.h"
#include "data/matrix.h"
#include "demo/reference_tone_data.h"
#include "platform/sound/sound_file.h"
#include "platform/sound/wav_decoder.h"
#include "sim/demo_files.h"
#include "sim/wave_calibration.h"
#include "sim/wave_file.h"
#include "sound/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessary {
namespace {

using sim::WaveCalibration;

std::span<const std::byte> bytesOf(const std::string& image)
{
    return std::as_bytes(std::span(image));
}

std::string chunk(std::string_view id, std::string body)
{
    std::string bytes(id);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((body.size() >> shift) & 0xFF));
    const bool odd = body.size() % 2 != 0;
    bytes += body;
    if (odd)
        bytes.push_back('\0');
    return bytes;
}

// A RIFF/WAVE image of a few samples with `chunks` after its data, its RIFF size made to match.
std::string waveWith(const std::string& chunks)
{
    std::string image = sim::waveFileBytes(std::vector<std::int16_t>(4, 100)) + chunks;
    const auto size = static_cast<std::uint32_t>(image.size() - 8);
    for (int i = 0; i < 4; ++i)
        image[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return image;
}

TEST(ToneFile, StatesItsLevel)
{
    const std::optional<WaveCalibration> stated = sim::calibrationOf(bytesOf(sim::referenceToneFile()));
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->fullScale, sim::kSoundFullScale);
    EXPECT_EQ(stated->level, 62.0);
    ASSERT_TRUE(stated->levelA);
    EXPECT_NEAR(*stated->levelA, 57.9, 0.05);
}

// What the writer makes of every sound computed here: the tone's statement (a comment of odd
// length, padded), a demo's or explored drive's (full scale and dB(A), even), a run-up's (its own
// full scale, at its own rate). Each is the plain file with the statement after the samples.
TEST(CalibratedWave, IsThePlainFileToEveryReader)
{
    const std::vector<std::int16_t> ramp = {0, 1000, -2000, 32767, -32768, 7};
    const struct {
        const char* name;
        std::string file;
        std::string plain;
        double fullScale;
        unsigned sampleRate;
    } cases[] = {
        {"the reference tone", sim::referenceToneFile(), sim::waveFileBytes(sim::referenceTone()), sim::kSoundFullScale,
         44100},
        {"a demo", sim::waveFileBytes(ramp, {sim::kSoundFullScale, std::nullopt, 68.2}), sim::waveFileBytes(ramp),
         sim::kSoundFullScale, 44100},
        {"a run-up", sim::waveFileBytes(ramp, {0.3125, std::nullopt, std::nullopt}, 1000),
         sim::waveFileBytes(ramp, 1000), 0.3125, 1000},
    };
    for (const auto& [name, file, plain, fullScale, sampleRate] : cases) {
        SCOPED_TRACE(name);
        const std::optional<WaveCalibration> stated = sim::calibrationOf(bytesOf(file));
        ASSERT_TRUE(stated);
        EXPECT_EQ(stated->fullScale, fullScale);
        EXPECT_EQ(file.size() % 2, 0u);

        // The canonical header and the samples come first, as a reader that knows no chunks expects.
        EXPECT_EQ(file.substr(8, plain.size() - 8), plain.substr(8));
        EXPECT_EQ(file.substr(plain.size(), 4), "LIST");

        // The program's decoder (libsndfile under our limits) plays it as the plain file.
        const auto decoded = sound::decodeWav({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
        const auto decodedPlain = sound::decodeWav({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
        ASSERT_TRUE(decoded && decodedPlain);
        EXPECT_EQ(decoded->channels, 1);
        EXPECT_EQ(decoded->sampleRate, sampleRate);
        EXPECT_EQ(decoded->samples, decodedPlain->samples);

        // And the player's reading of the file within the service's limits takes it whole.
        const testing::TempDir folder;
        FileByteSource source(folder.write("sound.wav", std::vector<char>(file.begin(), file.end())));
        const std::optional<WholeFile> whole = sound::readSoundFile(source);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->size, file.size());
    }
}

TEST(WaveCalibration, ReadsBackWhatItWritesAndNothingElse)
{
    for (const WaveCalibration& calibration :
         {WaveCalibration{0.25, 62.0, 57.9}, WaveCalibration{0.5, std::nullopt, std::nullopt},
          WaveCalibration{1e-3, 40.0, std::nullopt}, WaveCalibration{2.0, std::nullopt, 81.3}}) {
        const std::string text = sim::calibrationText(calibration);
        SCOPED_TRACE(text);
        EXPECT_EQ(sim::parseCalibrationText(text), calibration);
        EXPECT_EQ(sim::calibrationOf(bytesOf(sim::withCalibration(sim::waveFileBytes({1, 2, 3}), calibration))),
                  calibration);
    }

    for (const char* text :
         {"", "Calibration: full scale 0 Pa", "Calibration: full scale -0.25 Pa", "Calibration: full scale nan Pa",
          "Calibration: full scale inf Pa", "Calibration: full scale 0.25", "Calibration: full scale 0,25 Pa",
          "Full scale 0.25 Pa", "calibration: full scale 0.25 Pa", "Calibration: full scale 2e6 Pa"})
        EXPECT_FALSE(sim::parseCalibrationText(text)) << text;
    // A statement it does not know ends the reading; what came before holds.
    EXPECT_EQ(sim::parseCalibrationText("Calibration: full scale 0.25 Pa; 62.0 dB SPL; at 1 m; 57.9 dB(A)"),
              (WaveCalibration{0.25, 62.0, std::nullopt}));
    // So does a level no sound in air has; the writer could not even say it back.
    EXPECT_EQ(
        sim::parseCalibrationText("Calibration: full scale 0.25 Pa; 62.0 dB SPL; 6" + std::string(100, '6') + " dB(A)"),
        (WaveCalibration{0.25, 62.0, std::nullopt}));

    const std::string comment = chunk("ICMT", sim::calibrationText({0.25, 62.0, std::nullopt}) + '\0');
    const struct {
        const char* name;
        std::string image;
        bool states;
    } images[] = {
        {"a plain file", sim::waveFileBytes({1, 2, 3}), false},
        {"a comment of other words", waveWith(chunk("LIST", "INFO" + chunk("ICMT", "made by hand"))), false},
        {"an INFO list without a comment", waveWith(chunk("LIST", "INFO" + chunk("INAM", "tone"))), false},
        {"a list of another kind", waveWith(chunk("LIST", "adtl" + comment)), false},
        {"after a chunk of odd size and its pad byte", waveWith(chunk("junk", "abc") + chunk("LIST", "INFO" + comment)),
         true},
        {"the comment after another entry", waveWith(chunk("LIST", "INFO" + chunk("INAM", "t") + comment)), true},
        {"a list cut short", waveWith(chunk("LIST", "INFO" + comment)).substr(0, 60), false},
        {"an entry larger than its list",
         waveWith(chunk("LIST", "INFO" + std::string("ICMT\xff\xff\x00\x00", 8) + comment)), false},
        {"no RIFF", "RIFX" + waveWith(chunk("LIST", "INFO" + comment)).substr(4), false},
    };
    for (const auto& [name, image, states] : images)
        EXPECT_EQ(sim::calibrationOf(bytesOf(image)).has_value(), states) << name;
}

double rmsLevel(const TMatrix& dataSet)
{
    double sum = 0.0;
    for (int n = 1; n <= dataSet.ColCount(); ++n)
        sum += std::pow(dataSet.GetElement(2, n), 2);
    return 20.0 * std::log10(std::sqrt(sum / dataSet.ColCount()) / 20e-6);
}

TEST(ReferenceToneData, TakesTheLevelTheFileStatesAndIsCalibratedOnlyWhereItSaysSo)
{
    const std::string plain = sim::waveFileBytes(sim::referenceTone());
    const struct {
        const char* name;
        std::string image;
        double level;
        double tolerance;
        bool calibrated;
    } cases[] = {
        {"the generator's file", sim::referenceToneFile(), 62.0, 1e-9, true},
        {"the samples without a statement, at the demos' full scale", plain, 62.0, 0.01, false},
        {"only a full scale stated, twice the demos'", sim::withCalibration(plain, {0.5, std::nullopt, std::nullopt}),
         62.0 + 20 * std::log10(2.0), 0.01, true},
        {"a level stated that the samples do not have", sim::withCalibration(plain, {0.25, 50.0, std::nullopt}), 50.0,
         1e-9, true},
        {"no sound: the generator's level, relative", "", 62.0, 1e-9, false},
    };
    for (const auto& [name, image, level, tolerance, calibrated] : cases) {
        SCOPED_TRACE(name);
        const ReferenceToneData tone = referenceToneData(bytesOf(image));
        EXPECT_NEAR(tone.level, level, tolerance);
        EXPECT_EQ(tone.calibrated, calibrated);
        ASSERT_TRUE(tone.dataSet);
        EXPECT_NEAR(rmsLevel(*tone.dataSet), level, 0.001);
    }
}

}  // namespace
}  // namespace tessary
