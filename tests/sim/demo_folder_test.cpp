// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's files read back the way Tessary reads them.
#include "data/matrix.h"
#include "data/report_level.h"
#include "data/report_lines.h"
#include "sim/demo_files.h"
#include "sim/demo_model.h"
#include "sim/number_text.h"
#include "sim/wave_calibration.h"
#include "sim/wave_file.h"
#include "../support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::sim {
using tessary::testing::TemporaryFolder;
namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The lines of a report by its own rules: a CR LF pair ends a line; nothing else may.
std::vector<std::string> reportLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void checkReport(const std::filesystem::path& path, const DemoResult& result)
{
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = readBytes(path);
    for (unsigned char byte : bytes) {
        // Printable ASCII is the same text in Windows-1252; no Ctrl-Z may cut the text short.
        ASSERT_TRUE((byte >= 32 && byte < 127) || byte == '\r' || byte == '\n') << "byte " << int(byte);
    }
    const std::vector<std::string> lines = reportLines(bytes);
    EXPECT_GE(lines.size(), 10u);
    EXPECT_LE(lines.size(), 22u);
    int levelLines = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        const std::size_t marker = line.find("SPL(A)");
        if (marker == std::string::npos)
            continue;
        ++levelLines;
        const std::size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_GT(colon, marker) << "a colon ahead of the marker would be taken instead";
        const std::string shown = line.substr(colon + 1, 5);
        ASSERT_EQ(shown.size(), 5u);
        std::string number = shown;
        number.erase(number.find_last_not_of(' ') + 1);
        EXPECT_EQ(number, fixedText(result.sound.levelA, 1));
    }
    EXPECT_EQ(levelLines, 1);

    // And as the report step reads it.
    tessary::FileByteSource source(path.string());
    ASSERT_TRUE(source.isOpen());
    tessary::LineReader reader(source);
    std::vector<std::string> read;
    std::string line, level;
    while (reader.readLine(line)) {
        if (const auto value = tessary::levelValue(line))
            level = *value;
        read.push_back(line);
    }
    source.close();
    EXPECT_EQ(read, lines);
    std::string expected = fixedText(result.sound.levelA, 1);
    expected.resize(5, ' ');
    EXPECT_EQ(level, expected);
}

// A real token as the matrix reader's syntax has it: sign, digits, point with at least one
// digit after it, exponent with digits; nothing the reader would skip as invalid.
bool isPlainReal(std::string_view token)
{
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t from = at;
        while (at < token.size() && token[at] >= '0' && token[at] <= '9')
            ++at;
        return at - from;
    };
    if (token.size() > 64)
        return false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-'))
        ++at;
    const std::size_t whole = digits();
    if (at < token.size() && token[at] == '.') {
        ++at;
        if (digits() == 0)
            return false;
    } else if (whole == 0) {
        return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == token.size();
}

// The samples of a data file, column by column, checked against what was computed.
void checkSamples(const std::function<double(int, int)>& element, const DemoResult& result)
{
    const DriveWindow& drive = result.drive;
    ASSERT_EQ(drive.current.size(), 8192u);
    // Every value comes back as the very double that was written.
    for (int c = 1; c <= 8192; ++c) {
        const std::size_t n = static_cast<std::size_t>(c - 1);
        ASSERT_EQ(element(1, c), static_cast<double>(n) * drive.sampleInterval) << "sample " << c;
        ASSERT_EQ(element(2, c), result.sound.pressure[n]) << "sample " << c;
        ASSERT_EQ(element(3, c), drive.current[n]) << "sample " << c;
        ASSERT_EQ(element(4, c), drive.normalForce[n]) << "sample " << c;
    }
    // The window is one revolution: twelve strokes of the 6/4 machine.
    const double revolutions = 8192 * drive.sampleInterval * result.point.speed / 60.0;
    EXPECT_NEAR(revolutions, 1.0, 1e-12);
}

