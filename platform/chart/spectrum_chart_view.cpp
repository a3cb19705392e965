// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_chart_view.h"

#include "platform/chart/value_axis_ticks.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

#include <algorithm>
#include <cmath>
#include <utility>

using tessary::chart::AxisRanges;
using tessary::chart::Span;

namespace {

// Draws level series over a logarithmic frequency axis and keeps the view's own graphics items,
// such as labels, vertical lines, band and ring, in line with the axes. Showing new ranges sets
// both axes, rebuilds the frequency labels and then calls placeOverlays(), which also runs when an
// overlay or the plot area changes, so positions are worked out in that one place. positionOf()
// and frequencyAt() are each other's inverse along the frequency axis. The mouse handlers keep
// drags on the label strip to themselves and pass other events on to the base class, watching them
// for plain clicks.
constexpr int kChartMargin = 6;
// As the main chart's value axes: the home span of 90 dB gets a tick every 10 dB.
constexpr int kLevelTickTarget = 8;
// Drawing order among the chart's own items: the grid at 2, the axes at 3, the series at 4. The
// vertical lines go over the series, where the bands' fill cannot pale them.
constexpr double kGridZ = 2.0;
constexpr double kVerticalLinesZ = 4.2;
constexpr double kMarkZ = 4.5;  // the ring around the line the pointer is on
constexpr double kMarkRadius = 5.0;
// What a legend entry takes besides its name: the marker's box and the spaces around it.
constexpr int kLegendEntryRoom = 40;
// Between the plot's bottom edge, the frequency labels and the axis title.
constexpr int kFrequencyLabelGap = 4;

}  // namespace

// The order of construction matters: placeOverlays() and showRanges() use the axes, the title, the
// band and the ring without checking for null. The signal is therefore connected, and the home
// ranges shown, only after all of these exist.
TSpectrumChartView::TSpectrumChartView(QWidget* parent) : TGestureChartView(parent)
{
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    setRenderHint(QPainter::Antialiasing, false);
    setMouseTracking(true);

    frequencyAxis_ = new QLogValueAxis;
    frequencyAxis_->setBase(10.0);
    frequencyAxis_->setMinorTickCount(8);  // the 2, 3, ... 9 of each decade
    levelAxis_ = new QValueAxis;
    levelAxis_->setTitleText(tr("Sound pressure level [dB re 20 uPa]"));
    levelAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);
    chart->addAxis(levelAxis_, Qt::AlignLeft);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(frequencyAxis_), static_cast<QAbstractAxis*>(levelAxis_)}) {
        axis->setTitleBrush(Qt::black);
        axis->setLabelsColor(Qt::black);
    }
    frequencyAxis_->setMinorGridLineVisible(true);
    frequencyAxis_->setMinorGridLinePen(QPen(QColor(235, 235, 235), 1));
    // The frequency axis keeps its line, ticks and grid; its labels and title are the view's own,
    // in the room the chart's bottom margin keeps for them.
    frequencyAxis_->setLabelsVisible(false);
    frequencyTitle_ = new QGraphicsSimpleTextItem(tr("Frequency [Hz]"), chart);
    frequencyTitle_->setFont(levelAxis_->titleFont());
    // Room for one row of labels and one of title, with a gap above each. placeOverlays() stacks
    // them with the same fonts and gaps, so the two must change together. Font heights of 15 and
    // 16 give 15 + 16 + 2 * 4 = 39 pixels, and a bottom margin of 45.
    const int labelRows = QFontMetrics(levelAxis_->labelsFont()).height()
                          + QFontMetrics(levelAxis_->titleFont()).height() + 2 * kFrequencyLabelGap;
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin + labelRows));

    bandItem_ = new QGraphicsRectItem(chart);
    bandItem_->setPen(QPen(QColor(200, 120, 0), 1));
    bandItem_->setBrush(QColor(255, 190, 0, 110));
    // This comes to 3.5, over the axes and their grid but under the series, so the shading does
    // not tint the curves.
    bandItem_->setZValue(kMarkZ - 1);
    bandItem_->hide();
    markItem_ = new QGraphicsEllipseItem(chart);
    markItem_->setPen(QPen(QColor(120, 0, 0), 2));
    markItem_->setZValue(kMarkZ);
    markItem_->hide();
    // The items are children of the chart and not of the plot area, so they stay where they are
    // when a resize, a moved legend or wider level labels shift the plot. They have to be placed
    // again each time.
    connect(chart, &QChart::plotAreaChanged, this, &TSpectrumChartView::placeOverlays);

    contextMenu()->addAction(tr("Save picture..."), this, &TSpectrumChartView::savePictureRequested);
    contextMenu()->addAction(tr("Copy data"), this, &TSpectrumChartView::copyDataRequested);
    restoreHomeRanges();
}

