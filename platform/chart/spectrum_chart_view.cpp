// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_chart_view.h"

#include <QApplication>
#include <QGraphicsLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

namespace {

// As the main chart: a thinner rectangle is an unsteady click, not a wish to magnify a sliver.
constexpr double kMinimumZoomPixels = 3.0;
constexpr int kChartMargin = 6;

}  // namespace

TSpectrumChartView::TSpectrumChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    setRenderHint(QPainter::Antialiasing, false);
    setFocusPolicy(Qt::NoFocus);
    // Right presses are the pan's; the menu comes on a right click without a drag (see release).
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);

    frequencyAxis_ = new QLogValueAxis;
    frequencyAxis_->setBase(10.0);
    frequencyAxis_->setLabelFormat(QStringLiteral("%g"));
    frequencyAxis_->setMinorTickCount(8);  // the 2, 3, ... 9 of each decade
    frequencyAxis_->setTitleText(tr("Frequency [Hz]"));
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

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    menu_ = new QMenu(this);
    menu_->addAction(tr("Save picture..."), this, &TSpectrumChartView::savePictureRequested);
    menu_->addAction(tr("Copy data"), this, &TSpectrumChartView::copyDataRequested);
    restoreHomeRanges();
}

TSpectrumChartView::~TSpectrumChartView() = default;

void TSpectrumChartView::addSeries(QAbstractSeries* series)
{
    chart()->addSeries(series);
    series->attachAxis(frequencyAxis_);
    series->attachAxis(levelAxis_);
}

void TSpectrumChartView::setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel)
{
    homeFrom_ = fromHz;
    homeTo_ = toHz;
    homeMin_ = minLevel;
    homeMax_ = maxLevel;
    if (!rangesFixed_)
        restoreHomeRanges();
}

void TSpectrumChartView::restoreHomeRanges()
{
    rangesFixed_ = false;
    frequencyAxis_->setRange(homeFrom_, homeTo_);
    levelAxis_->setRange(homeMin_, homeMax_);
    levelAxis_->setTickType(QValueAxis::TicksDynamic);
    levelAxis_->setTickAnchor(0.0);
    levelAxis_->setTickInterval(10.0);
}

QPointF TSpectrumChartView::chartPosition(const QPoint& viewportPosition) const
{
    return chart()->mapFromScene(mapToScene(viewportPosition));
}

void TSpectrumChartView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (drag_ != Drag::None)
        endDrag();  // the release went elsewhere, say to a window that opened meanwhile
    dragStart_ = event->position().toPoint();
    lastPan_ = dragStart_;
    const bool inPlot = chart()->plotArea().contains(chartPosition(dragStart_));
    if (event->button() == Qt::LeftButton && inPlot) {
        drag_ = Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        // Outside the plot a right press can only become the menu's click.
        drag_ = Drag::Pan;
        if (inPlot)
            viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void TSpectrumChartView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint position = event->position().toPoint();
    if (drag_ == Drag::Zoom) {
        rubberBand_->setGeometry(QRect(dragStart_, position).normalized());
        rubberBand_->show();
    } else if (drag_ == Drag::Pan && chart()->plotArea().contains(chartPosition(dragStart_))) {
        const QPoint step = position - lastPan_;
        // scroll() moves the view, so the chart follows the hand the other way round in x.
        chart()->scroll(-step.x(), step.y());
        lastPan_ = position;
        if (step != QPoint())
            rangesFixed_ = true;
    } else if (drag_ == Drag::None) {
        const QPointF at = chartPosition(position);
        if (chart()->plotArea().contains(at)) {
            const QPointF value = chart()->mapToValue(at);
            emit pointedAt(value.x(), value.y());
        }
    }
}

void TSpectrumChartView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = drag_ == Drag::Pan ? Qt::RightButton : Qt::LeftButton;
    if (drag_ == Drag::None || event->button() != button)
        return;
    const Drag finished = drag_;
    endDrag();
    const QPoint travel = event->position().toPoint() - dragStart_;
    const bool click = travel.manhattanLength() < QApplication::startDragDistance();
    if (finished == Drag::Pan) {
        if (click)
            menu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (click)
        return;
    if (travel.x() > 0 && travel.y() > 0) {
        const QRectF rect = QRectF(chartPosition(dragStart_), chartPosition(event->position().toPoint()))
                                .intersected(chart()->plotArea());
        if (rect.width() < kMinimumZoomPixels || rect.height() < kMinimumZoomPixels)
            return;
        chart()->zoomIn(rect);
        rangesFixed_ = true;
    } else {
        restoreHomeRanges();
    }
}

void TSpectrumChartView::endDrag()
{
    drag_ = Drag::None;
    rubberBand_->hide();
    viewport()->unsetCursor();
}
