// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lab windows' shared behaviour: where one first opens beside the main window, that it comes
// back where the user left it, and that Esc closes it.
#include "ui/lab_window.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using tessary::placeBeside;

// Tests the placing rule on plain rectangles first, then the behaviour that behaveAsLabWindow()
// gives to ordinary widgets shown beside a small main window. The name passed to it ties a window
// to its remembered place, so two windows made in turn under one name stand for two sessions of
// the same window.
TEST(LabWindowPlace, BesideTheMainWindowWhereTheScreenHasRoom)
{
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect main;
        QSize window;
        QRect expected;
    };
    // The gap is 8 pixels: 100 + 900 + 8 = 1008 on the right, 1000 - 8 - 800 = 192 on the left.
    // The top follows the main window unless the bottom would leave the screen, as in 1080 - 600 =
    // 480. With 300 pixels free on the left and 420 on the right, the window is put against the
    // right edge, at 1920 - 800 = 1120.
    const Case cases[] = {
        {"right of it", {100, 50, 900, 700}, {800, 600}, {1008, 50, 800, 600}},
        {"left of it when the right is too narrow", {1000, 80, 900, 700}, {800, 600}, {192, 80, 800, 600}},
        {"top edge kept on the screen", {100, 700, 900, 300}, {800, 600}, {1008, 480, 800, 600}},
        {"no room either side: against the roomier side's edge", {300, 0, 1200, 1000}, {800, 600}, {1120, 0, 800, 600}},
        {"no room, the left roomier", {500, 0, 1400, 1000}, {800, 600}, {0, 0, 800, 600}},
        {"wider than the screen: from its left edge", {0, 0, 800, 600}, {2400, 600}, {0, 0, 2400, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(c.main, c.window, screen), c.expected) << c.what;
    EXPECT_EQ(placeBeside({100, 50, 900, 700}, {800, 600}, {0, 30, 1920, 1050}).top(), 50) << "below a panel";
}

class LabWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_.setGeometry(0, 0, 300, 400);
        main_.show();
    }
    std::unique_ptr<QWidget> labWindow(const QString& name)
    {
        // The main window is the parent, yet Qt::Window keeps this a window of its own. The test's
        // pointer destroys it before the fixture destroys main_, so it is not deleted twice.
        auto window = std::make_unique<QWidget>(&main_, Qt::Window);
        window->resize(320, 240);
        tessary::behaveAsLabWindow(*window, name);
        return window;
    }

    QWidget main_;
};

TEST_F(LabWindow, OpensBesideTheMainWindowAndEscClosesIt)
{
    // The main window's width, the gap and the lab window's width, 628 in all. On a narrower
    // screen the two would have to overlap.
    ASSERT_GE(main_.screen()->availableGeometry().width(), 300 + 8 + 320) << "the test screen is too small";
    auto window = labWindow(QStringLiteral("first"));
    window->show();
    EXPECT_FALSE(window->frameGeometry().intersects(main_.frameGeometry()));
    EXPECT_EQ(window->frameGeometry().top(), main_.frameGeometry().top());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(main_.isVisible());
}

TEST_F(LabWindow, ComesBackWhereAndAsLargeAsItWasLeft)
{
    // Differs in size from the 320 x 240 that labWindow() sets, so neither the default size nor
    // the default place can pass for it.
    const QRect left(360, 20, 280, 200);
    {
        auto window = labWindow(QStringLiteral("kept"));
        window->show();
        // Set after showing, as a user would do it, so that the first placement cannot override
        // it.
        window->setGeometry(left);
        window->close();
    }
    // The first window is already destroyed, so its geometry can only come from what was kept
    // under the name.
    auto again = labWindow(QStringLiteral("kept"));
    again->show();
    EXPECT_EQ(again->geometry(), left);
    auto other = labWindow(QStringLiteral("other"));
    other->show();
    EXPECT_NE(other->geometry(), left) << "each window keeps its own place";
}

}  // namespace
