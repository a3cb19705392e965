// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's pictures of the Compare window (demo 7 against demo 8, matched in
// loudness, B heard) and of the spectrum window with demo 3's chopping band soloed, each beside
// the main window, from a generated demo folder; and prints what each aid lets a listener hear,
// measured on the folder's sound files.
//
//   listening_readme_pictures <demo folder> docs/screenshot-compare.png docs/screenshot-solo.png
#include "data/byte_source.h"
#include "demo/compare_session.h"
#include "demo/player_listening_sound.h"
#include "platform/sound/band_pass.h"
#include "platform/sound/sound_file.h"
#include "sim/demo_files.h"
#include "sim/spectrum_analysis.h"
#include "support/readme_picture.h"
#include "ui/compare.h"
#include "ui/lyd1.h"
#include "ui/spectrum.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Prints loudness and level figures for demo 3 and demo 8, then drives the real windows through
// their named controls and saves two pictures. The figures come from the wave files: loopOf reads
// one as a loop, and levelA sums the lines of its spectrum. The pictures come from a program
// running on a silent sound service, with beside joining two grabbed windows. main must change to
// the demo folder first, because loopOf is given bare file names.
std::shared_ptr<const tessary::LoopedSound> loopOf(const char* fileName)
{
    tessary::FileByteSource file(fileName);
    const auto image = file.isOpen() ? tessary::sound::readSoundFile(file) : std::nullopt;
    auto sound = image ? tessary::loopedSoundOf(image->view()) : nullptr;
    if (!sound) {
        std::fprintf(stderr, "cannot read %s\n", fileName);
        std::exit(1);
    }
    return sound;
}

// A-weighted level (dB re 20 uPa at 1 m) of a loop at a gain, over all of it or within a band.
double levelA(const std::vector<float>& samples, double rate, double gainDb, double from = 0.0, double to = 1e9)
{
    // The gain acts on amplitude, hence the division by 20: 20 dB multiplies each sample by 10.
    const double scale = tessary::sim::kSoundFullScale * std::pow(10.0, gainDb / 20.0);
    std::vector<double> pascal;
    for (float sample : samples)
        pascal.push_back(sample * scale);
    double meanSquare = 0.0;
    // Lines add as energies, so two at 60 dB(A) give about 63 dB(A). A line without a finite level
    // is left out, since one NaN would spoil the whole sum.
    for (const tessary::sim::SpectrumLine& line : tessary::sim::PressureSpectrum(pascal, 1.0 / rate).lines(from, to))
        if (std::isfinite(line.levelA))
            meanSquare += std::pow(10.0, line.levelA / 10.0);
    return 10.0 * std::log10(meanSquare);
}

// The third of an octave around a frequency, as a report's "near 8 kHz" names it.
tessary::FrequencyBand thirdOctaveAround(double centre)
{
    return {centre / std::pow(2.0, 1.0 / 6.0), centre * std::pow(2.0, 1.0 / 6.0)};
}

// Demo a against demo b, whole and in the ring's, demo 7's and demo 8's own bands, as heard with
// and without the loudness matched: the picture's demo 7 against demo 8, where unmatched the
// louder demo 7 leads even in demo 8's carrier band, and the window's first pair, demo 3 against
// demo 8.
void printComparison(int a, int b)
{
    const auto fileOf = [](int demo) { return "demo" + std::to_string(demo) + ".wav"; };
    const auto soundA = loopOf(fileOf(a).c_str()), soundB = loopOf(fileOf(b).c_str());
    const auto levelsA = tessary::loopBandLevels(*soundA), levelsB = tessary::loopBandLevels(*soundB);
    const double soneA = tessary::loudnessAt(levelsA, 0.0), soneB = tessary::loudnessAt(levelsB, 0.0);
    const double gainA = soneA > soneB ? tessary::gainToLoudness(levelsA, soneB) : 0.0;
    const double gainB = soneB > soneA ? tessary::gainToLoudness(levelsB, soneA) : 0.0;
    std::printf("Compare, demo %d against demo %d: %.2f against %.2f sone; matched, gains %.2f and %.2f dB\n", a, b,
                soneA, soneB, gainA, gainB);
    const tessary::FrequencyBand rattle = thirdOctaveAround(1100.0), ring = thirdOctaveAround(1800.0);
    for (double matched : {0.0, 1.0}) {
        const auto difference = [&](double from, double to) {
            return levelA(soundA->samples, soundA->sampleRate, matched * gainA, from, to)
                   - levelA(soundB->samples, soundB->sampleRate, matched * gainB, from, to);
        };
        std::printf("  %s: demo %d - demo %d overall %+.1f dB(A), ring %.0f-%.0f Hz %+.1f, rattle %.0f-%.0f Hz %+.1f, "
                    "carrier 2.4 to 2.6 kHz %+.1f dB(A)\n",
                    matched > 0.0 ? "matched  " : "unmatched", a, b, difference(0.0, 1e9), ring.lower, ring.upper,
                    difference(ring.lower, ring.upper), rattle.lower, rattle.upper,
                    difference(rattle.lower, rattle.upper), difference(2400.0, 2600.0));
    }
}

