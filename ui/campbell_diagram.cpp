// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_diagram.h"

#include "platform/chart/viridis.h"
#include "sim/machine_parameters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// The margins hold what is drawn outside the two plots: frequency and level numbers at the left,
// the colour bar and the sone scale at the right, the caption above, and the speed numbers and
// title below.
constexpr double kMarginLeft = 64.0, kMarginRight = 96.0, kMarginTop = 34.0, kMarginBottom = 44.0;
constexpr double kStripGap = 14.0;
constexpr double kDiagramShare = 0.74;  // of the height the diagram and the strip share
constexpr double kLevelTick = 10.0;     // dB
constexpr int kMostRays = 100;          // a run-up at a crawl would otherwise draw thousands

// Ticks at multiples of a step that gives four to ten of them over the range.
double tickStep(double range)
{
    // The first step with at most ten intervals wins: over 2500 rpm, 200 would give 12.5, so the
    // step is 500. Nothing finer than 50 is offered, so a very narrow range gets only a few ticks.
    for (double step : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0})
        if (range / step <= 10.0)
            return step;
    return 5000.0;
}

// A tick step of 1, 2 or 5 times a power of ten that gives three to six ticks up to `top`.
double niceStep(double top)
{
    // Written as a negation so that NaN is caught along with zero and negative values, none of
    // which has a usable logarithm.
    if (!(top > 0.0))
        return 1.0;
    // For a finite top, top / power lies between 3 and 30, so the factor 5 fits at the latest and
    // the last return is left for rounding. A top of 12 has power 1: step 1 would give 12 ticks,
    // step 2 gives 6 and is taken.
    const double power = std::pow(10.0, std::floor(std::log10(top / 3.0)));
    for (double factor : {1.0, 2.0, 5.0})
        if (top / (factor * power) <= 6.0)
            return factor * power;
    return 10.0 * power;
}