TSpectrumChartView::~TSpectrumChartView() = default;

void TSpectrumChartView::addSeries(QAbstractSeries* series)
{
    // The series has to be in the chart before it can be attached to the chart's axes.
    chart()->addSeries(series);
    series->attachAxis(frequencyAxis_);
    series->attachAxis(levelAxis_);
    placeLegend();
}

void TSpectrumChartView::removeSeries(QAbstractSeries* series, QObject* owner)
{
    chart()->removeSeries(series);
    // Removal makes the chart give up its ownership, so without a new parent nothing would delete
    // the series.
    series->setParent(owner);
    placeLegend();
}

void TSpectrumChartView::resizeEvent(QResizeEvent* event)
{
    TGestureChartView::resizeEvent(event);
    placeLegend();
}

// Above the plot while its entries fit side by side; Qt would cut their names short otherwise
// ("Switching frequ..."), so a narrower chart stacks them right of the plot.
void TSpectrumChartView::placeLegend()
{
    // Two names 100 and 120 pixels wide need 100 + 40 + 120 + 40 = 300 pixels, so the legend stays
    // on top down to a view width of 312, which is 300 plus both margins.
    QLegend* legend = chart()->legend();
    const QFontMetrics metrics(legend->font());
    int needed = 0;
    for (QLegendMarker* marker : legend->markers())
        needed += metrics.horizontalAdvance(marker->label()) + kLegendEntryRoom;
    const Qt::Alignment side = needed <= width() - 2 * kChartMargin ? Qt::AlignTop : Qt::AlignRight;
    // Setting the alignment lays the chart out again, so it is set only when the side really
    // changes.
    if (legend->alignment() != side)
        legend->setAlignment(side);
}

void TSpectrumChartView::setVerticalLines(const QString& group, const QList<double>& frequencies, const QPen& pen)
{
    // An unknown group is created here. An empty list of frequencies removes the group's lines but
    // leaves the group itself in the map.
    LineGroup& lines = lineGroups_[group];
    // Deleting a graphics item also takes it out of its scene and its parent, so the old lines
    // need no other removal.
    qDeleteAll(lines.items);
    lines.items.clear();
    lines.frequencies = frequencies;
    lines.pen = pen;
    // One item per frequency, in the same order: placeOverlays() pairs the two lists by index.
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        auto* item = new QGraphicsLineItem(chart());
        item->setPen(pen);
        item->setZValue(kVerticalLinesZ);
        lines.items << item;
    }
    placeOverlays();
}

QList<double> TSpectrumChartView::verticalLines(const QString& group) const
{
    const auto lines = lineGroups_.find(group);
    return lines == lineGroups_.end() ? QList<double>() : lines->second.frequencies;
}

void TSpectrumChartView::setMark(std::optional<QPointF> point)
{
    mark_ = point;
    placeOverlays();
}

// Straight from the axes' ranges, which hold before any series is on them.
QPointF TSpectrumChartView::positionOf(double frequency, double level) const
{
    // On an axis from 20 to 20000 Hz the logarithms run from 1.301 to 4.301, so 200 Hz, at 2.301,
    // lies a third of the way across. Nothing is clamped: a value outside the ranges gives a point
    // outside the plot, and callers decide whether to hide or cut it. The result is in chart
    // coordinates, which the chart's child items use directly.
    const QRectF plot = chart()->plotArea();
    const double from = std::log10(frequencyAxis_->min()), to = std::log10(frequencyAxis_->max());
    const double x = plot.left() + (std::log10(frequency) - from) / (to - from) * plot.width();
    const double y =
        plot.bottom() - (level - levelAxis_->min()) / (levelAxis_->max() - levelAxis_->min()) * plot.height();
    return {x, y};
}