// The data file's text: the header, then only plain reals, each converted by strtod.
void checkMatrixText(const std::filesystem::path& path, const DemoResult& result)
{
    SCOPED_TRACE(path.filename().string());
    std::istringstream text(readBytes(path));
    std::string token;
    for (const char* expected : {"1", "8192", "1", "4"}) {
        text >> token;
        ASSERT_EQ(token, expected);
    }
    std::vector<double> values;
    while (text >> token) {
        ASSERT_TRUE(isPlainReal(token)) << token;
        values.push_back(std::strtod(token.c_str(), nullptr));
    }
    ASSERT_EQ(values.size(), 4u * 8192u);
    checkSamples([&](int row, int column) { return values[static_cast<std::size_t>(column - 1) * 4 + (row - 1)]; },
                 result);
}

void checkMatrixThroughTMatrix(const std::filesystem::path& path, const DemoResult& result)
{
    SCOPED_TRACE(path.filename().string());
    TMatrix matrix(4, 8192);
    ASSERT_TRUE(matrix.LoadFromFile(path.string()));
    checkSamples([&](int row, int column) { return matrix.GetElement(row, column); }, result);
}

struct Wave {
    int channels = 0, sampleRate = 0, bitsPerSample = 0, format = 0;
    std::vector<int16_t> samples;
};

uint32_t littleEndian(const std::string& bytes, std::size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

Wave readWave(const std::filesystem::path& path)
{
    const std::string bytes = readBytes(path);
    Wave wave;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(bytes, 16, 4), 16u);
    wave.format = static_cast<int>(littleEndian(bytes, 20, 2));
    wave.channels = static_cast<int>(littleEndian(bytes, 22, 2));
    wave.sampleRate = static_cast<int>(littleEndian(bytes, 24, 4));
    EXPECT_EQ(littleEndian(bytes, 28, 4), static_cast<uint32_t>(wave.sampleRate * 2));
    EXPECT_EQ(littleEndian(bytes, 32, 2), 2u);
    wave.bitsPerSample = static_cast<int>(littleEndian(bytes, 34, 2));
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const uint32_t size = littleEndian(bytes, 40, 4);
    // The samples come first; only the chunk that states a file's calibration may follow them.
    EXPECT_LE(size + 44, bytes.size());
    if (size + 44 < bytes.size()) {
        EXPECT_EQ(bytes.substr(44 + size, 4), "LIST");
    }
    for (std::size_t at = 44; at + 1 < std::min<std::size_t>(44 + size, bytes.size()); at += 2)
        wave.samples.push_back(static_cast<int16_t>(littleEndian(bytes, at, 2)));
    return wave;
}

double rmsLevel(const std::vector<int16_t>& samples)
{
    double sum = 0.0;
    for (int16_t s : samples)
        sum += double(s) * s;
    const double rms = std::sqrt(sum / samples.size()) / 32767.0 * kSoundFullScale;
    return 20.0 * std::log10(rms / 20e-6);
}

double rmsLevel(const std::vector<double>& pressure)
{
    double sum = 0.0;
    for (double p : pressure)
        sum += p * p;
    return 20.0 * std::log10(std::sqrt(sum / pressure.size()) / 20e-6);
}

void checkSound(const std::filesystem::path& path, const DemoResult& result)
{
    SCOPED_TRACE(path.filename().string());
    const Wave wave = readWave(path);
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sampleRate, 44100);
    EXPECT_EQ(wave.bitsPerSample, 16);
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_NEAR(wave.samples.size() / 44100.0, kSoundDuration, 1e-9);
    // Looping: the step from the last sample back to the first is no larger than any step inside.
    int largestStep = 0, peak = 0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        peak = std::max(peak, std::abs(int(wave.samples[i])));
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(wave.samples[i] - wave.samples[i - 1]));
    }
    EXPECT_LE(std::abs(wave.samples.front() - wave.samples.back()), largestStep);
    // Each revolution is the same samples, and the sound starts quietly: at a rising zero
    // crossing, the first sample within 1 % of full scale.
    const std::size_t revolution = static_cast<std::size_t>(std::lround(44100.0 * 60.0 / result.point.speed));
    for (std::size_t i = revolution; i < wave.samples.size(); ++i)
        ASSERT_EQ(wave.samples[i], wave.samples[i - revolution]) << "sample " << i;
    EXPECT_LE(std::abs(int(wave.samples.front())), 327);
    EXPECT_GE(wave.samples.front(), 0);
    EXPECT_LT(wave.samples.back(), 0);
    EXPECT_LT(peak, 32767) << "clipped";
    // One gain for all demos: the file's level is the pressure's own, and the file says so, with
    // the level its report states.
    EXPECT_NEAR(rmsLevel(wave.samples), rmsLevel(result.sound.pressure), 0.1);
    const std::string bytes = readBytes(path);
    const std::optional<WaveCalibration> stated = calibrationOf(std::as_bytes(std::span(bytes)));
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->fullScale, kSoundFullScale);
    EXPECT_FALSE(stated->level);
    ASSERT_TRUE(stated->levelA);
    EXPECT_EQ(fixedText(*stated->levelA, 1), fixedText(result.sound.levelA, 1));
}