void drawLabel(QPainter& painter, const QRectF& box, const QString& text)
{
    // A dark plate under the text: the map behind it runs from dark blue to yellow.
    painter.fillRect(box, QColor(0, 0, 0, 150));
    // The pen stays white after the call, so a caller that draws lines between labels has to set
    // its own again.
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

// The frequency is proportional to the speed, so an order is a straight ray that two end points
// describe. At 60 rpm order 3 lies at three times the pole count, in hertz.
double CampbellDiagram::orderFrequency(int order, double speed)
{
    // A phase is stroked once per rotor pole passing: its frequency is p n / 60.
    return order * sim::MachineParameters::kRotorPoles * speed / 60.0;
}

// All ranges, the map image and the lists of rays and modes are worked out once here, and painting
// only reads them. The speeds, levels and times run in parallel, one entry per window, and are
// later read with a shared index.
CampbellDiagram::CampbellDiagram(const sim::RunUpResult& runUp, std::vector<double> windowLoudness)
    : windowSpeed_(runUp.windowSpeed), windowLevel_(runUp.windowLevelA), windowTime_(runUp.windowTime)
{
    // The loudness is taken only if it has one value per window. Otherwise windowLoudness_ stays
    // empty and paintLoudness() draws neither curve nor scale.
    if (windowLoudness.size() == windowSpeed_.size() && !windowLoudness.empty()) {
        windowLoudness_ = std::move(windowLoudness);
        const double loudest = *std::max_element(windowLoudness_.begin(), windowLoudness_.end());
        // The scale ends on a whole tick: a peak of 27 sone gives a tick of 5 and a top of 30. A
        // peak of 0 gives a tick of 1 and, through the minimum of one tick, a top of 1, so
        // loudnessY() never divides by zero.
        loudnessTick_ = niceStep(loudest);
        loudnessTop_ = std::max(1.0, std::ceil(loudest / loudnessTick_)) * loudnessTick_;
    }
    soundSeconds_ = runUp.sampleRate > 0.0 ? static_cast<double>(runUp.pressure.size()) / runUp.sampleRate : 0.0;

    // A starting value below any real level; if it is still there after the loops, the spectra
    // held nothing to scale by.
    double loudest = -1e300;
    for (const std::vector<double>& spectrum : runUp.spectrumA)
        for (double level : spectrum)
            loudest = std::max(loudest, level);
    // The top is rounded up to a whole tick, 63.2 dB becoming 70, and the bottom lies a fixed span
    // below it. Without any level the scale runs from 0 to kLevelSpan.
    levels_.top = loudest > -1e300 ? std::ceil(loudest / kLevelTick) * kLevelTick : kLevelSpan;
    levels_.bottom = levels_.top - kLevelSpan;

    const std::size_t windows = windowSpeed_.size();
    if (windows == 0) {
        // Without windows the axis still needs a width, because diagramPoint() divides by it.
        lowestSpeed_ = 0.0;
        highestSpeed_ = 1.0;
    } else {
        const double first = windowSpeed_.front(), last = windowSpeed_.back();
        const double lowest = std::min(first, last), highest = std::max(first, last);
        // A single window has equal first and last speeds and so is handled here too; the division
        // by windows - 1 below then always has at least two windows.
        if (highest - lowest < 1e-6 * std::max(1.0, highest)) {
            // Held at one speed: the columns follow time, spread over a narrow band round it.
            lowestSpeed_ = lowest * 0.95;
            highestSpeed_ = highest * 1.05;
        } else {
            // Each column is centred on its window's speed, so the map reaches half a column
            // beyond the outer windows. Five windows from 1000 to 3000 rpm stand 500 apart, and
            // the axis runs from 750 to 3250.
            const double halfColumn = 0.5 * (highest - lowest) / static_cast<double>(windows - 1);
            lowestSpeed_ = lowest - halfColumn;
            highestSpeed_ = highest + halfColumn;
        }
        mapSpeedFrom_ = lowestSpeed_;
        mapSpeedTo_ = highestSpeed_;
        levelMap_ = chart::heatMapImage(runUp.spectrumA, levels_);
        if (last < first)
            levelMap_ = levelMap_.mirrored(true, false);  // a run-down: its first window is at the right
        // Rows are centred on their bins in the same way, the first one on 0 Hz. With 512 rows of
        // 10 Hz the map spans -5 to 5115 Hz; paintDiagram() clips what falls outside the axis.
        mapFrequencyFrom_ = -0.5 * runUp.binWidth;
        mapFrequencyTo_ = (static_cast<double>(levelMap_.height()) - 0.5) * runUp.binWidth;
    }

    if (!windowLevel_.empty()) {
        // The strip is fitted to whole ticks round the levels: 43 to 61 dB gives 40 to 70. If
        // every level is exactly 60, both ends would round to 60, so the top is raised to 70 to
        // keep stripY() from dividing by zero.
        const auto [quietest, loudestWindow] = std::minmax_element(windowLevel_.begin(), windowLevel_.end());
        stripBottom_ = std::floor(*quietest / kLevelTick) * kLevelTick;
        stripTop_ = std::max(std::ceil(*loudestWindow / kLevelTick) * kLevelTick, stripBottom_ + kLevelTick);
    } else {
        stripBottom_ = 0.0;
        stripTop_ = kLevelTick;
    }

    // The harmonics up to the one that reaches the top at the highest speed. Higher ones would
    // only fill the low speeds, where a short-time window cannot tell its rays apart anyway.
    const double firstAtTop = orderFrequency(1, highestSpeed_);
    // The division gives the number of harmonics needed: if order 1 reaches a tenth of
    // kTopFrequency at the highest speed, ten rays are listed. A highest speed of zero gives none.
    const int highestOrder = firstAtTop > 0.0 ? static_cast<int>(std::ceil(kTopFrequency / firstAtTop)) : 0;
    for (int order = 1; order <= std::min(highestOrder, kMostRays); ++order)
        rayOrders_.push_back(order);

    for (const sim::StatorMode& mode : runUp.modes)
        // The undamped frequency, as the demos' reports list it: one value for a mode wherever it
        // is read, and the one a harmonic must meet to excite it most.
        if (mode.naturalFrequency() < kTopFrequency)
            modes_.push_back({mode.order, mode.naturalFrequency()});
}

// In an area of 800 x 600 at the origin, the plots run from x 64 to 704 and from y 34 to 556. Less
// the gap, 508 px are shared: the diagram gets 375.92 of them and ends at 409.92, and the strip
// fills 423.92 to 556.
CampbellLayout CampbellDiagram::layout(const QRectF& area) const
{
    const double left = area.left() + kMarginLeft, right = area.right() - kMarginRight;
    const double top = area.top() + kMarginTop, bottom = area.bottom() - kMarginBottom;
    // Held at zero so that an area smaller than its margins does not give the diagram a negative
    // height.
    const double shared = std::max(0.0, bottom - top - kStripGap);
    CampbellLayout parts;
    parts.diagram = QRectF(QPointF(left, top), QPointF(right, top + kDiagramShare * shared));
    parts.levelStrip = QRectF(QPointF(left, parts.diagram.bottom() + kStripGap), QPointF(right, bottom));
    parts.colourBar = QRectF(right + 16.0, parts.diagram.top(), 16.0, parts.diagram.height());
    return parts;
}

// Widget y grows downwards, hence the subtraction from the bottom. Nothing is clamped: a speed or
// frequency off the axes gives a point outside the diagram, and callers clip or check the range
// themselves.
QPointF CampbellDiagram::diagramPoint(const CampbellLayout& layout, double speed, double frequency) const
{
    const QRectF& d = layout.diagram;
    return {d.left() + (speed - lowestSpeed_) / (highestSpeed_ - lowestSpeed_) * d.width(),
            d.bottom() - frequency / kTopFrequency * d.height()};
}

double CampbellDiagram::stripY(const CampbellLayout& layout, double level) const
{
    const QRectF& s = layout.levelStrip;
    // On a strip from 40 to 70 dB, a level of 55 lands halfway up.
    return s.bottom() - (level - stripBottom_) / (stripTop_ - stripBottom_) * s.height();
}

double CampbellDiagram::loudnessY(const CampbellLayout& layout, double sone) const
{
    const QRectF& s = layout.levelStrip;
    // This scale starts at zero, independent of the level scale that shares the strip.
    return s.bottom() - sone / loudnessTop_ * s.height();
}

std::optional<double> CampbellDiagram::speedAt(double seconds) const
{
    // The negated form refuses NaN as well. Both ends of the sound are accepted, while a negative
    // time, which means it is not playing, gives no speed.
    if (!(seconds >= 0.0 && seconds <= soundSeconds_) || windowSpeed_.empty())
        return std::nullopt;
    if (windowSpeed_.size() == 1)
        return windowSpeed_.front();
    // The sweep is linear in time: the first and last windows' middles give the whole of it.
    const double rate = (windowSpeed_.back() - windowSpeed_.front()) / (windowTime_.back() - windowTime_.front());
    // The line is extended beyond the outer windows to the ends of the sound. With 1050 rpm at 0.5
    // s and 1950 rpm at 9.5 s the rate is 100 rpm per second, giving 1000 rpm at 0 s and 2000 rpm
    // at 10 s.
    return windowSpeed_.front() + (seconds - windowTime_.front()) * rate;
}

void CampbellDiagram::paint(QPainter& painter, const QRectF& area, std::optional<double> cursorSpeed) const
{
    painter.save();
    painter.fillRect(area, Qt::white);
    const CampbellLayout parts = layout(area);
    // An area too small for a plot stays plain white.
    if (parts.diagram.height() > 1.0 && parts.diagram.width() > 1.0) {
        paintDiagram(painter, parts);
        paintLevelStrip(painter, parts);
        painter.setPen(Qt::black);
        chart::drawColourBar(painter, parts.colourBar, levels_, kLevelTick, QStringLiteral("dB(A)"));
        // Drawn last, so that the line lies over the map, the rays and the curves.
        if (cursorSpeed)
            paintCursor(painter, area, *cursorSpeed);
    }
    painter.restore();
}

void CampbellDiagram::paintCursor(QPainter& painter, const QRectF& area, double speed) const
{
    // A speed off the axis, which speedAt() can return near the ends of the sound, draws no line;
    // diagramPoint() would otherwise place it in the margin.
    if (!(speed >= lowestSpeed_ && speed <= highestSpeed_))
        return;
    const CampbellLayout parts = layout(area);
    const double x = diagramPoint(parts, speed, 0.0).x();
    painter.save();
    painter.setPen(QPen(QColor(230, 20, 20), 2.0));
    painter.drawLine(QPointF(x, parts.diagram.top()), QPointF(x, parts.diagram.bottom()));
    painter.drawLine(QPointF(x, parts.levelStrip.top()), QPointF(x, parts.levelStrip.bottom()));
    painter.restore();
}

void CampbellDiagram::paintDiagram(QPainter& painter, const CampbellLayout& parts) const
{
    const QRectF& d = parts.diagram;
    const QFontMetricsF metrics(painter.font());
    painter.save();
    // The map reaches below 0 Hz, and the higher rays pass the top frequency before the highest
    // speed; both are cut at the frame.
    painter.setClipRect(d);
    // Any part the map does not cover takes the colour of the quietest level instead of standing
    // out as a white band.
    painter.fillRect(d, QColor::fromRgb(chart::viridisColour(0.0)));
    if (!levelMap_.isNull()) {
        // Cells stay sharp: smoothing would blur a harmonic into its neighbours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRectF target(diagramPoint(parts, mapSpeedFrom_, mapFrequencyTo_),
                            diagramPoint(parts, mapSpeedTo_, mapFrequencyFrom_));
        painter.drawImage(target, levelMap_);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    for (int order : rayOrders_) {
        // Light enough to leave the levels readable beneath; the labelled even orders stand out.
        painter.setPen(QPen(QColor(255, 255, 255, order % 2 == 0 ? 110 : 60), 1.0));
        painter.drawLine(diagramPoint(parts, lowestSpeed_, orderFrequency(order, lowestSpeed_)),
                         diagramPoint(parts, highestSpeed_, orderFrequency(order, highestSpeed_)));
    }

    QPen modePen(QColor(255, 160, 160), 1.5, Qt::DashLine);
    for (const CampbellMode& mode : modes_) {
        // Set anew for each mode, because drawLabel() leaves a white pen behind.
        painter.setPen(modePen);
        // Only the height is used, so any speed would do here.
        const double y = diagramPoint(parts, lowestSpeed_, mode.frequency).y();
        painter.drawLine(QPointF(d.left(), y), QPointF(d.right(), y));
        const QString text = QStringLiteral("mode %1: %2 Hz").arg(mode.order).arg(std::lround(mode.frequency));
        // The plate ends 2 px above the dashed line and leaves it uncovered.
        const QRectF box(d.left() + 6.0, y - metrics.height() - 3.0, metrics.horizontalAdvance(text) + 8.0,
                         metrics.height() + 1.0);
        drawLabel(painter, box, text);
    }

    // Even orders are labelled where their rays leave the diagram, at the right edge or the top;
    // a label that would overlap the one before is left out.
    QRectF previous;
    // With rising order the exits climb the right edge and then move left along the top, so
    // comparing each label with the last one drawn is enough.
    for (int order : rayOrders_) {
        if (order % 2 != 0)
            continue;
        const double rightFrequency = orderFrequency(order, highestSpeed_);
        const QString text = QString::number(order);
        const QSizeF size(metrics.horizontalAdvance(text) + 6.0, metrics.height());
        QRectF box;
        if (rightFrequency <= kTopFrequency) {
            const QPointF exit = diagramPoint(parts, highestSpeed_, rightFrequency);
            box = QRectF(QPointF(d.right() - size.width() - 2.0, exit.y() - size.height() / 2.0), size);
        } else {
            // The speed at which the ray reaches the top, from solving orderFrequency() for the
            // speed.
            const double speed = kTopFrequency * 60.0 / (order * sim::MachineParameters::kRotorPoles);
            const QPointF exit = diagramPoint(parts, speed, kTopFrequency);
            box = QRectF(QPointF(exit.x() - size.width() / 2.0, d.top() + 2.0), size);
        }
        // The box is widened by 2 px so that plates do not touch. A skipped label does not become
        // the previous one, so the next is still measured against what is really on the picture.
        if (!previous.isNull() && box.adjusted(-2.0, -2.0, 2.0, 2.0).intersects(previous))
            continue;
        drawLabel(painter, box, text);
        previous = box;
    }
    // This also lifts the clip; the ticks, numbers and titles that follow lie outside the frame.
    painter.restore();

    painter.save();
    painter.setPen(Qt::black);
    painter.drawRect(d);
    for (int kilohertz = 0; kilohertz <= static_cast<int>(kTopFrequency / 1000.0); ++kilohertz) {
        const double y = diagramPoint(parts, lowestSpeed_, kilohertz * 1000.0).y();
        painter.drawLine(QPointF(d.left() - 4.0, y), QPointF(d.left(), y));
        const QString text = QString::number(kilohertz);
        // The text ends 8 px left of the frame, and the baseline is lowered by about half the
        // ascent to centre the digits on the tick.
        painter.drawText(QPointF(d.left() - 8.0 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0 - 1.0),
                         text);
    }
    const double step = tickStep(highestSpeed_ - lowestSpeed_);
    // Starts at the first multiple of the step inside the axis: from 750 rpm with a step of 500
    // that is 1000. The numbers are written only under the strip, at the same speeds.
    for (double speed = std::ceil(lowestSpeed_ / step) * step; speed <= highestSpeed_; speed += step) {
        const double x = diagramPoint(parts, speed, 0.0).x();
        painter.drawLine(QPointF(x, d.bottom()), QPointF(x, d.bottom() + 4.0));
    }
    // The origin moves to the middle of the axis and turns, so the title reads upwards and half
    // its width centres it. Later drawing needs the restore that follows.
    painter.translate(d.left() - 44.0, d.center().y());
    painter.rotate(-90.0);
    const QString title = QStringLiteral("Frequency [kHz]");
    painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0.0), title);
    painter.restore();

    painter.save();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(d.left(), d.top() - metrics.height() - 8.0, d.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Rays: harmonics of the phase frequency (f = k \u00b7 %1n/60); "
                                    "dashed: stator modes")
                         .arg(sim::MachineParameters::kRotorPoles));
    painter.restore();
}