void TSpectrumChartView::placeOverlays()
{
    const QRectF plot = chart()->plotArea();
    for (auto& [group, lines] : lineGroups_)
        for (qsizetype i = 0; i < lines.items.size(); ++i) {
            const double f = lines.frequencies[i];
            const bool inView = f >= frequencyAxis_->min() && f <= frequencyAxis_->max();
            lines.items[i]->setVisible(inView);
            if (inView) {
                // Only x is used, so the level passed along does not matter.
                const double x = positionOf(f, 0.0).x();
                lines.items[i]->setLine(x, plot.bottom(), x, plot.top());
            }
        }
    const QRectF whole = chart()->rect();
    const double labelTop = plot.bottom() + kFrequencyLabelGap;
    for (const FrequencyLabel& label : frequencyLabels_) {
        const double x = positionOf(label.frequency, 0.0).x();
        QRectF text = label.text->boundingRect();
        text.moveTo(x - text.width() / 2, labelTop);
        // A label reaching past the chart's edge would be cut: it is left out.
        label.text->setVisible(x >= plot.left() - 0.5 && x <= plot.right() + 0.5 && whole.contains(text));
        label.text->setPos(text.topLeft());
        label.gridLine->setLine(x, plot.bottom(), x, plot.top());
        // A grid line goes with its label, so a label left out at the edge leaves no unexplained
        // line behind.
        label.gridLine->setVisible(label.text->isVisible());
    }
    const QRectF title = frequencyTitle_->boundingRect();
    frequencyTitle_->setPos(plot.center().x() - title.width() / 2,
                            labelTop + QFontMetrics(levelAxis_->labelsFont()).height() + kFrequencyLabelGap);

    bandItem_->setVisible(shadedBand_.has_value());
    if (shadedBand_) {
        // The band is cut to the plot: on an axis starting at 20 Hz, a band from 10 to 100 Hz
        // begins at the plot's left edge. A lower end of 0 Hz does so too, as its logarithm is
        // minus infinity.
        const double left = std::max(plot.left(), positionOf(shadedBand_->first, 0.0).x());
        const double right = std::min(plot.right(), positionOf(shadedBand_->second, 0.0).x());
        // A band wholly outside the view ends up with its right edge at or before its left one
        // after the cut, and is hidden.
        bandItem_->setVisible(right > left);
        bandItem_->setRect(left, plot.top(), right - left, plot.height());
    }

    // A point outside the plot hides the ring instead of holding it at the edge, and mark_ keeps
    // the point so that the ring returns when the ranges include it again.
    const bool markInView = mark_ && plot.contains(positionOf(mark_->x(), mark_->y()));
    markItem_->setVisible(markInView);
    if (markInView) {
        const QPointF at = positionOf(mark_->x(), mark_->y());
        markItem_->setRect(at.x() - kMarkRadius, at.y() - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius);
    }
}

// The new home ranges are stored in any case but shown only if the user has not zoomed or panned;
// otherwise they wait for the next restore. Both frequencies must be above zero, because
// homeRanges() takes their logarithms.
void TSpectrumChartView::setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel)
{
    homeFrom_ = fromHz;
    homeTo_ = toHz;
    homeMin_ = minLevel;
    homeMax_ = maxLevel;
    if (!hasFixedRanges())
        restoreHomeRanges();
}

// The frequency axis in decades, where the plot is linear; the level span twice, for the one
// value axis.
AxisRanges TSpectrumChartView::homeRanges() const
{
    const Span levels{homeMin_, homeMax_};
    return {{std::log10(homeFrom_), std::log10(homeTo_)}, levels, levels};
}

AxisRanges TSpectrumChartView::shownRanges() const
{
    const Span levels{levelAxis_->min(), levelAxis_->max()};
    return {{std::log10(frequencyAxis_->min()), std::log10(frequencyAxis_->max())}, levels, levels};
}

// The reverse of shownRanges(): the bottom span is in decades, so 2 to 3 shows 100 to 1000 Hz. Of
// the two level spans only the left one is read. placeOverlays() comes last because it needs the
// new ranges and the new labels.
void TSpectrumChartView::showRanges(const AxisRanges& ranges)
{
    const double from = std::pow(10.0, ranges.bottom.min), to = std::pow(10.0, ranges.bottom.max);
    frequencyAxis_->setRange(from, to);
    labelFrequencies(from, to);
    tessary::chart::showSpan(levelAxis_, ranges.left, kLevelTickTarget);
    placeOverlays();
}

