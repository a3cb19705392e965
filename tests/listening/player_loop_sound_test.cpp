// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The listening aids' sound over the player: each image it hands over starts where the sound had
// got to, so that through the service's renderer a switch continues the loop without a step, and
// the band-pass comes and goes at the same place.
#include "campbell/positioned_sound_service.h"
#include "demo/loop_band_pass.h"
#include "demo/player_loop_sound.h"
#include "demo/sound_player.h"
#include "platform/sound/sound_render.h"
#include "platform/sound/wav_decoder.h"
#include "sim/wave_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using tessary::LoopedSound;
using tessary::PlayerLoopSound;
using tessary::SoundPlayer;
using tessary::testing::PositionedSoundService;

namespace {

constexpr double kRate = 44100.0;

std::shared_ptr<const LoopedSound> tones(std::size_t frames, std::initializer_list<std::pair<double, double>> parts)
{
    auto sound = std::make_shared<LoopedSound>();
    sound->sampleRate = kRate;
    sound->samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        for (auto [frequency, amplitude] : parts)
            sound->samples[i] += float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kRate));
    return sound;
}

tessary::sound::DecodedSound decoded(const QByteArray& image)
{
    auto sound =
        tessary::sound::decodeWav({reinterpret_cast<const std::uint8_t*>(image.data()), std::size_t(image.size())});
    EXPECT_TRUE(sound.has_value());
    return sound.value_or(tessary::sound::DecodedSound{});
}

// The largest difference between two runs of samples, from their starts.
double largestDifference(const std::vector<float>& a, std::size_t aFrom, const std::vector<float>& b, std::size_t count)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        largest = std::max(largest, double(std::abs(a[(aFrom + i) % a.size()] - b[i])));
    return largest;
}

constexpr double kQuantum = 2.0 / 32767.0;  // a step of the 16-bit images, and the rounding of their scale

class PlayerLoopSoundTest : public ::testing::Test {
protected:
    std::vector<float> lastImage() { return decoded(service.requests.back().image).samples; }
    bool lastLoops() const { return (service.requests.back().flags & tessary::sound::SND_LOOP) != 0; }

    PositionedSoundService service;
    SoundPlayer player{service};
    PlayerLoopSound listening{player};
    // Loops of different lengths, as demos at different speeds have.
    std::shared_ptr<const LoopedSound> a = tones(44100, {{200.0, 0.4}, {1600.0, 0.2}});
    std::shared_ptr<const LoopedSound> b = tones(35280, {{250.0, 0.3}, {2500.0, 0.2}});
};

TEST_F(PlayerLoopSoundTest, ASwitchStartsTheNewLoopAtTheTimeTheOldOneHadReachedWrappedToItsLength)
{
    listening.switchTo(a, 1.0);
    EXPECT_LT(largestDifference(a->samples, 0, lastImage(), 44100), kQuantum) << "nothing played: from the start";

    struct Step {
        const char* name;
        double heardSeconds;  // into the image that plays, as the service says
        std::shared_ptr<const LoopedSound> next;
        std::size_t expectedFrame;  // of the next sound
    };
    const Step steps[] = {
        {"A to B a quarter second in", 0.25, b, 11025},
        {"B to A a tenth later", 0.1, a, 15435},
        {"A to B past B's length", 0.55, b, (15435 + 24255) % 35280},
    };
    for (const Step& step : steps) {
        service.position = step.heardSeconds;
        listening.switchTo(step.next, 1.0);
        const std::vector<float> image = lastImage();
        ASSERT_EQ(image.size(), step.next->samples.size()) << step.name;
        EXPECT_LT(largestDifference(step.next->samples, step.expectedFrame, image, image.size()), kQuantum)
            << step.name;
        EXPECT_TRUE(lastLoops()) << step.name;
    }
}

