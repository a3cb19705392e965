// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A paint device that hands everything painted on it to another painter, with the clip applied to
// the shapes themselves. Qt's SVG writer ignores a painter's clip, so a chart drawn straight into
// it spills its curves, bars and markers past the plot area; drawn through this device, the
// drawing keeps to the plot area as the PNG does.
//
// The clip is taken as its bounding rectangle, which is exact for the rectangles the charts clip
// to. Lines and outlines are cut where they leave it, filled shapes are intersected with it,
// pictures are cropped to it, and a text is left out when it lies wholly outside it.
#pragma once

#include <QPaintDevice>
#include <QSize>

#include <memory>

class QPainter;
class QPaintEngine;

namespace tessary::chart {

class ClippingDevice : public QPaintDevice {
public:
    // target: an active painter on the real device; size and dotsPerInch: what this device
    // reports to whoever paints on it (a widget lays out its text for that resolution).
    ClippingDevice(QPainter& target, QSize size, int dotsPerInch);
    ~ClippingDevice() override;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> engine_;
    QSize size_;
    int dotsPerInch_;
};

}  // namespace tessary::chart