// A loop as the sound service's solo lets it be heard: played round twice through its band-pass,
// the second time, once the filter has settled, kept.
std::vector<float> soloedLoop(const tessary::LoopedSound& sound, const tessary::FrequencyBand& band)
{
    const std::size_t frames = sound.samples.size();
    std::vector<float> stereo(4 * frames);
    for (std::size_t i = 0; i < 2 * frames; ++i)
        stereo[2 * i] = stereo[2 * i + 1] = sound.samples[i % frames];
    tessary::sound::BandSolo solo;
    solo.set(tessary::sound::FrequencyBand{band.lower, band.upper}, std::uint32_t(std::lround(sound.sampleRate)));
    solo.process(stereo);
    std::vector<float> soloed(frames);
    for (std::size_t i = 0; i < frames; ++i)
        soloed[i] = stereo[2 * (frames + i)];
    return soloed;
}

// Demo 3's chopping near 8 kHz, against demo 7, whose louder ring covers it in the whole sound;
// and demo 8's carrier band against demo 3, next to the ring, which the filter's edge lets through.
void printSolo()
{
    const auto demo3 = loopOf("demo3.wav"), demo7 = loopOf("demo7.wav"), demo8 = loopOf("demo8.wav");
    const struct {
        tessary::FrequencyBand band;
        const char* name;
        std::shared_ptr<const tessary::LoopedSound> sound;
    } soloed[] = {{thirdOctaveAround(8000.0), "demo 3", demo3},
                  {thirdOctaveAround(8000.0), "demo 7", demo7},
                  {thirdOctaveAround(2500.0), "demo 8", demo8},
                  {thirdOctaveAround(2500.0), "demo 3", demo3}};
    for (const auto& [band, name, sound] : soloed)
        std::printf("Solo %.0f-%.0f Hz, %s: whole %.1f dB(A), the band within it %.1f dB(A), soloed %.1f dB(A)\n",
                    band.lower, band.upper, name, levelA(sound->samples, sound->sampleRate, 0.0),
                    levelA(sound->samples, sound->sampleRate, 0.0, band.lower, band.upper),
                    levelA(soloedLoop(*sound, band), sound->sampleRate, 0.0));
}

}  // namespace

int main(int argc, char** argv)
{
    tessary::testing::preferOffscreenPlatform();
    QApplication app(argc, argv);
    const auto pictures = tessary::testing::enterDemoFolder(
        argc, argv, 2, "listening_readme_pictures <demo folder> <compare.png> <solo.png>");
    if (!pictures)
        return 2;
    const QString& comparePicture = pictures->at(0);
    const QString& soloPicture = pictures->at(1);
    printComparison(7, 8);
    printComparison(3, 8);
    printSolo();

    tessary::testing::ShownProgram program;
    TFDEMOSOUND& window = program.window();

    window.findChild<QAction*>(QStringLiteral("Compare1"))->trigger();
    auto* compare = window.findChild<TFcompare*>();
    for (const auto& [name, demo] : {std::pair{"SourceA", 7}, std::pair{"SourceB", 8}}) {
        auto* source = compare->findChild<QComboBox*>(QLatin1StringView(name));
        source->setCurrentIndex(source->findData(demo));
        emit source->activated(source->currentIndex());
    }
    compare->findChild<QAbstractButton*>(QStringLiteral("SwitchButton"))->click();
    compare->findChild<QAbstractButton*>(QStringLiteral("MatchLoudness"))->click();
    compare->findChild<QAbstractButton*>(QStringLiteral("SwitchButton"))->click();
    compare->resize(compare->sizeHint().expandedTo(QSize(600, 0)));
    QCoreApplication::processEvents();
    if (!tessary::testing::savePicture(tessary::testing::beside(window, *compare), comparePicture))
        return 1;
    compare->close();

    window.findChild<QAction*>(QStringLiteral("Showspectrum1"))->trigger();
    auto* spectrum = window.findChild<TFspectrum*>();
    QEventLoop drawing;
    QObject::connect(spectrum, &TFspectrum::spectrumShown, &drawing, &QEventLoop::quit);
    window.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    drawing.exec();
    auto* listenFor = spectrum->findChild<QComboBox*>(QStringLiteral("ListenForBands"));
    for (int i = 0; i < listenFor->count(); ++i)
        if (listenFor->itemText(i) == QStringLiteral("near 8 kHz")) {
            listenFor->setCurrentIndex(i);
            emit listenFor->activated(i);
        }
    spectrum->findChild<QAbstractButton*>(QStringLiteral("Solo"))->click();
    spectrum->resize(1300, window.height());
    QCoreApplication::processEvents();
    if (!tessary::testing::savePicture(tessary::testing::beside(window, *spectrum), soloPicture))
        return 1;
    return 0;
}
