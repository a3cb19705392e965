// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_view.h"

#include "ui/campbell_diagram.h"

#include <QPainter>

// Draws in two layers: the diagram into a cached image, then the cursor straight onto the widget,
// so moving the cursor repaints without redrawing the diagram.
CampbellView::CampbellView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so each branch of paintEvent must cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CampbellView::setDiagram(std::shared_ptr<const tessary::CampbellDiagram> diagram)
{
    diagram_ = std::move(diagram);
    cursorSpeed_.reset();
    // An empty image has size 0 x 0, which makes the next paint rebuild it.
    picture_ = QImage();
    update();
}

void CampbellView::setCursorSpeed(std::optional<double> speed)
{
    if (speed == cursorSpeed_)
        return;
    cursorSpeed_ = speed;
    update();
}

void CampbellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!diagram_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5, 801 x 600 becomes 1202 x 900 pixels.
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    if (picture_.size() != devicePixels) {
        picture_ = QImage(devicePixels, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        QPainter picturePainter(&picture_);
        picturePainter.setFont(font());
        diagram_->paint(picturePainter, QRectF(rect()));
    }
    painter.drawImage(QPointF(0.0, 0.0), picture_);
    if (cursorSpeed_)
        diagram_->paintCursor(painter, QRectF(rect()), *cursorSpeed_);
}
