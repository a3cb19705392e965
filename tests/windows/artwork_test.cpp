// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icons the windows take from the build's renderings, and the icons read on first use: each
// must draw exactly what Qt draws from the SVG or the style itself.
#include "ui/artwork.h"
#include "ui/shell/deferred_icon.h"
#include "ui/shell/lazy_icon_style.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws icons by two routes and demands identical pixels: the route the program uses, and plain Qt
// as the reference. This helper is the common step, turning an icon into an image of one fixed
// format, because images in different formats do not compare equal. The tests also check what
// pixels cannot show, such as the sizes an icon reports and how often a deferred one is made.
QImage pixels(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TEST(PrerenderedIcons, DrawWhatQtDrawsFromTheSvgAtEachSizeAndInTheDisabledLook)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
    const struct {
        QIcon icon;
        const char* svg;
        int side;
    } cases[] = {
        {tessary::programIcon(), ":/art/gear.svg", 16},
        {tessary::programIcon(), ":/art/gear.svg", 32},
        {tessary::programIcon(), ":/art/gear.svg", 64},
        {tessary::programIcon(), ":/art/gear.svg", 128},
        {tessary::glyphIcon(":/art/abort.svg", 18), ":/art/abort.svg", 18},
        {tessary::glyphIcon(":/art/no.svg", 18), ":/art/no.svg", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.svg) + " at " + std::to_string(c.side));
        EXPECT_FALSE(c.icon.availableSizes().isEmpty()) << "an SVG icon, not the build's rendering";
        const QIcon fromSvg(QString::fromLatin1(c.svg));
        EXPECT_EQ(pixels(c.icon, c.side), pixels(fromSvg, c.side));
        EXPECT_EQ(pixels(c.icon, c.side, QIcon::Disabled), pixels(fromSvg, c.side, QIcon::Disabled));
    }
    // The X11 platform sends a window manager every size an icon has, and these four for an SVG.
    EXPECT_EQ(tessary::programIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
}

TEST(DeferredIcon, IsMadeOnceWhenFirstUsedAndDrawsTheMadeIcon)
{
    int made = 0;
    const QIcon made32(tessary::renderArtwork(":/art/gear.svg", QSize(32, 32)));
    // The function captures made and made32 by reference and runs later, so both must outlive the
    // first use of the icon.
    const QIcon icon = tessary::deferredIcon([&] {
        ++made;
        return made32;
    });
    // Copied before the first use. Drawing the copy must also serve the original, so the count
    // stays at one for both.
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(pixels(copy, 32), pixels(made32, 32));
    EXPECT_EQ(icon.availableSizes(), made32.availableSizes());
    // An icon does not offer more than its largest pixmap, so asking for 64 yields 32.
    EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(32, 32));
    EXPECT_EQ(made, 1);
}

TEST(LazyIconStyle, OverflowIconsDrawAsTheWrappedStyleDrawsThemInBothDirections)
{
    auto style = std::make_unique<tessary::LazyIconStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // The last digit tells the direction, 0 for left to right and 1 for right to left; the
            // digits before it are the icon's number.
            SCOPED_TRACE(int(icon) * 10 + int(direction));
            QStyleOption option;
            option.direction = direction;
            const QIcon lazy = style->standardIcon(icon, &option);
            // The wrapped style gets the same option, so direction is the same on both sides and
            // only the route differs.
            const QIcon direct = style->baseStyle()->standardIcon(icon, &option);
            EXPECT_EQ(lazy.availableSizes(), direct.availableSizes());
            EXPECT_EQ(pixels(lazy, 16), pixels(direct, 16));
        }
}
