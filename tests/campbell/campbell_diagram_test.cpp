// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up window's picture: cells in their colours at their speeds and frequencies, the rays
// of the phase frequency's harmonics where they belong, the cursor following the sound, and the
// files it saves.
#include "campbell/small_run_up.h"

#include "platform/chart/viridis.h"
#include "platform/sound/wav_decoder.h"
#include "sim/stator_mode.h"
#include "sim/wave_calibration.h"
#include "ui/campbell.h"
#include "ui/campbell_diagram.h"
#include "ui/campbell_files.h"
#include "ui/campbell_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace tessary {
namespace {

using testing::smallRecording;
using testing::smallRunUp;

constexpr double kRaySpacingPerRpm = 4.0 / 60.0;  // Hz: a 6/4 machine strokes a phase 4 times a turn

QImage paintedPicture(const CampbellDiagram& diagram, std::optional<double> cursor = {})
{
    QImage image(kCampbellPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    diagram.paint(painter, QRectF(image.rect()), cursor);
    return image;
}

QRgb pixelAt(const QImage& image, QPointF point)
{
    return image.pixel(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

// A point inside the cell of a window and bin, midway between two rays, so nothing drawn over
// the map touches it.
QPointF clearPointOfCell(const CampbellDiagram& diagram, const CampbellLayout& layout, double speed, double frequency)
{
    const double spacing = kRaySpacingPerRpm * speed;
    return diagram.diagramPoint(layout, speed, (std::round(frequency / spacing) + 0.5) * spacing);
}

TEST(CampbellDiagramTest, CellsTakeTheColourOfTheirLevelAtTheirSpeedAndFrequency)
{
    const CampbellDiagram diagram(smallRunUp());
    EXPECT_EQ(diagram.levels().top, testing::kLoud);
    const QImage picture = paintedPicture(diagram);
    const CampbellLayout layout = diagram.layout(QRectF(picture.rect()));
    struct Cell {
        double speed, frequency, fraction;
        const char* what;
    };
    for (const Cell& cell :
         {Cell{3000.0, 6000.0, 1.0, "the loud cell"}, Cell{4500.0, 8000.0, 0.5, "the middle cell"},
          Cell{1500.0, 3000.0, 0.0, "a quiet cell"}, Cell{3000.0, 7000.0, 0.0, "above the loud cell"},
          Cell{1500.0, 6000.0, 0.0, "beside the loud cell"}})
        EXPECT_EQ(pixelAt(picture, clearPointOfCell(diagram, layout, cell.speed, cell.frequency)),
                  chart::viridisColour(cell.fraction))
            << cell.what;
}

TEST(CampbellDiagramTest, RaysLieOnTheHarmonicsOfThePhaseFrequencyAndNowhereBetween)
{
    const CampbellDiagram diagram(smallRunUp());
    const QImage picture = paintedPicture(diagram);
    const CampbellLayout layout = diagram.layout(QRectF(picture.rect()));
    const QRgb quiet = chart::viridisColour(0.0);
    // 2000 rpm lies in the quiet column of the 1500 rpm window.
    for (int order : {3, 9, 20}) {
        const double speed = 2000.0;
        const double onRay = order * kRaySpacingPerRpm * speed;
        const double between = onRay + 0.5 * kRaySpacingPerRpm * speed;
        const QPointF ray = diagram.diagramPoint(layout, speed, onRay);
        EXPECT_GT(qGreen(pixelAt(picture, ray)), qGreen(quiet) + 20) << "order " << order << " has its ray";
        EXPECT_EQ(pixelAt(picture, diagram.diagramPoint(layout, speed, between)), quiet)
            << "no ray between orders " << order << " and " << order + 1;
    }
    ASSERT_EQ(diagram.modes().size(), 1u);
    EXPECT_NEAR(diagram.modes().front().frequency, 2500.0, 1e-6);
}

// The loudness is a blue curve over the level, on its own scale at the strip's right: 0 sone at
// the strip's bottom, the top tick (here 10 sone, in steps of 2) at its top. Loudness that does
// not match the windows is not drawn.
TEST(CampbellDiagramTest, LoudnessIsDrawnAgainstSpeedOnItsOwnScale)
{
    const CampbellDiagram diagram(smallRunUp(), {4.0, 10.0, 7.0});
    const QImage picture = paintedPicture(diagram);
    const QImage without = paintedPicture(CampbellDiagram(smallRunUp()));
    const CampbellLayout layout = diagram.layout(QRectF(picture.rect()));
    const QRectF& strip = layout.levelStrip;
    auto blueNear = [](const QImage& image, QPointF point) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QRgb pixel = pixelAt(image, point + QPointF(dx, dy));
                if (qBlue(pixel) > qRed(pixel) + 60)
                    return true;
            }
        return false;
    };
    const QPointF first(diagram.diagramPoint(layout, 1500.0, 0.0).x(), strip.bottom() - 0.4 * strip.height());
    EXPECT_TRUE(blueNear(picture, first)) << "4 sone at 1500 rpm";
    EXPECT_FALSE(blueNear(without, first));
    EXPECT_FALSE(blueNear(picture, QPointF(first.x(), strip.bottom() - 0.6 * strip.height())));
    EXPECT_TRUE(CampbellDiagram(smallRunUp(), {1.0, 2.0}).windowLoudness().empty());
}

// A mode's line and label give the frequency the demo reports list for it: one value per mode.
TEST(CampbellDiagramTest, ModesAreDrawnAtTheFrequenciesTheReportsGive)
{
    sim::RunUpResult runUp = smallRunUp();
    runUp.modes = sim::statorModes(sim::StatorGeometry{});
    const CampbellDiagram diagram(runUp);
    ASSERT_FALSE(diagram.modes().empty());
    for (const sim::CampbellMode& shown : diagram.modes()) {
        const auto mode = std::find_if(runUp.modes.begin(), runUp.modes.end(),
                                       [&](const sim::StatorMode& m) { return m.order == shown.order; });
        ASSERT_NE(mode, runUp.modes.end());
        EXPECT_EQ(shown.frequency, mode->naturalFrequency()) << "mode " << shown.order;
        EXPECT_NE(mode->naturalFrequency(), mode->dampedFrequency()) << "the case tells the two apart";
    }
}

TEST(CampbellDiagramTest, CursorFollowsThePlaybackPositionWhileTheSoundLasts)
{
    double played = 0.0;
    TFcampbell window([&] { return std::optional(played); });
    window.showResult(smallRecording());
    // Windows at 0.5, 1.0 and 1.5 s hold 1500, 3000 and 4500 rpm; the sound lasts 2 s.
    struct Case {
        double seconds;
        std::optional<double> speed;
    };
    for (const Case& c : {Case{1.0, 3000.0}, Case{1.25, 3750.0}, Case{0.0, 0.0}, Case{2.0, 6000.0},
                          Case{-0.1, std::nullopt}, Case{2.1, std::nullopt}, Case{std::nan(""), std::nullopt}}) {
        played = c.seconds;
        window.followPlayback();
        ASSERT_EQ(window.cursorSpeed().has_value(), c.speed.has_value()) << c.seconds << " s";
        if (c.speed) {
            EXPECT_NEAR(*window.cursorSpeed(), *c.speed, 1e-9) << c.seconds << " s";
        }
    }

    // Shown, the cursor is a red line at its speed, and moves on without leaving a trace.
    const CampbellDiagram& diagram = *window.diagram();
    auto* view = window.findChild<CampbellView*>(QStringLiteral("diagramView"));
    ASSERT_NE(view, nullptr);
    view->resize(900, 600);
    auto isCursorRed = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60; };
    for (double speed : {3000.0, 4000.0}) {
        played = (speed - 1500.0) / 3000.0 + 0.5;
        window.followPlayback();
        const QImage shown = view->grab().toImage();
        ASSERT_EQ(shown.size(), view->size());
        const CampbellLayout layout = diagram.layout(QRectF(view->rect()));
        const QPointF cursorPoint = diagram.diagramPoint(layout, speed, 500.0);
        EXPECT_TRUE(isCursorRed(pixelAt(shown, cursorPoint))) << speed << " rpm";
        if (speed == 4000.0) {
            EXPECT_FALSE(isCursorRed(pixelAt(shown, diagram.diagramPoint(layout, 3000.0, 500.0))))
                << "the cursor left 3000 rpm";
        }
    }
}

class CampbellFilesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    TFcampbell window;
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window.showResult(smallRecording());
    }
};

