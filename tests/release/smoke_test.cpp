// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program as a user meets it: started by its launcher on an X display, it comes
// up; a click on "Demo 1 (n=3000 [rpm])" brings the demo's report, level and traces without an
// error box, and the demo's sound plays in a loop (caught by SDL's disk audio driver). Its spectrum
// window then marks the stator mode under the strongest line, and its picture saved as an SVG
// drawing looks, rendered by librsvg, as the PNG picture does.
#include "audio_loop.h"
#include "installed_tree.h"
#include "screen_look.h"
#include "support/librsvg_picture.h"
#include "virtual_screen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace tessary::release;

namespace {

constexpr QSize kScreen{1024, 768};
// What the sound service asks of the audio device: 32-bit float stereo at 44.1 kHz. SDL's disk
// driver takes any format as it is asked for and writes the samples raw.
constexpr int kDeviceChannels = 2;
constexpr int kDeviceRate = 44100;
constexpr std::size_t kBlockFrames = kDeviceRate / 10;

// Polls `done` until it holds or `ms` have passed; false then.
bool waitFor(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The program with its launcher, ended with the test.
class RunningProgram {
public:
    RunningProgram(const QString& launcher, const QProcessEnvironment& env)
    {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(launcher, {});
        process_.waitForStarted();
    }
    ~RunningProgram()
    {
        process_.kill();
        process_.waitForFinished();
    }
    bool isRunning() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

std::string describe(const DemoLook& look)
{
    return "red " + std::to_string(look.redTrace) + ", green " + std::to_string(look.greenTrace) + ", blue "
           + std::to_string(look.blueTrace) + ", report ink " + std::to_string(look.reportInk) + ", level ink "
           + std::to_string(look.levelInk);
}

// Each trace adds a polyline across the chart; the report adds its lines of text, the level its
// figures. Legend, title and foot are there before the click as after it.
bool showsTheDemo(const DemoLook& before, const DemoLook& after)
{
    return after.redTrace - before.redTrace >= 300 && after.greenTrace - before.greenTrace >= 300
           && after.blueTrace - before.blueTrace >= 300 && after.reportInk - before.reportInk >= 200
           && after.levelInk - before.levelInk >= 20;
}

// "Save picture..." from the chart's context menu, its first entry, into `path` through the file
// dialog, typed as a user types it. True once the file is there.
bool savePicture(const VirtualScreen& screen, QPoint inChart, const QString& path)
{
    const QImage before = screen.grab();
    // The menu opens at the pointer, its first entry just below and to the right of it.
    const QPoint firstEntry = inChart + QPoint(40, 12);
    if (!screen.click(inChart, 3)
        || !waitFor([&] { return screen.grab().pixel(firstEntry) != before.pixel(firstEntry); }, 10'000))
        return false;
    QList<ScreenWindow> dialogs;
    if (!screen.click(firstEntry)
        || !waitFor([&] { return !(dialogs = screen.visibleWindowsTitled(QStringLiteral("Save picture"))).isEmpty(); },
                    10'000))
        return false;
    return screen.focus(dialogs.first()) && screen.pressKeys({QStringLiteral("ctrl+a")}) && screen.typeText(path)
           && screen.pressKeys({QStringLiteral("Return")}) && waitFor([&] { return QFile::exists(path); }, 20'000);
}

std::vector<float> capturedSound(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray raw = file.readAll();
    return monoFromFloatFrames(std::as_bytes(std::span(raw.constData(), static_cast<std::size_t>(raw.size()))),
                               kDeviceChannels);
}

}  // namespace

TEST(Smoke, DemoOneShowsItsReportAndTracesAndLoopsItsSound)
{
    if (!VirtualScreen::toolsAvailable())
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb, xdotool, imagemagick)";
    if (!demosAreGenerated())
        GTEST_SKIP() << "this build has no demo data generator: nothing to show";
    const InstalledTree tree = installedTree();
    const std::optional<PcmSound> demoSound =
        readPcm16Wav(QDir(tree.demoFolder()).filePath(QStringLiteral("demo1.wav")));
    ASSERT_TRUE(demoSound.has_value());
    ASSERT_EQ(demoSound->rate, kDeviceRate) << "the capture is compared sample by sample, without conversion";

    VirtualScreen screen(kScreen);
    ASSERT_TRUE(screen.isRunning()) << screen.failure().toStdString();
    QTemporaryDir scratch;
    const QString audioCapture = scratch.filePath(QStringLiteral("audio.raw"));
    QProcessEnvironment env = screen.clientEnvironment();
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), audioCapture);
    RunningProgram program(tree.launcher(), env);

    // The main window: the error box has the same title, but is far smaller.
    const auto mainWindows = [&] {
        QList<ScreenWindow> windows = screen.visibleWindowsTitled(QStringLiteral("Tessary"));
        windows.removeIf([](const ScreenWindow& w) { return w.frame.width() < 900; });
        return windows;
    };
    ASSERT_TRUE(waitFor([&] { return !program.isRunning() || !mainWindows().isEmpty(); }, 60'000))
        << "the main window did not come up";
    ASSERT_TRUE(program.isRunning()) << "the program ended during start-up";
    ScreenWindow mainWindow = mainWindows().first();
    EXPECT_EQ(screen.visibleWindowsTitled(QStringLiteral("Tessary")).size(), 1) << "an error box at start-up";

    // With no window manager on this display, do what one does with a maximised window.
    ASSERT_TRUE(screen.place(mainWindow, QRect(QPoint(0, 0), kScreen)));
    mainWindow.frame = QRect(QPoint(0, 0), kScreen);
    QImage shot;
    std::optional<QPoint> client;
    ASSERT_TRUE(waitFor(
        [&] {
            const QImage previous = shot;
            shot = screen.grab();
            client = clientOrigin(shot, mainWindow.frame);
            return client && shot == previous;  // drawn, and done drawing
        },
        20'000))
        << "the main window was not drawn";
    const DemoLook before = lookAt(shot, *client);

    ASSERT_TRUE(screen.click(*client + kButton1.center()));
    DemoLook after;
    const bool shown = waitFor(
        [&] {
            shot = screen.grab();
            after = lookAt(shot, *client);
            return showsTheDemo(before, after);
        },
        20'000);
    shot.save(QStringLiteral(TESSARY_SCREENSHOT));
    EXPECT_TRUE(shown) << "before the click: " << describe(before) << "; after: " << describe(after)
                       << "; screenshot: " << TESSARY_SCREENSHOT;

    // SDL's disk driver writes at about the pace of a sound card: wait for a loop and a bit.
    std::vector<float> captured;
    const std::size_t wanted = demoSound->mono.size() + 5 * kBlockFrames;
    const bool heardALoop = waitFor(
        [&] {
            captured = capturedSound(audioCapture);
            const auto audible = std::find_if(captured.begin(), captured.end(), [](float s) { return s != 0.0f; });
            return static_cast<std::size_t>(captured.end() - audible) >= wanted;
        },
        30'000);
    EXPECT_TRUE(heardALoop) << "captured " << captured.size() << " frames, wanted " << wanted << " of sound";
    const auto match = followLoop(captured, demoSound->mono, kBlockFrames);
    ASSERT_TRUE(match.has_value()) << "the program stayed silent";
    ASSERT_FALSE(match->blockCorrelations.empty());
    const auto worst = std::min_element(match->blockCorrelations.begin(), match->blockCorrelations.end());
    EXPECT_GT(*worst, 0.99) << "block " << (worst - match->blockCorrelations.begin()) << " of "
                            << match->blockCorrelations.size() << " departs from demo1.wav";
    EXPECT_GT(match->blockCorrelations.size() * kBlockFrames, demoSound->mono.size()) << "not heard past one loop";

    // Seconds later: still one window, still running.
    EXPECT_EQ(screen.visibleWindowsTitled(QStringLiteral("Tessary")).size(), 1) << "an error box";
    EXPECT_TRUE(program.isRunning());

    // "Show spectrum", the menu bar's third item, shows demo 1's spectrum: its strongest A-weighted
    // line is a harmonic beside the stator mode the demo excites, within one phase frequency
    // (200 Hz, some 13 pixels at 1.8 kHz) of that mode's marker.
    const std::optional<QPoint> showSpectrum = menuItemCentre(shot, mainWindow.frame, *client, 2);
    ASSERT_TRUE(showSpectrum.has_value()) << "no third menu item; screenshot: " << TESSARY_SCREENSHOT;
    ASSERT_TRUE(screen.click(*showSpectrum));
    QList<ScreenWindow> spectra;
    ASSERT_TRUE(
        waitFor([&] { return !(spectra = screen.visibleWindowsTitled(QStringLiteral("Spectrum"))).isEmpty(); }, 20'000))
        << "the spectrum window did not come up";
    const QRect spectrumFrame(QPoint(0, 0), QSize(kScreen.width(), 700));
    ASSERT_TRUE(screen.place(spectra.first(), spectrumFrame));
    SpectrumLook spectrum;
    QImage spectrumShot;
    const bool drawn = waitFor(
        [&] {
            const QImage previous = spectrumShot;
            spectrumShot = screen.grab();
            spectrum = lookAtSpectrum(spectrumShot, spectrumFrame);
            return spectrum.strongestLineColumn && spectrumShot == previous;
        },
        20'000);
    spectrumShot.save(QStringLiteral(TESSARY_SPECTRUM_SCREENSHOT));
    ASSERT_TRUE(drawn) << "no marker or no A-weighted line; screenshot: " << TESSARY_SPECTRUM_SCREENSHOT;
    const int line = *spectrum.strongestLineColumn;
    const auto nearest = std::min_element(spectrum.modeMarkerColumns.begin(), spectrum.modeMarkerColumns.end(),
                                          [line](int a, int b) { return std::abs(a - line) < std::abs(b - line); });
    EXPECT_LE(std::abs(*nearest - line), 14) << "strongest line at x " << line << ", nearest mode marker at x "
                                             << *nearest << "; screenshot: " << TESSARY_SPECTRUM_SCREENSHOT;

    // The same chart saved as a PNG picture and as an SVG drawing: librsvg's rendering of the
    // drawing has no coloured ink where the picture has none (curves, bars or markers past the
    // plot area would add thousands of pixels), give or take the renderers' antialiasing.
    const QPoint inChart = spectrumFrame.center();
    const QString picture = scratch.filePath(QStringLiteral("picture.png"));
    const QString drawing = scratch.filePath(QStringLiteral("drawing.svg"));
    ASSERT_TRUE(savePicture(screen, inChart, picture)) << "the PNG picture was not saved";
    ASSERT_TRUE(savePicture(screen, inChart, drawing)) << "the SVG drawing was not saved";
    const QImage png = QImage(picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    const QImage svg =
        tessary::testing::renderedByLibrsvg(drawing, png.size(), scratch.filePath(QStringLiteral("librsvg.png")));
    ASSERT_FALSE(svg.isNull()) << "rsvg-convert (Debian: librsvg2-bin) could not render the drawing";
    const int inkInPicture = tessary::testing::strongPixels(png);
    EXPECT_GT(inkInPicture, 1000) << "the picture shows no spectrum";
    EXPECT_GT(tessary::testing::strongPixels(svg), inkInPicture / 2) << "the drawing shows no spectrum";
    EXPECT_LE(tessary::testing::strongPixelsOnlyIn(svg, png, 2), inkInPicture / 50);
    EXPECT_EQ(screen.visibleWindowsTitled(QStringLiteral("Tessary")).size(), 1) << "an error box";
}
