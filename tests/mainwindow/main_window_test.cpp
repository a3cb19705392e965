// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout: every control where the design puts it, and the keyboard order.
#include "support/find_control.h"
#include "demo/catalogue.h"
#include "support/modal_catcher.h"
#include "platform/chart/chart_view.h"
#include "ui/lyd1.h"
#include "demo/sound_player.h"
#include "support/silent_sound_service.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include "demo/report_list.h"
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using tessary::testing::control;

namespace {

// Checks the main window against its design, with a fresh window for each test. The members are
// declared in the order they depend on each other: the player is given the service and the window
// the player, and they are destroyed in reverse. The tests find controls by object name, so
// renaming one in the window means renaming it here. The Controls table holds the expected layout,
// and the tests after the first cover captions, the report list, menus, keyboard focus, scrolling
// and accessibility.
struct Fixture : ::testing::Test {
    tessary::testing::SilentSoundService service;
    tessary::SoundPlayer player{service};
    TFDEMOSOUND window{player};
};

// One expected control. The geometry is left, top, width and height within the canvas, so {8, 128,
// 185, 25} ends 193 pixels from the left. A null text skips the caption check, whereas "" demands
// an empty caption.
struct ControlRow {
    const char* name;
    QRect geometry;
    const char* fontFamily;  // nullptr: the window font
    int pointSize;
    const char* text;  // nullptr: not checked
};

const char* const WindowFont = "MS Sans Serif";

// The rows stand in stacking order, lowest first, not in the order seen on the screen: Button11
// comes after ListBox1 although it sits between Button10 and Button12. A new control has to be
// entered at its stacking place.
const ControlRow Controls[] = {
    {"Image1", {24, 20, 113, 113}, nullptr, 8, nullptr},
    {"Label1", {312, 56, 334, 33}, "BernhardMod BT", 20, "Simulated acoustic noise from "},
    {"Label2", {320, 88, 310, 33}, "BernhardMod BT", 20, "Switched Reluctance Motors"},
    {"Image2", {832, 12, 113, 113}, nullptr, 8, nullptr},
    {"Image3", {176, 0, 617, 49}, nullptr, 8, nullptr},
    {"Button1", {8, 128, 185, 25}, "Times New Roman", 9, "Demo 1 (n=3000 [rpm])"},
    {"Button2", {8, 160, 185, 25}, "Times New Roman", 9, "Demo 2 (n=2000 [rpm])"},
    {"Button3", {8, 192, 185, 25}, "Times New Roman", 9, "Demo 3 (n=1000 [rpm])"},
    {"Button4", {8, 224, 185, 25}, "Times New Roman", 9, "Demo 4 (n=500 [rpm])"},
    {"Chart1", {200, 128, 745, 473}, nullptr, 8, nullptr},
    {"Button5", {8, 256, 185, 25}, "Times New Roman", 9, "Demo 5 (I-control, DI = 0.2A)"},
    {"Button6", {8, 288, 185, 25}, "Times New Roman", 9, "Demo 6 (I-control, DI = 1A)"},
    {"Button7", {8, 320, 185, 25}, "Times New Roman", 9, "Demo 7 (I-control, DI = 3 A)"},
    {"Button8", {8, 352, 185, 25}, "Times New Roman", 9, "Demo 8 (U-con, f = 2,5 kHz)"},
    {"Button9", {8, 384, 185, 25}, "Times New Roman", 9, "Demo 9 (single pulse, n = 3000 rpm)"},
    {"Button10", {8, 416, 185, 25}, "Times New Roman", 9, "Demo 10 (zv loop, n=3000 rpm)"},
    {"Button12", {8, 480, 185, 25}, "Times New Roman", 9, "TV (440 [Hz])"},
    {"BitBtn1", {8, 512, 185, 25}, "Times New Roman", 11, "Stop"},
    {"ListBox1", {200, 616, 745, 57}, nullptr, 8, nullptr},
    {"Button11", {8, 448, 185, 25}, "Times New Roman", 9, "Demo 11 (double stator yoke)"},
    {"Panel1", {8, 552, 185, 25}, nullptr, 8, "Sound pressure dB(A)"},
    {"Panel2", {8, 578, 185, 24}, nullptr, 8, ""},
};

}  // namespace

TEST_F(Fixture, EveryControlHasItsPlaceSizeFontCaptionAndStackingOrder)
{
    QWidget* canvas = window.findChild<QWidget*>("clientCanvas");
    ASSERT_NE(canvas, nullptr);
    // Starts below the first valid index, so a control at index 0 passes.
    int previousStackIndex = -1;
    // Qt keeps sibling widgets in this list from bottom to top, which lets an index stand for a
    // stacking position.
    const QObjectList& stack = canvas->children();
    for (const ControlRow& row : Controls) {
        SCOPED_TRACE(row.name);
        // Only direct children count, since the geometry is relative to the parent and the index
        // is looked up in the canvas's own list.
        auto* control = canvas->findChild<QWidget*>(row.name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.geometry);
        // family() gives the name that was asked for, not the font the machine found for it, so
        // the check does not depend on installed fonts.
        EXPECT_EQ(control->font().family(), row.fontFamily ? row.fontFamily : WindowFont);
        EXPECT_EQ(control->font().pointSize(), row.pointSize);
        if (row.text) {
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                EXPECT_EQ(button->text(), row.text);
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                EXPECT_EQ(label->text(), row.text);
            }
        }
        // Later controls lie above earlier ones.
        const int stackIndex = int(stack.indexOf(control));
        // Positions need only rise, not follow on directly: 0, 2, 3 would pass. A control missing
        // from the list would give -1 and fail.
        EXPECT_GT(stackIndex, previousStackIndex);
        previousStackIndex = stackIndex;
    }
}