TEST_F(CampbellFilesTest, PicturesAreWrittenAsPngOrSvgByTheirSuffix)
{
    const QString png = folder.filePath(QStringLiteral("runup.png"));
    window.savePicture(png);
    QImage saved;
    ASSERT_TRUE(saved.load(png, "PNG"));
    EXPECT_EQ(saved.size(), kCampbellPictureSize);
    const CampbellDiagram& diagram = *window.diagram();
    const CampbellLayout layout = diagram.layout(QRectF(saved.rect()));
    EXPECT_EQ(pixelAt(saved, clearPointOfCell(diagram, layout, 3000.0, 6000.0)), chart::viridisColour(1.0));

    const QString svg = folder.filePath(QStringLiteral("runup.SVG"));
    window.savePicture(svg);
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(CampbellFilesTest, SoundIsTheRunUpAsAWavFadedInAndOut)
{
    const QString wav = folder.filePath(QStringLiteral("runup.wav"));
    window.saveSound(wav);
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto decoded =
        sound::decodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 1000u);
    EXPECT_EQ(decoded->channels, 1);
    ASSERT_EQ(decoded->frames(), 2000u);
    EXPECT_EQ(decoded->samples.front(), 0.0f);
    EXPECT_EQ(decoded->samples.back(), 0.0f);
    // A 0.1 Pa peak past the 20 ms fade, at the demos' gain (0.25 Pa full scale), which the file
    // states.
    EXPECT_NEAR(decoded->samples[25], 0.1 / 0.25, 1e-3);
    const auto stated = sim::calibrationOf(std::as_bytes(std::span(bytes.data(), std::size_t(bytes.size()))));
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->fullScale, 0.25);
}

TEST_F(CampbellFilesTest, AFailedWriteRaises)
{
    // No such folder, and a folder where the file would go (which stays as it was).
    EXPECT_THROW(window.savePicture(folder.filePath(QStringLiteral("missing/runup.png"))), std::runtime_error);
    EXPECT_THROW(window.saveSound(folder.filePath(QStringLiteral("missing/runup.wav"))), std::runtime_error);
    const QString taken = folder.filePath(QStringLiteral("taken.wav"));
    ASSERT_TRUE(QDir().mkdir(taken));
    EXPECT_THROW(window.saveSound(taken), std::runtime_error);
    EXPECT_THROW(window.savePicture(taken), std::runtime_error);
    EXPECT_TRUE(QFileInfo(taken).isDir());
}

}  // namespace
}  // namespace tessary