void CampbellDiagram::paintLevelStrip(QPainter& painter, const CampbellLayout& parts) const
{
    const QRectF& s = parts.levelStrip;
    const QFontMetricsF metrics(painter.font());
    painter.save();
    painter.setPen(QPen(QColor(210, 210, 210), 1.0));
    // The small allowance keeps rounding in the repeated addition from dropping the top line.
    for (double level = stripBottom_; level <= stripTop_ + 1e-9; level += kLevelTick) {
        const double y = stripY(parts, level);
        painter.drawLine(QPointF(s.left(), y), QPointF(s.right(), y));
    }
    painter.setPen(Qt::black);
    for (double level = stripBottom_; level <= stripTop_ + 1e-9; level += kLevelTick) {
        const double y = stripY(parts, level);
        const QString text = QString::number(level, 'f', 0);
        painter.drawText(QPointF(s.left() - 8.0 - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0 - 1.0),
                         text);
    }
    // The same step and start as in paintDiagram(), so the ticks of both plots stand in line.
    const double step = tickStep(highestSpeed_ - lowestSpeed_);
    for (double speed = std::ceil(lowestSpeed_ / step) * step; speed <= highestSpeed_; speed += step) {
        const double x = diagramPoint(parts, speed, 0.0).x();
        painter.drawLine(QPointF(x, s.bottom()), QPointF(x, s.bottom() + 4.0));
        const QString text = QString::number(speed, 'f', 0);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2.0, s.bottom() + 6.0 + metrics.ascent()), text);
    }
    const QString speedTitle = QStringLiteral("Speed [rpm]");
    painter.drawText(QPointF(s.center().x() - metrics.horizontalAdvance(speedTitle) / 2.0,
                             s.bottom() + 10.0 + metrics.height() + metrics.ascent()),
                     speedTitle);
    painter.drawRect(s);

    // One window gives a point, not a curve; the strip then keeps only its grid and scales.
    if (windowSpeed_.size() > 1) {
        QPainterPath line;
        for (std::size_t w = 0; w < windowSpeed_.size(); ++w) {
            // The x comes from the diagram, so each point stands directly below its window's
            // column in the map.
            const QPointF point(diagramPoint(parts, windowSpeed_[w], 0.0).x(), stripY(parts, windowLevel_[w]));
            if (w == 0)
                line.moveTo(point);
            else
                line.lineTo(point);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(s);
        painter.setPen(QPen(QColor(128, 0, 0), 1.5));
        painter.drawPath(line);

        // The loudest window as a number: the level and the speed it is reached at.
        const std::size_t loudest = static_cast<std::size_t>(
            std::max_element(windowLevel_.begin(), windowLevel_.end()) - windowLevel_.begin());
        const QPointF peak(diagramPoint(parts, windowSpeed_[loudest], 0.0).x(), stripY(parts, windowLevel_[loudest]));
        painter.setBrush(QColor(128, 0, 0));
        painter.drawEllipse(peak, 3.0, 3.0);
        const QString text = QStringLiteral("%1 dB(A) at %2 rpm")
                                 .arg(windowLevel_[loudest], 0, 'f', 1)
                                 .arg(std::lround(windowSpeed_[loudest]));
        const double width = metrics.horizontalAdvance(text);
        // The text goes to the right of the dot unless it would cross the strip's edge. With the
        // edge at 704, a peak at 690 and a text 110 wide, it would end at 808, so it starts at 572
        // on the left instead.
        const double x = peak.x() + 8.0 + width <= s.right() ? peak.x() + 8.0 : peak.x() - 8.0 - width;
        // Near the top of the strip the text is pushed down, so that its upper edge stays inside.
        painter.drawText(QPointF(x, std::max(s.top() + metrics.ascent() + 2.0, peak.y() - 6.0)), text);
        painter.setClipping(false);
    }
    // Has to come before the rotation below, since it works in the unrotated coordinates, and
    // after the clip is off, since its scale lies outside the strip.
    paintLoudness(painter, parts);
    painter.translate(s.left() - 44.0, s.center().y());
    painter.rotate(-90.0);
    const QString title = QStringLiteral("L [dB(A)]");
    painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0.0), title);
    painter.restore();
}

