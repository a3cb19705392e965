// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A demo folder for the listening aids' windows: every demo's data set holds a 1 kHz sine of
// 1 Pa, its report names a band to listen for, and its sound is two tones, one in that band
// (1 kHz) and one far above it (5 kHz), over a loop whose length differs from demo to demo.
#pragma once

#include "e2e/recording_sound_service.h"
#include "platform/sound/wav_decoder.h"
#include "sim/wave_file.h"
#include "support/find_control.h"
#include "support/program_in_folder.h"
#include "ui/spectrum.h"

#include <QAction>
#include <QByteArray>
#include <QString>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace tessary::testing {

inline constexpr double kLowTone = 1000.0;
inline constexpr double kHighTone = 5000.0;

// Demo n's loop: (n + 10) tenths of a second at 44.1 kHz, so that loops differ in length; the
// low tone at 0.05 n full scale, the high one at 0.2.
inline std::vector<float> demoLoop(int n)
{
    std::vector<float> samples(std::size_t(4410 * (n + 10)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / 44100.0;
        samples[i] = float(0.05 * n * std::sin(2.0 * std::numbers::pi * kLowTone * t)
                           + 0.2 * std::sin(2.0 * std::numbers::pi * kHighTone * t));
    }
    return samples;
}

// The amplitude of one tone in a loop, by correlating with it.
inline double toneAmplitude(const std::vector<float>& samples, double frequency)
{
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * double(i) / 44100.0;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    return 2.0 * std::hypot(re, im) / double(samples.size());
}

// The samples of a WAV image the service was handed.
inline std::vector<float> samplesOf(const QByteArray& image)
{
    const auto sound =
        sound::decodeWav({reinterpret_cast<const std::uint8_t*>(image.data()), std::size_t(image.size())});
    return sound ? sound->samples : std::vector<float>{};
}

inline QByteArray waveOf(const std::vector<float>& samples)
{
    std::vector<std::int16_t> pcm;
    for (float sample : samples)
        pcm.push_back(std::int16_t(std::lround(sample * 32767.0f)));
    const std::string bytes = sim::waveFileBytes(pcm);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

inline QByteArray sineDataSet()
{
    QByteArray mat = "1 8192 1 4\r\n";
    for (int c = 0; c < 8192; ++c) {
        const double pressure = std::sqrt(2.0) * std::sin(2.0 * std::numbers::pi * 20 * c / 8192.0);
        mat += QByteArray::number(c * 0.02 / 8192, 'g', 17) + " " + QByteArray::number(pressure, 'g', 17) + " 0 0\r\n";
    }
    return mat;
}

inline void writeListeningFolder(ProgramInFolder& program)
{
    const QByteArray dataSet = sineDataSet();
    for (int n = 1; n <= 11; ++n) {
        program.write(QStringLiteral("demo%1.mat").arg(n), dataSet);
        program.write(QStringLiteral("demo%1w.dat").arg(n),
                      QStringLiteral("Demo %1: two tones\r\nListen for: the tone near 1 kHz; 10 dB under the hiss "
                                     "at 4 to 6 kHz\r\nSPL(A) at 1 m      :%2.0 dB(A)\r\n")
                          .arg(n)
                          .arg(70 + n)
                          .toLatin1());
        program.write(QStringLiteral("demo%1.wav").arg(n), waveOf(demoLoop(n)));
    }
    program.write(QStringLiteral("tv440.wav"), waveOf(demoLoop(4)));
}

// A sound service that records the requests it gets, as RecordingSoundService does, with what the
// listening aids ask of it besides: each play's options, the gain, the band solo. It says the
// sound has got as far as the test sets.
class ListeningSoundService final : public sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t> image, sound::Repeat repeat) override
    {
        return play(image, {.repeat = repeat});
    }
    bool play(std::span<const std::uint8_t> image, const sound::PlayOptions& options) override
    {
        options_.push_back(options);
        gain = options.gain;
        return recorder.playImage(image, options.repeat);
    }
    bool playFile(const std::string& fileName, sound::Repeat repeat) override
    {
        options_.push_back({.repeat = repeat});
        gain = 1.0f;
        return recorder.playFile(fileName, repeat);
    }
    void stop() override
    {
        options_.push_back({});
        recorder.stop();
    }
    void setGain(float value) override { gain = value; }
    void setBandSolo(std::optional<sound::FrequencyBand> value) override { band = value; }
    double playedSeconds() const override { return position; }

    // The options of the last request.
    const sound::PlayOptions& lastOptions() const { return options_.back(); }

    RecordingSoundService recorder;
    QList<SoundRequest>& requests = recorder.requests;
    double position = -1.0;
    float gain = 1.0f;  // of the sound that plays
    std::optional<sound::FrequencyBand> band;

private:
    std::vector<sound::PlayOptions> options_;
};

// The program started in such a folder, on a service that records what the aids ask of it, with
// the spectrum window open.
class ListeningProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.entered());
        writeListeningFolder(program_);
        program_.start(service_);
        program_.window().show();
        control<QAction>(program_.window(), "Showspectrum1")->trigger();
        spectrum_ = program_.window().findChild<TFspectrum*>();
        ASSERT_NE(spectrum_, nullptr);
    }
    std::vector<float> lastImage() const { return samplesOf(service_.requests.back().image); }

    ListeningSoundService service_;
    ProgramInFolder program_;
    TFspectrum* spectrum_ = nullptr;
};

}  // namespace tessary::testing