TEST(DemoFolderTest, EveryFileHoldsTheComputedDemo)
{
    const TemporaryFolder folder("demogen");
    const DemoModel model;
    std::map<int, double> levels;
    for (int n = 1; n <= kDemoCount; ++n) {
        SCOPED_TRACE("demo " + std::to_string(n));
        const DemoResult result = model.compute(demoDefinition(n));
        writeDemoFiles(folder.path(), result, model.machine());
        checkMatrixText(folder.path() / matrixFileName(n), result);
        checkReport(folder.path() / reportFileName(n), result);
        checkSound(folder.path() / soundFileName(n), result);
        // Realistic levels for a motor of about half a kilowatt, heard at 1 m (the double yoke
        // a little below the others' range).
        EXPECT_GT(result.sound.levelA, n == 11 ? 50.0 : 55.0);
        EXPECT_LT(result.sound.levelA, 85.0);
        levels[n] = result.sound.levelA;
    }
    // Which speed is the loudest depends on where the harmonics meet the ovalising mode: the
    // speed series is told apart by its rhythm, not its level. The double yoke is quieter.
    EXPECT_LT(levels[11], levels[9]);

    writeReferenceTone(folder.path());
    const Wave tone = readWave(folder.path() / referenceToneFileName);
    EXPECT_EQ(tone.sampleRate, 44100);
    // A whole number of periods, so that the loop has no seam.
    const double periods = tone.samples.size() * 440.0 / 44100.0;
    EXPECT_EQ(periods, std::round(periods));
    int crossings = 0;
    for (std::size_t i = 1; i < tone.samples.size(); ++i)
        crossings += (tone.samples[i - 1] < 0) != (tone.samples[i] < 0);
    EXPECT_NEAR(crossings, 2 * periods, 1);
    EXPECT_NEAR(rmsLevel(tone.samples), kReferenceToneLevel, 0.05);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 3u * kDemoCount + 1) << "no temporary files left behind";
}

TEST(DemoFolderTest, EveryDataFileLoadsIntoTMatrixUnchanged)
{
    const TemporaryFolder folder("demogen");
    const DemoModel model;
    for (int n = 1; n <= kDemoCount; ++n) {
        SCOPED_TRACE("demo " + std::to_string(n));
        const DemoResult result = model.compute(demoDefinition(n));
        writeDemoFiles(folder.path(), result, model.machine());
        checkMatrixThroughTMatrix(folder.path() / matrixFileName(n), result);
    }
}

TEST(DemoFolderTest, SameBytesOnEveryRun)
{
    // Two independent models, as two runs of the program would build them.
    const DemoModel first, second;
    const DemoFileContents a = demoFileContents(first.compute(demoDefinition(7)), first.machine());
    const DemoFileContents b = demoFileContents(second.compute(demoDefinition(7)), second.machine());
    EXPECT_TRUE(a.matrix == b.matrix);
    EXPECT_TRUE(a.report == b.report);
    EXPECT_TRUE(a.sound == b.sound);
    EXPECT_EQ(referenceToneFile(), referenceToneFile());
}

TEST(DemoFolderTest, UnwritableFolderIsReportedWithTheFileName)
{
    const TemporaryFolder folder("demogen");
    const std::filesystem::path missing = folder.path() / "missing" / "demo1.mat";
    try {
        writeFileReplacing(missing, "1 1 1 1\r\n");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tessary::sim
