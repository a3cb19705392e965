// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window on a real X server: the loading holds the user-interface thread, so every
// step of the bar must be on the screen before the step returns, seen by another client of the
// server (a screenshot tool), not only in the program's own buffers.
#include "support/find_control.h"
#include "ui/init.h"
#include "ui/shell/fonts.h"
#include "virtual_screen.h"

#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

using tessary::release::VirtualScreen;
using tessary::testing::control;

namespace {

// Colour by colour: a screenshot read from a file carries a colour space and pixel ratio that a
// widget's own rendering does not.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

}  // namespace

TEST(ProgressWindowOnScreen, EachStepIsOnTheScreenBeforeTheLoadingGoesOn)
{
    if (!VirtualScreen::toolsAvailable())
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb, xdotool, imagemagick)";
    VirtualScreen screen(QSize(1024, 768));
    ASSERT_TRUE(screen.isRunning()) << screen.failure().toStdString();
    const QProcessEnvironment env = screen.clientEnvironment();
    qputenv("DISPLAY", env.value(QStringLiteral("DISPLAY")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[] = "progress_screen_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();

    TInitialize progress;
    progress.showNow();
    auto* bar = control<QProgressBar>(progress, "ProgressBar1");
    for (int position = 1; position <= bar->maximum(); ++position) {
        SCOPED_TRACE(position);
        progress.stepTo(position);
        // What the bar draws now, and what the screen shows where it stands; between the step and
        // the screenshot the program handles no events.
        const QImage drawn = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shot = screen.grab();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(samePixels(shot.copy(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())), drawn));
    }
    progress.hide();
}
