// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a run-up: its A-weighted short-time spectra as a level map of frequency against
// speed, the harmonics of the phase frequency as rays through the origin, the stator modes as
// horizontal lines, a colour bar in dB(A), and under it all the overall level against speed with,
// when it is given, the loudness against speed on a second scale.
// It knows nothing of widgets: the window paints it, and the same code writes PNG and SVG files.
// What it shows comes from the run-up's Campbell model; this only draws it.
#pragma once

#include "platform/chart/heat_map.h"
#include "sim/campbell_model.h"
#include "sim/run_up.h"

#include <QImage>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace tessary {

// Where the parts of the picture lie in the area it is painted into.
struct CampbellLayout {
    QRectF diagram;     // speed across, frequency up
    QRectF levelStrip;  // the same speeds across, the overall level up
    QRectF colourBar;
};

class CampbellDiagram {
public:
    // Takes what it draws from the run-up's model and renders the level map once. windowLoudness:
    // sone per window of the run-up; none (or a count that does not match) draws no loudness curve.
    explicit CampbellDiagram(const sim::RunUpResult& runUp, std::vector<double> windowLoudness = {});

    CampbellLayout layout(const QRectF& area) const;
    // Paints the whole picture into area; the cursor, when given, is a vertical line at that speed.
    void paint(QPainter& painter, const QRectF& area, std::optional<double> cursorSpeed = {}) const;
    // Only the cursor, over a picture painted into the same area; nothing outside the speeds.
    void paintCursor(QPainter& painter, const QRectF& area, double speed) const;

    // The point of the diagram at a speed (rpm) and frequency (Hz).
    QPointF diagramPoint(const CampbellLayout& layout, double speed, double frequency) const;
    // The speed the sound has reached after this many seconds of playback; none before its start
    // or after its end.
    std::optional<double> speedAt(double seconds) const { return model_.speedAt(seconds); }

    const sim::CampbellModel& model() const { return model_; }
    const std::vector<sim::CampbellMode>& modes() const { return model_.modes(); }
    const chart::LevelRange& levels() const { return levels_; }
    const QImage& levelMap() const { return levelMap_; }
    double lowestSpeed() const { return model_.lowestSpeed(); }
    double highestSpeed() const { return model_.highestSpeed(); }
    const std::vector<double>& windowSpeed() const { return model_.windowSpeed(); }
    const std::vector<double>& windowLoudness() const { return windowLoudness_; }

private:
    void paintDiagram(QPainter& painter, const CampbellLayout& layout) const;
    void paintLevelStrip(QPainter& painter, const CampbellLayout& layout) const;
    double stripY(const CampbellLayout& layout, double level) const;
    double loudnessY(const CampbellLayout& layout, double sone) const;
    void paintLoudness(QPainter& painter, const CampbellLayout& layout) const;

    sim::CampbellModel model_;
    chart::LevelRange levels_;            // the model's map levels, as the heat map takes them
    QImage levelMap_;                     // a column per window, a row per bin, left to right by rising speed
    std::vector<double> windowLoudness_;  // sone, one per window, or none
    double loudnessTop_ = 0.0, loudnessTick_ = 1.0;  // sone
};

}  // namespace tessary