TEST_F(Fixture, CaptionsComeFromTheCatalogue)
{
    for (const auto& demo : tessary::kDemoCatalogue) {
        // The name is passed with its length, so it need not end in a zero byte. Captions are also
        // spelled out in the Controls table, so a changed demo caption has to be changed in both
        // places.
        auto* button = window.findChild<QPushButton*>(QString::fromUtf8(demo.button.data(), demo.button.size()));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), demo.caption);
    }
}

TEST_F(Fixture, StartsWithSixtyOneEmptyReportLinesAndAnEmptyLevel)
{
    auto* reportList = control<TReportList>(window, "ListBox1");
    EXPECT_EQ(reportList->count(), 61);
    for (const QString& line : reportList->lines().lines())
        EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(reportList->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(control<QLabel>(window, "Panel2")->text(), "");
    // A child of a hidden window never counts as visible, so the window is shown before the scroll
    // bar is checked. At 13 pixels a line, 61 lines need 793 pixels, far more than the list's
    // height of 57.
    window.show();
    EXPECT_TRUE(reportList->verticalScrollBar()->isVisible());
    EXPECT_EQ(reportList->visualRect(reportList->lines().index(1)).height(), 13);
    window.hide();
}

TEST_F(Fixture, TitleMenuAndWindowSettings)
{
    EXPECT_EQ(window.windowTitle(), "Tessary");
    QMenuBar* bar = window.menuBar();
    ASSERT_EQ(bar->objectName(), "MainMenu1");
    const QList<QAction*> top = bar->actions();
    // An assertion that stops the test, because the entries are indexed next. The exact count
    // further down does the same for the last three.
    ASSERT_GE(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "File");
    ASSERT_NE(top[0]->menu(), nullptr);
    // The object names do not follow the captions: About1 is the File menu, and About2 is its
    // About entry.
    EXPECT_EQ(top[0]->menu()->objectName(), "About1");
    const QList<QAction*> file = top[0]->menu()->actions();
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[0], control<QAction>(window, "About2"));
    EXPECT_EQ(file[0]->text(), "About");
    EXPECT_EQ(file[1], control<QAction>(window, "exit1"));
    EXPECT_EQ(file[1]->text(), "Exit");
    EXPECT_EQ(top[1], control<QAction>(window, "Showmodel1"));
    EXPECT_EQ(top[1]->text(), "Show model");
    // With no menu attached, the entry acts at once when chosen instead of opening a list.
    EXPECT_EQ(top[1]->menu(), nullptr);
    // Our own windows follow the designed menu, in this order.
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top[2], control<QAction>(window, "Showspectrum1"));
    EXPECT_EQ(top[2]->text(), "Show spectrum");
    EXPECT_EQ(top[2]->menu(), nullptr);
    EXPECT_EQ(top[3], control<QAction>(window, "Explore1"));
    EXPECT_EQ(top[3]->text(), "Explore...");
    EXPECT_EQ(top[3]->menu(), nullptr);
    EXPECT_EQ(top[4], control<QAction>(window, "Compare1"));
    EXPECT_EQ(top[4]->text(), "Compare...");
    EXPECT_EQ(top[4]->menu(), nullptr);
    for (const char* item : {"About2", "exit1", "Showmodel1", "Showspectrum1", "Explore1", "Compare1"}) {
        const QAction* action = control<QAction>(window, item);
        EXPECT_TRUE(action->shortcut().isEmpty()) << item;
    }
    for (auto* button : window.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
}

TEST_F(Fixture, FocusStartsOnButton1AndTabFollowsTheDesignedOrder)
{
    window.show();
    // Without an active window there is no focus widget, and the calls below would have nothing to
    // work on.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(window, "Button1"));
    // This order differs from the stacking order, where ListBox1 comes before Button11. The
    // closing Button1 checks that Tab wraps round, which also requires the list to pass Tab on.
    const QStringList expected{"Button1",  "Button2", "Button3",  "Button4",  "Button5",
                               "Button6",  "Button7", "Button8",  "Button9",  "Button10",
                               "Button12", "BitBtn1", "Button11", "ListBox1", "Button1"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The starting control is already recorded, so 15 names take 14 presses.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
    window.hide();
}

TEST_F(Fixture, ScrollsWhenTheClientAreaIsSmallerThanTheLayout)
{
    window.show();
    auto* area = window.findChild<QScrollArea*>("clientArea");
    ASSERT_NE(area, nullptr);
    // The layout reaches 945 pixels across and 673 down, so this size is too small both ways, and
    // the later 1400x1000 is large enough.
    window.resize(700, 500);
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    window.resize(1400, 1000);
    QApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    const auto* chart = control<TChartView>(window, "Chart1");
    EXPECT_EQ(chart->geometry(), QRect(200, 128, 745, 473)) << "controls keep their places";
    // The geometry above is relative to the canvas and would not show the canvas itself moving.
    // This position within the scroll area would change if the canvas were centred or still
    // scrolled.
    EXPECT_EQ(chart->mapTo(area, QPoint(0, 0)), QPoint(200, 128));
    window.hide();
}

TEST_F(Fixture, ControlsExposeTheirTextToAssistiveTechnology)
{
    for (auto* widget :
         window.findChild<QWidget*>("clientCanvas")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Push buttons and labels pass by their kind, as Qt offers their own text to assistive
        // tools; even Panel2 passes, though it starts empty. Any other control needs an accessible
        // name.
        const bool hasText =
            !widget->accessibleName().isEmpty() || qobject_cast<QPushButton*>(widget) || qobject_cast<QLabel*>(widget);
        EXPECT_TRUE(hasText);
    }
}
