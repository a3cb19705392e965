// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessary::sound {
namespace {

using namespace fixtures;
using ::testing::ElementsAreArray;

// Checks the WAV decoder against images built in memory. One table pairs images with the channels,
// rate and interleaved float samples they must decode to; a second holds images that must give no
// sound at all. Both run through decodeExact() as parameterised tests, with the name of a table
// row becoming part of the test's name. GSM has a test of its own that compares chosen samples,
// and the last test calls withinSoundLimits() with the start of a file and a file size, without
// decoding anything.
std::vector<float> scaled(std::initializer_list<double> values, double fullScale)
{
    std::vector<float> out;
    // The division is done in double, which holds 32-bit values such as 1073741824 exactly. The
    // full scales in use are powers of two, so 16384 / 32768 gives exactly 0.5 and the results can
    // be compared without a tolerance.
    for (double value : values)
        out.push_back(static_cast<float>(value / fullScale));
    return out;
}

// Copies each float's bit pattern into an integer, so that NaN and infinity reach the image
// unchanged, and lets putU32() write it low byte first whatever the host's byte order.
Bytes floatSamples(std::initializer_list<float> samples)
{
    Bytes bytes;
    for (float sample : samples) {
        std::uint32_t word;
        std::memcpy(&word, &sample, 4);
        putU32(bytes, word);
    }
    return bytes;
}

// Writes the low 32 bits before the high ones, as a little-endian file needs: 0.25 is
// 0x3FD0000000000000 and becomes six zero bytes, then 0xD0, 0x3F.
Bytes doubleSamples(std::initializer_list<double> samples)
{
    Bytes bytes;
    for (double sample : samples) {
        std::uint64_t word;
        std::memcpy(&word, &sample, 8);
        putU32(bytes, static_cast<std::uint32_t>(word));
        putU32(bytes, static_cast<std::uint32_t>(word >> 32));
    }
    return bytes;
}

// One image and what it must decode to. The expected samples are interleaved, so a stereo row
// lists two values per frame; an empty list still asks for a sound, one with no frames.
struct EncodingCase {
    const char* name;
    Bytes image;
    int channels;
    std::uint32_t rate;
    std::vector<float> expected;
};

// IMA ADPCM: block header (first sample, step index) per channel, then 4-byte groups per channel,
// low nibble first. MS ADPCM: predictor, delta, newer and older sample per channel, then nibbles,
// high nibble first, channels alternating. Expected values come from an independent decoder.
std::vector<EncodingCase> encodingCases()
{
    const Bytes imaMonoBlock = concat({int16Samples({100}), {10, 0}, {0x73, 0x1F, 0x88, 0x4C}});
    const std::vector<double> imaMono = {100, 115, 146, 78, 108, 99, 91, 24, 106};
    const Bytes imaStereoBlock = concat({int16Samples({-200}),
                                         {20, 0},
                                         int16Samples({300}),
                                         {0, 0},
                                         {0x12, 0x34, 0x56, 0x77},
                                         {0xF0, 0x0F, 0x99, 0xAB}});
    const Bytes msMonoBlock = concat({{1}, int16Samples({20, 50, 40}), {0x17, 0xF8, 0x3C}});
    // Stereo blocks hold at least 14 frames for libsndfile; the fact count keeps the first four.
    const Bytes msStereoBlock =
        concat({{0, 6}, int16Samples({16, 300, -100, 1000, -90, 2000}), {0x7A, 0x19}, Bytes(10, 0)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    return {
        {"Pcm8IsUnsignedAround128", riff({chunk("fmt ", formatBody(1, 1, 8000, 1, 8)), chunk("data", {0x00, 0x80, 0xFF, 0x40})}),
         1, 8000, scaled({-128, 0, 127, -64}, 128)},
        {"Pcm16StereoStaysInterleaved", pcm16Wav(int16Samples({-32768, 32767, 0, 16384}), 2, 22050), 2, 22050,
         scaled({-32768, 32767, 0, 16384}, 32768)},
        {"Pcm24", riff({chunk("fmt ", formatBody(1, 1, 48000, 3, 24)), chunk("data", {0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x40})}),
         1, 48000, scaled({-8388608, 1, 4194304}, 8388608)},
        {"Pcm32", riff({chunk("fmt ", formatBody(1, 1, 96000, 4, 32)), chunk("data", concat({int16Samples({0, -32768, 0, 1, 0, 0x4000})}))}),
         1, 96000, scaled({-2147483648.0, 65536, 1073741824}, 2147483648.0)},
        {"Pcm24InExtensible32BitContainer",
         riff({chunk("fmt ", formatBody(0xFFFE, 1, 44100, 4, 32, extensible(24, 1))), chunk("data", {0x00, 0x00, 0x00, 0xC0})}),
         1, 44100, {-0.5f}},
        {"Float32", riff({chunk("fmt ", formatBody(3, 1, 44100, 4, 32)), chunk("data", floatSamples({0.25f, -1.0f, 0.75f}))}),
         1, 44100, {0.25f, -1.0f, 0.75f}},
        {"Float32NonFiniteBecomesSilence",
         riff({chunk("fmt ", formatBody(3, 1, 44100, 4, 32)), chunk("data", floatSamples({nan, inf, -inf, 0.5f}))}), 1, 44100,
         {0.0f, 0.0f, 0.0f, 0.5f}},
        {"Float32InExtensible",
         riff({chunk("fmt ", formatBody(0xFFFE, 2, 44100, 8, 32, extensible(32, 3))), chunk("data", floatSamples({0.5f, -0.5f}))}),
         2, 44100, {0.5f, -0.5f}},
        {"Float64", riff({chunk("fmt ", formatBody(3, 1, 44100, 8, 64)), chunk("data", doubleSamples({0.25, -1.0, nan}))}), 1,
         44100, {0.25f, -1.0f, 0.0f}},
        {"Float64InExtensible",
         riff({chunk("fmt ", formatBody(0xFFFE, 2, 48000, 16, 64, extensible(64, 3))), chunk("data", doubleSamples({0.5, -inf}))}),
         2, 48000, {0.5f, 0.0f}},
        {"ALaw", riff({chunk("fmt ", formatBody(6, 1, 8000, 1, 8)), chunk("data", {0xD5, 0x55, 0xAA, 0x2A, 0x80})}), 1, 8000,
         scaled({8, -8, 32256, -32256, 5504}, 32768)},
        {"MuLaw", riff({chunk("fmt ", formatBody(7, 1, 8000, 1, 8)), chunk("data", {0x00, 0x80, 0x7F, 0x01})}), 1, 8000,
         scaled({-32124, 32124, 0, -31100}, 32768)},
        {"MuLawInExtensible", riff({chunk("fmt ", formatBody(0xFFFE, 1, 8000, 1, 8, extensible(8, 7))), chunk("data", {0x80})}), 1,
         8000, scaled({32124}, 32768)},
        {"ImaAdpcmMono", riff({chunk("fmt ", formatBody(0x11, 1, 22050, 8, 4, int16Samples({9}))), chunk("data", imaMonoBlock)}), 1,
         22050, scaled({100, 115, 146, 78, 108, 99, 91, 24, 106}, 32768)},
        {"ImaAdpcmStereoGroupsPerChannel",
         riff({chunk("fmt ", formatBody(0x11, 2, 22050, 16, 4, int16Samples({9}))), chunk("data", imaStereoBlock)}), 2, 22050,
         scaled({-200, 300, -169, 300, -153, 289, -107, 259, -64, 263, 8, 253, 118, 243, 338, 222, 811, 209}, 32768)},
        {"ImaAdpcmFactTrimsLastBlock",
         riff({chunk("fmt ", formatBody(0x11, 1, 22050, 8, 4, int16Samples({9}))), chunk("fact", {12, 0, 0, 0}),
               chunk("data", concat({imaMonoBlock, imaMonoBlock}))}),
         1, 22050, scaled({100, 115, 146, 78, 108, 99, 91, 24, 106, 100, 115, 146}, 32768)},
        {"ImaAdpcmShortLastBlock",
         riff({chunk("fmt ", formatBody(0x11, 1, 22050, 8, 4, int16Samples({9}))),
               chunk("data", concat({imaMonoBlock, int16Samples({-7}), {0, 0}}))}),
         1, 22050, scaled({100, 115, 146, 78, 108, 99, 91, 24, 106, -7}, 32768)},
        {"MsAdpcmMono", riff({chunk("fmt ", formatBody(2, 1, 22050, 10, 4, msAdpcmExtension(8))), chunk("data", msMonoBlock)}), 1,
         22050, scaled({40, 50, 80, 229, 338, 167, 311, 79}, 32768)},
        {"MsAdpcmStereoAlternatesNibbles",
         riff({chunk("fmt ", formatBody(2, 2, 22050, 26, 4, msAdpcmExtension(14))), chunk("fact", {4, 0, 0, 0}),
               chunk("data", msStereoBlock)}),
         2, 22050,
         scaled({-90, 2000, -100, 1000, 12, -2082, 50, -8295}, 32768)},
        {"OtherChunksWithOddPaddingAreSkipped",
         riff({chunk("LIST", {1, 2, 3}), chunk("fmt ", formatBody(1, 1, 44100, 2, 16)), chunk("junk", {9}),
               chunk("data", int16Samples({1000}))}),
         1, 44100, scaled({1000}, 32768)},
        {"EmptyDataIsASoundWithoutFrames", pcm16Wav({}), 1, 44100, {}},
        // A cut copy of a file: its data chunk claims more than the image holds. It plays as far
        // as its whole frames (or ADPCM blocks) go.
        {"DataCutShortPlaysItsWholeFrames",
         riff({chunk("fmt ", formatBody(1, 2, 44100, 4, 16)), chunk("data", int16Samples({100, -100, 200, -200, 300}), 4000)}), 2,
         44100, scaled({100, -100, 200, -200}, 32768)},
        {"DataSizeAtMaximum", riff({chunk("fmt ", formatBody(1, 1, 44100, 2, 16)), chunk("data", int16Samples({1, 2, 3}), 0xFFFFFFFF)}),
         1, 44100, scaled({1, 2, 3}, 32768)},
        {"ImaAdpcmCutInItsSecondBlock",
         riff({chunk("fmt ", formatBody(0x11, 1, 22050, 8, 4, int16Samples({9}))),
               chunk("data", concat({imaMonoBlock, int16Samples({-7}), {0, 0}}), 16)}),
         1, 22050, scaled({100, 115, 146, 78, 108, 99, 91, 24, 106, -7}, 32768)},
        // Odd-sized chunks are padded to an even length; a file that ends without the last pad
        // byte is whole all the same.
        {"FinalPadByteMissing",
         [] {
             Bytes b = riff({chunk("fmt ", formatBody(1, 1, 8000, 1, 8)), chunk("data", {0x80, 0xC0, 0x40})});
             b.pop_back();
             return b;
         }(),
         1, 8000, {0.0f, 0.5f, -0.5f}},
        {"FinalPadByteMissingAfterData",
         [] {
             Bytes b = riff({chunk("fmt ", formatBody(1, 1, 8000, 1, 8)), chunk("data", {0x80, 0xC0}), chunk("LIST", {1, 2, 3})});
             b.pop_back();
             return b;
         }(),
         1, 8000, {0.0f, 0.5f}},
    };
}

void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodesEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DecodesEncoding, ToTheExpectedSamples)
{
    const EncodingCase& c = GetParam();
    const auto sound = decodeExact(c.image);
    // Stops the test here when nothing was decoded, as the lines below dereference the optional.
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->sampleRate, c.rate);
    // Compares the length as well as each value, and exactly, so a lost or extra frame fails too.
    EXPECT_THAT(sound->samples, ElementsAreArray(c.expected));
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(WavDecoder, DecodesEncoding, ::testing::ValuesIn(encodingCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// GSM 6.10: one 65-byte block (two 160-sample frames) of a 500 Hz sine at half scale, 8 kHz,
// encoded by an independent tool. The samples checked are that tool's own decoding of the block.
TEST(WavDecoder, DecodesGsm610)
{
    const Bytes block = {0x09, 0xBE, 0xE3, 0x1E, 0x87, 0x22, 0xD7, 0x16, 0xC2, 0x37, 0x59, 0x1B, 0xA3,
                         0xE6, 0x58, 0xE2, 0x9F, 0x88, 0x1D, 0xC5, 0x26, 0xF1, 0x4D, 0xC4, 0xEE, 0x04,
                         0x47, 0xE7, 0x1E, 0xE4, 0x72, 0x9B, 0x94, 0xDC, 0x1D, 0xAE, 0x51, 0xDF, 0x2A,
                         0x7A, 0x22, 0x7C, 0x93, 0xD9, 0xEF, 0x22, 0x12, 0xDE, 0x82, 0xFC, 0x21, 0xEF,
                         0x20, 0xFA, 0x26, 0xBC, 0x83, 0xF9, 0x70, 0x17, 0xC0, 0x5B, 0x90, 0xBF, 0xC0};
    const auto sound = decodeExact(riff({chunk("fmt ", formatBody(0x31, 1, 8000, 65, 0, int16Samples({320}))),
                                         chunk("fact", {0x40, 0x01, 0, 0}), chunk("data", block)}));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 8000u);
    ASSERT_EQ(sound->frames(), 320u);
    const std::pair<std::size_t, int> reference[] = {{0, 0},      {40, 2960},    {100, 12264},  {160, -4472},
                                                     {200, 2392}, {250, -12912}, {300, -17320}, {319, -5152}};
    for (const auto& [index, value] : reference)
        EXPECT_FLOAT_EQ(sound->samples[index], static_cast<float>(value) / 32768.0f) << "sample " << index;
}

// An image that must be refused; the name tells what is wrong with it.
struct MalformedCase {
    const char* name;
    Bytes image;
};

std::vector<MalformedCase> malformedCases()
{
    const Bytes pcmFormat = formatBody(1, 1, 44100, 2, 16);
    const Bytes someData = int16Samples({1, 2, 3});
    auto withFormat = [&](const Bytes& format) { return riff({chunk("fmt ", format), chunk("data", someData)}); };
    auto ima = [](unsigned blockAlign, const Bytes& block) {
        return riff(
            {chunk("fmt ", formatBody(0x11, 1, 22050, blockAlign, 4, int16Samples({9}))), chunk("data", block)});
    };
    auto ms = [](const Bytes& extension, const Bytes& block) {
        return riff({chunk("fmt ", formatBody(2, 1, 22050, 10, 4, extension)), chunk("data", block)});
    };
    const Bytes msBlock = concat({{1}, int16Samples({20, 50, 40}), {0x17, 0xF8, 0x3C}});
    Bytes tooLong = riff({chunk("fmt ", formatBody(1, 1, 1000, 1, 8)), chunk("data", Bytes(600 * 1000 + 1, 0x80))});
    Bytes riffOnly = {'R', 'I', 'F', 'F'};

    return {
        {"Empty", {}},
        {"RiffHeaderOnly", riffOnly},
        {"NotWave",
         [&] {
             Bytes b = pcm16Wav(someData);
             b[8] = 'A';
             return b;
         }()},
        {"NoFormatChunk", riff({chunk("data", someData)})},
        {"NoDataChunk", riff({chunk("fmt ", pcmFormat)})},
        {"FormatRunsPastTheEnd", riff({chunk("fmt ", pcmFormat, 200)})},
        {"HugeChunkBeforeFormat",
         riff({chunk("junk", {0, 0}, 0xFFFFFFF0), chunk("fmt ", pcmFormat), chunk("data", someData)})},
        {"FormatTooShort", withFormat(Bytes(pcmFormat.begin(), pcmFormat.begin() + 14))},
        {"NoChannels", withFormat(formatBody(1, 0, 44100, 2, 16))},
        {"ThreeChannels", withFormat(formatBody(1, 3, 44100, 6, 16))},
        {"RateTooLow", withFormat(formatBody(1, 1, 999, 2, 16))},
        {"RateAbsurd", withFormat(formatBody(1, 1, 0xFFFFFFFF, 2, 16))},
        {"NoBitsPerSample", withFormat(formatBody(1, 1, 44100, 2, 0))},
        {"FortyBitPcm", withFormat(formatBody(1, 1, 44100, 5, 40))},
        {"BlockAlignContradictsPcm", withFormat(formatBody(1, 1, 44100, 4, 16))},
        {"ZeroBlockAlign", withFormat(formatBody(1, 1, 44100, 0, 16))},
        {"Float48Bit", withFormat(formatBody(3, 1, 44100, 6, 48))},
        // The format must come first: a reader cannot know what data means before it.
        {"DataBeforeFormat", riff({chunk("data", someData), chunk("fmt ", pcmFormat)})},
        {"Mp3", withFormat(formatBody(0x55, 1, 44100, 1, 0))},
        {"ExtensibleWithForeignGuid", withFormat(formatBody(0xFFFE, 1, 44100, 2, 16, extensible(16, 1, false)))},
        {"ExtensibleWithoutExtension", withFormat(formatBody(0xFFFE, 1, 44100, 2, 16, Bytes{}))},
        {"GsmStereo", withFormat(formatBody(0x31, 2, 8000, 65, 0, int16Samples({320})))},
        {"ExtensibleAdpcm", withFormat(formatBody(0xFFFE, 1, 22050, 8, 4, extensible(4, 0x11)))},
        {"ImaStepIndexBeyondTable", ima(8, concat({int16Samples({0}), {89, 0}, {0, 0, 0, 0}}))},
        {"ImaBlockAlignNotInGroups", ima(7, concat({int16Samples({0}), {0, 0}, {0, 0, 0}}))},
        {"ImaThreeBitSamples",
         riff({chunk("fmt ", formatBody(0x11, 1, 22050, 8, 3, int16Samples({9}))), chunk("data", Bytes(8, 0))})},
        {"MsPredictorBeyondCoefficients",
         ms(msAdpcmExtension(8), concat({{7}, int16Samples({20, 50, 40}), {0, 0, 0}}))},
        {"MsWithoutCoefficients", ms(msAdpcmExtension(8, 0, 0), msBlock)},
        {"MsCoefficientsPastTheExtension", ms(msAdpcmExtension(8, 7, 200), msBlock)},
        {"LongerThanTenMinutes", tooLong},
    };
}

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusesMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(RefusesMalformed, Image)
{
    // Refusal is an empty optional. As decodeExact() hands over a block of the image's exact size,
    // a read past the end also shows up here under AddressSanitizer.
    EXPECT_FALSE(decodeExact(GetParam().image));
}

INSTANTIATE_TEST_SUITE_P(WavDecoder, RefusesMalformed, ::testing::ValuesIn(malformedCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The check made on a file's start and size before the file is read whole.
TEST(WavDecoder, LimitsAreCheckedFromTheStartOfAFile)
{
    const Bytes mono8k = formatBody(1, 1, 8000, 1, 8);
    const std::uint64_t tenMinutes = 600 * 8000;
    const auto head = [&](std::uint32_t declared) {
        return riff({chunk("fmt ", mono8k), chunk("data", {}, declared)});
    };
    struct Case {
        const char* name;
        Bytes head;
        std::uint64_t fileSize;
        bool within;
    };
    const Case cases[] = {
        {"ten minutes", head(tenMinutes), 44 + tenMinutes, true},
        {"a frame more", head(tenMinutes + 1), 44 + tenMinutes + 1, false},
        {"claims more than the file holds", head(0xFFFFFFFF), 44 + 1000, true},
        {"file too large, start unknown", {}, kMaxSoundFileBytes + 1, false},
        {"start shows no format yet", Bytes{'R', 'I', 'F', 'F'}, 100, true},
        {"three channels", riff({chunk("fmt ", formatBody(1, 3, 8000, 3, 8)), chunk("data", {})}), 100, false},
        {"rate beyond", riff({chunk("fmt ", formatBody(1, 1, 800000, 1, 8)), chunk("data", {})}), 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withinSoundLimits(c.head, c.fileSize), c.within);
    }
}

}  // namespace
}  // namespace tessary::sound