void TSpectrumChartView::labelFrequencies(double fromHz, double toHz)
{
    // The labels belong to the span in view and are built anew for each one. New items have no
    // position yet, so placeOverlays() must follow.
    for (const FrequencyLabel& label : frequencyLabels_) {
        delete label.text;
        delete label.gridLine;
    }
    frequencyLabels_.clear();
    for (const tessary::chart::LogTick& tick : tessary::chart::logAxisTicks(fromHz, toHz)) {
        // Ticks without a label get no grid line here, as the axis draws its own minor grid. From
        // 20 to 20000 Hz, three decades, only 100, 1000 and 10000 are labelled.
        if (!tick.labelled)
            continue;
        auto* text = new QGraphicsSimpleTextItem(QString::number(tick.value, 'g', 6), chart());
        text->setFont(levelAxis_->labelsFont());
        auto* gridLine = new QGraphicsLineItem(chart());
        gridLine->setPen(frequencyAxis_->gridLinePen());
        gridLine->setZValue(kGridZ);
        frequencyLabels_ << FrequencyLabel{tick.value, text, gridLine};
    }
}

QStringList TSpectrumChartView::frequencyLabels() const
{
    QStringList texts;
    for (const FrequencyLabel& label : frequencyLabels_)
        if (label.text->isVisible())
            texts << label.text->text();
    return texts;
}

void TSpectrumChartView::setShadedBand(std::optional<std::pair<double, double>> band)
{
    shadedBand_ = band;
    placeOverlays();
}

// Halfway across an axis from 20 to 20000 Hz this gives about 632 Hz, the middle in decades. A
// position beside the plot is not clamped, so a drag past either end reports frequencies beyond
// the axis range.
double TSpectrumChartView::frequencyAt(const QPoint& viewportPosition) const
{
    const QRectF plot = chart()->plotArea();
    const double x = chart()->mapFromScene(mapToScene(viewportPosition)).x();
    const double from = std::log10(frequencyAxis_->min()), to = std::log10(frequencyAxis_->max());
    return std::pow(10.0, from + (x - plot.left()) / plot.width() * (to - from));
}

// The strip under the plot area where the frequency labels stand.
bool TSpectrumChartView::onFrequencyLabels(const QPoint& viewportPosition) const
{
    const QRectF plot = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(viewportPosition));
    // The plot's bottom edge itself is excluded because it counts as plot area, so one press
    // cannot belong to both.
    return at.x() >= plot.left() && at.x() <= plot.right() && at.y() > plot.bottom()
           && at.y() <= chart()->rect().bottom();
}

void TSpectrumChartView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && onFrequencyLabels(at)) {
        // The base class does not see this press, so it starts no zoom from it.
        event->accept();
        axisDragFrom_ = frequencyAt(at);
        return;
    }
    // The press is remembered as a possible click and still passed on, since the same press may
    // turn into a zoom.
    if (event->button() == Qt::LeftButton && chart()->plotArea().contains(chart()->mapFromScene(mapToScene(at))))
        clickAt_ = at;
    TGestureChartView::mousePressEvent(event);
}

void TSpectrumChartView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (axisDragFrom_) {
        event->accept();
        emit frequencyAxisDragged(*axisDragFrom_, frequencyAt(at), false);
        return;
    }
    // Once the pointer has moved far enough the click is forgotten for good, so coming back to the
    // starting point before the release does not count as a click.
    if (clickAt_ && (at - *clickAt_).manhattanLength() >= QApplication::startDragDistance())
        clickAt_.reset();
    TGestureChartView::mouseMoveEvent(event);
}

void TSpectrumChartView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (axisDragFrom_ && event->button() == Qt::LeftButton) {
        event->accept();
        // The drag is cleared before the signal goes out, so a slot that looks at the view or
        // sends it further events finds the drag over.
        const double from = *std::exchange(axisDragFrom_, std::nullopt);
        emit frequencyAxisDragged(from, frequencyAt(at), true);
        return;
    }
    // Decided before clickAt_ is reset below. The distance is checked again because the release
    // may lie further away than the last move reported.
    const bool clicked = event->button() == Qt::LeftButton && clickAt_
                         && (at - *clickAt_).manhattanLength() < QApplication::startDragDistance();
    clickAt_.reset();
    TGestureChartView::mouseReleaseEvent(event);
    // The signal is sent after the base class has handled the release, so whatever a slot does to
    // the chart comes after that handling.
    if (clicked) {
        const QPointF value = chart()->mapToValue(chart()->mapFromScene(mapToScene(at)));
        emit plotClicked(frequencyAt(at), value.y());
    }
}

void TSpectrumChartView::hovered(const QPointF& chartPosition)
{
    // The position arrives in chart coordinates already, so it needs no mapping from the viewport
    // as in the mouse handlers.
    const QPointF value = chart()->mapToValue(chartPosition);
    emit pointedAt(value.x(), value.y());
}