// Through the renderer the service plays with: a switch from A to A at the place reached
// continues A sample for sample, and a switch to another sound makes no larger a step than the
// sounds' own.
TEST_F(PlayerLoopSoundTest, ThroughTheRendererASwitchContinuesTheLoopWithoutAStep)
{
    using tessary::sound::SoundRenderer;
    constexpr std::size_t kBefore = 1000, kAfter = 2000;
    const auto prepared = [](const QByteArray& image) {
        return tessary::sound::prepareSound(decoded(image), std::uint32_t(kRate), true);
    };
    const auto mono = [](const std::vector<float>& stereo) {
        std::vector<float> left;
        for (std::size_t i = 0; i < stereo.size(); i += 2)
            left.push_back(stereo[i]);
        return left;
    };
    const auto largestStep = [](const std::vector<float>& samples) {
        double largest = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            largest = std::max(largest, double(std::abs(samples[i] - samples[i - 1])));
        return largest;
    };

    struct Case {
        const char* name;
        std::shared_ptr<const LoopedSound> next;
    };
    for (const Case& c : {Case{"A to A", a}, Case{"A to B", b}}) {
        listening.switchTo(a, 1.0);
        const tessary::sound::PreparedSound first = prepared(service.requests.back().image);
        SoundRenderer renderer;
        renderer.start(&first, true, std::uint32_t(kRate));
        std::vector<float> out(2 * (kBefore + kAfter));
        renderer.render(std::span(out).first(2 * kBefore));
        service.position = renderer.playedSeconds();
        listening.switchTo(c.next, 1.0);
        const tessary::sound::PreparedSound second = prepared(service.requests.back().image);
        renderer.start(&second, true, std::uint32_t(kRate));
        renderer.render(std::span(out).subspan(2 * kBefore));
        const std::vector<float> heard = mono(out);

        if (c.next == a) {
            EXPECT_LT(largestDifference(a->samples, 0, heard, heard.size()), 2 * kQuantum) << c.name;
        }
        const double own = std::max(largestStep(a->samples), largestStep(c.next->samples));
        // The fade itself adds at most the sounds' difference over its length.
        EXPECT_LE(largestStep(heard), own * 1.1) << c.name;
    }
}

TEST_F(PlayerLoopSoundTest, TheBandComesAndGoesAtThePlaceReached)
{
    const tessary::FrequencyBand band{2240.0, 2800.0};
    listening.switchTo(b, 1.0);
    service.position = 0.5;
    ASSERT_TRUE(listening.setBand(band));
    const std::vector<float> filtered = tessary::bandPassLoop(b->samples, kRate, band);
    EXPECT_LT(largestDifference(filtered, 22050, lastImage(), b->samples.size()), kQuantum);
    EXPECT_EQ(listening.band(), band);

    service.position = 0.2;  // into the band-passed image, which started half a second in
    ASSERT_TRUE(listening.setBand(std::nullopt));
    EXPECT_LT(largestDifference(b->samples, 22050 + 8820, lastImage(), b->samples.size()), kQuantum);
}

TEST_F(PlayerLoopSoundTest, TheBandGoesOverToWhatACommandPlaysAndASoundPlayedOnceStaysOnce)
{
    const tessary::FrequencyBand band{450.0, 600.0};
    // Nothing plays: the band waits for a sound.
    EXPECT_FALSE(listening.setBand(band));
    EXPECT_TRUE(service.requests.isEmpty());

    const std::string image = tessary::sim::waveFileBytes(std::vector<std::int16_t>(8820, 1000));
    player.PlaySoundImage(std::as_bytes(std::span(image)));
    listening.followNewSound();
    ASSERT_EQ(service.requests.size(), 2);
    EXPECT_TRUE(lastLoops());
    const std::vector<float> constant = lastImage();
    EXPECT_LT(*std::max_element(constant.begin(), constant.end()), kQuantum) << "a constant has no band";

    // A run-up plays once: band-passed, it goes on from where it is and ends at its end.
    const std::shared_ptr<const LoopedSound> runUp = tones(44100, {{500.0, 0.3}, {3000.0, 0.3}});
    std::vector<std::int16_t> pcm;
    for (float sample : runUp->samples)
        pcm.push_back(std::int16_t(std::lround(sample * 32767.0f)));
    const std::string once = tessary::sim::waveFileBytes(pcm);
    ASSERT_TRUE(player.PlaySoundImageOnce(std::as_bytes(std::span(once))));
    service.position = 0.75;
    ASSERT_TRUE(listening.setBand(band));
    EXPECT_FALSE(lastLoops());
    const std::vector<float> filtered = tessary::bandPassLoop(runUp->samples, kRate, band);
    ASSERT_EQ(lastImage().size(), 11025u);
    EXPECT_LT(largestDifference(filtered, 33075, lastImage(), 11025), 2 * kQuantum);
}

}  // namespace
