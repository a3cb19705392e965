// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a picture file: an SVG drawing shows what the PNG shows, nothing past the plot
// area, and the file's type follows the type chosen in the dialog. And the chart's axes with
// values no sensible data set holds.
#include "chart_fixture.h"
#include "data/errors.h"
#include "platform/chart/chart_picture.h"
#include "support/librsvg_picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <limits>

namespace tessary::testing {
namespace {

using chart::PictureFormat;

// Pixels of the traces' strong colours outside the plot area, with a pixel's grace for the
// antialiased edge. The legend's entries and the red foot have them too, in both pictures.
int traceColouredPixelsOutside(const QImage& picture, const QRect& plot)
{
    const QRect inside = plot.adjusted(-2, -2, 2, 2);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (inside.contains(x, y))
                continue;
            const QColor colour = picture.pixelColor(x, y);
            const bool red = colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
            const bool green = colour.green() > 100 && colour.red() < 60 && colour.blue() < 60;
            const bool blue = colour.blue() > 200 && colour.red() < 80 && colour.green() < 80;
            count += red || green || blue;
        }
    return count;
}

TEST_F(ChartTest, AnSvgDrawingKeepsToThePlotAreaAsThePngDoes)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    // Zoomed into the middle: every trace runs on past each edge of the plot area.
    view.bottomAxis()->setRange(20.0, 40.0);
    view.leftAxis()->setRange(-0.1, 0.1);
    view.rightAxis()->setRange(110.0, 120.0);
    settle();
    const QRect plot = view.mapFromScene(view.chart()->mapToScene(view.chart()->plotArea())).boundingRect();

    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("chart.png"));
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    chart::saveChartPicture(view, png);
    chart::saveChartPicture(view, svg);

    const QImage grabbed(png);
    ASSERT_EQ(grabbed.size(), view.size());
    // Rendered by Qt's own SVG renderer and by librsvg, which most viewers on the desktop use.
    QSvgRenderer drawing(svg);
    ASSERT_TRUE(drawing.isValid());
    QImage rendered(view.size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    drawing.render(&painter);
    painter.end();
    const QImage byLibrsvg = renderedByLibrsvg(svg, view.size(), folder.filePath(QStringLiteral("librsvg.png")));
    ASSERT_FALSE(byLibrsvg.isNull()) << "rsvg-convert (Debian: librsvg2-bin) could not render the drawing";

    // Outside the plot area the drawing shows what the picture shows (the traces would add
    // thousands of pixels there), give or take the two renderers' antialiasing of the texts.
    const int outsideInPicture = traceColouredPixelsOutside(grabbed, plot);
    EXPECT_LE(traceColouredPixelsOutside(rendered, plot), outsideInPicture + outsideInPicture / 5);
    EXPECT_LE(traceColouredPixelsOutside(byLibrsvg, plot), outsideInPicture + outsideInPicture / 5);
    // The traces are drawn inside, in the drawing as in the picture.
    EXPECT_GT(traceColouredPixelsOutside(rendered, QRect()), 1000);
}

// Qt's warnings while the chart shows a data set, such as its refusal of an axis range that is
// not finite.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::keep); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& caught()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            caught() << message;
    }
    QtMessageHandler previous_;
};

TEST_F(ChartTest, ExtremeValuesGiveFiniteAxesAndShortLabels)
{
    auto dataSet = demoDataSet();
    for (int32_t column = 1; column <= dataSet->ColCount(); ++column) {
        dataSet->SetElement(2, column, column % 2 ? 1e308 : -1e308);
        dataSet->SetElement(4, column, std::numeric_limits<double>::max());
    }
    QtWarnings::caught().clear();
    {
        const QtWarnings warnings;
        traceStep(dataSet.get());
        settle();
    }
    EXPECT_EQ(QtWarnings::caught(), QStringList());
    for (QValueAxis* axis : {view.bottomAxis(), view.leftAxis(), view.rightAxis()}) {
        SCOPED_TRACE(axis->titleText().toStdString());
        EXPECT_TRUE(std::isfinite(axis->min()) && std::isfinite(axis->max()));
        EXPECT_LT(axis->min(), axis->max());
        for (const double value : {axis->min(), axis->max()})
            EXPECT_LE(QString::asprintf(axis->labelFormat().toLatin1().constData(), value).size(), 12)
                << axis->labelFormat().toStdString();
    }
}

TEST(PictureTarget, TheTypeFollowsTheChosenFilter)
{
    const QString png = QStringLiteral("PNG picture (*.png)");
    const QString svg = QStringLiteral("SVG drawing (*.svg)");
    struct Case {
        QString chosen;
        QString filter;
        QString path;  // empty: refused
        PictureFormat format;
    };
    const Case cases[] = {
        {"/d/name", svg, "/d/name.svg", PictureFormat::Svg},
        {"/d/name", png, "/d/name.png", PictureFormat::Png},
        {"/d/name.SVG", svg, "/d/name.SVG", PictureFormat::Svg},
        {"/d/name.png", png, "/d/name.png", PictureFormat::Png},
        // An extension of the other offered type is the user's choice of that type.
        {"/d/name.svg", png, "/d/name.svg", PictureFormat::Svg},
        {"/d/name.png", svg, "/d/name.png", PictureFormat::Png},
        {"/d/name.jpg", png, "", PictureFormat::Png},
        {"/d/my.chart", svg, "", PictureFormat::Svg},
        // Without a chosen type (a name given by the program) the extension decides.
        {"/d/name.Svg", "", "/d/name.Svg", PictureFormat::Svg},
        {"/d/name", "", "/d/name", PictureFormat::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString() + " under " + c.filter.toStdString());
        if (c.path.isEmpty()) {
            try {
                chart::pictureTarget(c.chosen, c.filter);
                ADD_FAILURE() << "not refused";
            } catch (const Error& error) {
                EXPECT_NE(error.message().find("Not saved"), std::string::npos) << error.message();
            }
            continue;
        }
        const chart::PictureTarget target = chart::pictureTarget(c.chosen, c.filter);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.format, c.format);
    }
}

}  // namespace
}  // namespace tessary::testing