// The loudness against speed over the level, on its own scale at the strip's right: sone grow
// as the ear hears, where the level's decibels do not (each 10 phon doubles the sone).
void CampbellDiagram::paintLoudness(QPainter& painter, const CampbellLayout& parts) const
{
    if (windowLoudness_.size() < 2)
        return;
    const QRectF& s = parts.levelStrip;
    const QFontMetricsF metrics(painter.font());
    const QColor colour(0, 70, 160);
    painter.save();
    painter.setPen(colour);
    for (double sone = 0.0; sone <= loudnessTop_ + 1e-9; sone += loudnessTick_) {
        const double y = loudnessY(parts, sone);
        painter.drawLine(QPointF(s.right(), y), QPointF(s.right() + 4.0, y));
        painter.drawText(QPointF(s.right() + 6.0, y + metrics.ascent() / 2.0 - 1.0), QString::number(sone, 'g', 4));
    }
    QPainterPath line;
    for (std::size_t w = 0; w < windowSpeed_.size(); ++w) {
        // The constructor guarantees a loudness for every window here, so one index serves both
        // lists.
        const QPointF point(diagramPoint(parts, windowSpeed_[w], 0.0).x(), loudnessY(parts, windowLoudness_[w]));
        if (w == 0)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // One pixel more above and below, so that the line keeps its full width where it runs along
    // zero or the top of the scale.
    painter.setClipRect(s.adjusted(0.0, -1.0, 0.0, 1.0));
    painter.setPen(QPen(colour, 1.5, Qt::DashLine));
    // The brush of the peak dot is still set by paintLevelStrip(), and drawPath() would fill the
    // area under the curve with it.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    // The title below stands in the right margin, outside the clip.
    painter.setClipping(false);
    const QString key = QStringLiteral("dashed: loudness N [sone], right scale");
    painter.drawText(QPointF(s.left() + 6.0, s.top() + metrics.ascent() + 2.0), key);
    painter.translate(s.right() + 44.0, s.center().y());
    painter.rotate(90.0);
    const QString title = QStringLiteral("N [sone]");
    painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0.0), title);
    painter.restore();
}

}  // namespace tessary
