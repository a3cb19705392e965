// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipping_device.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <optional>

namespace tessary::chart {

namespace {

// The part of the segment from a to b inside the rectangle, if any (Liang and Barsky's method).
std::optional<QLineF> segmentInside(QPointF a, QPointF b, const QRectF& area)
{
    // A point a + t(b - a) lies on the inner side of an edge while t * towards <= room, in the
    // order left, right, top, bottom. With x from 0 to 10, a at x = -5 and b at x = 15, the left
    // edge gives enter = 5/20 = 0.25 and the right edge leave = 15/20 = 0.75, so the piece runs
    // from x = 0 to x = 10.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double towards[4] = {-dx, dx, -dy, dy};
    const double room[4] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
    double enter = 0.0;
    double leave = 1.0;
    for (int side = 0; side < 4; ++side) {
        // Parallel to this edge there is no crossing to compute, and the division below would be
        // by zero. The segment is wholly outside or not limited by this edge; lying exactly on it
        // (room 0) counts as inside.
        if (towards[side] == 0.0) {
            if (room[side] < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = room[side] / towards[side];
        if (towards[side] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return std::nullopt;
    }
    return QLineF(a + enter * (b - a), a + leave * (b - a));
}

// The pieces of the path's outline inside the rectangle, as open lines.
QPainterPath outlineInside(const QPainterPath& path, const QRectF& area)
{
    QPainterPath inside;
    // Flattening turns curves into short straight segments, which is what segmentInside can cut.
    for (const QPolygonF& line : path.toSubpathPolygons()) {
        bool continues = false;
        for (qsizetype i = 1; i < line.size(); ++i) {
            const std::optional<QLineF> piece = segmentInside(line[i - 1], line[i], area);
            if (!piece) {
                continues = false;
                continue;
            }
            // A new subpath starts only where the line was interrupted. Pieces that meet at a
            // vertex inside the rectangle stay connected, so the pen's joins and dash pattern run
            // on through it.
            if (!continues)
                inside.moveTo(piece->p1());
            inside.lineTo(piece->p2());
            continues = piece->p2() == line[i];
        }
    }
    return inside;
}

// Edges that merely touch count as overlapping. QRectF::intersects would not do: it reports false
// for a rectangle of zero width or height, and that is what a vertical or horizontal line has as
// its bounds.
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

class ClippingEngine final : public QPaintEngine {
public:
    explicit ClippingEngine(QPainter& target) : QPaintEngine(AllFeatures), target_(target) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The state is read from the painter at each drawing call instead.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    void drawPath(const QPainterPath& path) override { draw(path, true); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 1)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        // A polyline stays open and is passed on as unfilled, even when the painter has a brush
        // set.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        draw(path, mode != PolylineMode);
    }

    void drawPixmap(const QRectF& area, const QPixmap& pixmap, const QRectF& source) override
    {
        // A copy, because visiblePart cuts the source rectangle in place.
        QRectF shownSource = source;
        if (const std::optional<QRectF> shown = visiblePart(area, shownSource))
            target_.drawPixmap(*shown, pixmap, shownSource);
    }

    void drawImage(const QRectF& area, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        QRectF shownSource = source;
        if (const std::optional<QRectF> shown = visiblePart(area, shownSource))
            target_.drawImage(*shown, image, shownSource, flags);
    }

    // Text drawn without its characters (glyphs alone) becomes the glyphs' outlines, as Qt's SVG
    // writer itself would draw it, clipped like any shape.
    void drawTextItem(const QPointF& at, const QTextItem& text) override
    {
        if (text.text().isEmpty()) {
            QPaintEngine::drawTextItem(at, text);
            return;
        }
        // Must come before the font is set below, since it gives the target the painter's own
        // font.
        const std::optional<QRectF> clip = takeState();
        // The item's font marks none of its properties as set, so the painter would replace
        // every one of them with its own.
        QFont font = text.font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        target_.setFont(font);
        // The metrics' rectangle is relative to the start of the baseline, hence the shift by at.
        // A text that overlaps the clip even partly is drawn whole.
        if (clip && !overlaps(*clip, QFontMetricsF(font).boundingRect(text.text()).translated(at)))
            return;
        target_.drawText(at, text.text());
    }

private:
    // Gives the target the painter's state; returns the clip in the painter's coordinates.
    std::optional<QRectF> takeState()
    {
        const QPainter& source = *painter();
        // This replaces the target's transform rather than adding to it, and covers the painter's
        // window and viewport mapping too.
        if (target_.transform() != source.combinedTransform())
            target_.setTransform(source.combinedTransform());
        target_.setPen(source.pen());
        target_.setBrush(source.brush());
        target_.setBrushOrigin(source.brushOrigin());
        target_.setFont(source.font());
        target_.setOpacity(source.opacity());
        target_.setRenderHints(source.renderHints());
        target_.setBackground(source.background());
        target_.setBackgroundMode(source.backgroundMode());
        // No clip means "draw everything" to the callers; an empty clip is still a clip and leaves
        // them with little or nothing to draw.
        if (!source.hasClipping())
            return std::nullopt;
        return source.clipBoundingRect();
    }

    void draw(const QPainterPath& path, bool filled)
    {
        const std::optional<QRectF> clip = takeState();
        // Brush and pen are read from the target, so takeState() has to run first.
        const bool fill = filled && target_.brush().style() != Qt::NoBrush;
        const bool stroke = target_.pen().style() != Qt::NoPen;
        // The control points enclose the curves but may reach further than they do; at worst a
        // path that fits is cut needlessly.
        const QRectF bounds = path.controlPointRect();
        // A path wholly inside goes on untouched, with its curves and closed subpaths intact. An
        // unfilled one takes strokePath, as drawPath would also fill it with the brush.
        if (!clip || clip->contains(bounds)) {
            if (fill && stroke)
                target_.drawPath(path);
            else if (fill)
                target_.fillPath(path, target_.brush());
            else if (stroke)
                target_.strokePath(path, target_.pen());
            return;
        }
        if (!overlaps(*clip, bounds))
            return;
        // Fill and outline are cut separately: stroking the intersected shape would draw a pen
        // line along the clip's edge where the shape was cut. The fill goes first so that the
        // outline lies on top.
        if (fill) {
            QPainterPath area;
            area.addRect(*clip);
            target_.fillPath(path.intersected(area), target_.brush());
        }
        if (stroke)
            target_.strokePath(outlineInside(path, *clip), target_.pen());
    }

    // The part of area inside the clip, with source cut down to match; nothing when none is.
    std::optional<QRectF> visiblePart(const QRectF& area, QRectF& source)
    {
        const std::optional<QRectF> clip = takeState();
        if (!clip)
            return area;
        const QRectF shown = area.intersected(*clip);
        // Also keeps an area without width or height from reaching the divisions below.
        if (shown.isEmpty() || area.isEmpty())
            return std::nullopt;
        // Source pixels per unit of area. A source 100 wide shown 200 wide gives 0.5; if the clip
        // hides the first 50 units, the source starts 25 pixels further in and is 75 wide.
        const double scaleX = source.width() / area.width();
        const double scaleY = source.height() / area.height();
        source = QRectF(source.x() + (shown.x() - area.x()) * scaleX, source.y() + (shown.y() - area.y()) * scaleY,
                        shown.width() * scaleX, shown.height() * scaleY);
        return shown;
    }

    // Not owned; it must outlive the engine.
    QPainter& target_;
};

}  // namespace

ClippingDevice::ClippingDevice(QPainter& target, QSize size, int dotsPerInch)
    : engine_(std::make_unique<ClippingEngine>(target)), size_(size), dotsPerInch_(dotsPerInch)
{
}

ClippingDevice::~ClippingDevice() = default;

// The device keeps ownership, and every call returns the same engine.
QPaintEngine* ClippingDevice::paintEngine() const
{
    return engine_.get();
}

int ClippingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Derived from the pixel size so that it agrees with the resolution: 960 pixels at 96 dots per
    // inch are 254 mm.
    case PdmWidthMM: return qRound(size_.width() * 25.4 / dotsPerInch_);
    case PdmHeightMM: return qRound(size_.height() * 25.4 / dotsPerInch_);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    // Logical and physical resolution are the same.
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dotsPerInch_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

}  // namespace tessary::chart
