// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model window: the diagram at its own size, the keys that close it, its size state and
// scrolling.
#include "support/find_control.h"
#include "support/modal_failsafe.h"
#include "support/qt_print.h"
#include "ui/Umodel.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using tessary::testing::control;

namespace {

// Tests one TFmodel per test, both as a dialog and as a scrolling view. The diagram and the Exit
// button lie on a canvas of fixed size inside a scroll area, so their geometry is checked relative
// to that canvas. The window opens maximised, which the tests that need an exact size must undo
// first. Closing through the button gives mrAbort and closing from the title bar gives mrCancel,
// and openModal() lets a test open the same window several times to see what it remembers.
struct ModelWindow : ::testing::Test {
    TFmodel window;

    // Returns at once, with the window active and its events handled, so that focusWidget() and
    // isMaximized() can be relied on afterwards.
    void openModal()
    {
        window.open();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    ~ModelWindow() override { window.hide(); }
};

}  // namespace

TEST_F(ModelWindow, SettingsAndControls)
{
    EXPECT_EQ(window.windowTitle(), "Simulation model to estimate acoustic noise");
    EXPECT_EQ(window.font().family(), "MS Sans Serif");
    EXPECT_EQ(window.font().pointSize(), 8);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));

    auto* canvas = window.findChild<QWidget*>("clientCanvas");
    ASSERT_NE(canvas, nullptr);
    // The canvas just holds the diagram: it is as wide, and the diagram's top at 48 plus its
    // height of 600 gives 648.
    EXPECT_EQ(canvas->size(), QSize(1017, 648));
    const auto* diagram = control<QLabel>(window, "Image1");
    const auto* exitButton = control<QPushButton>(window, "BitBtn1");
    EXPECT_EQ(diagram->parentWidget(), canvas);
    EXPECT_EQ(diagram->geometry(), QRect(0, 48, 1017, 600));
    EXPECT_EQ(exitButton->parentWidget(), canvas);
    EXPECT_EQ(exitButton->geometry(), QRect(16, 8, 75, 25));
    EXPECT_EQ(exitButton->text(), "Exit");
    EXPECT_EQ(exitButton->iconSize(), QSize(18, 18));
    EXPECT_FALSE(exitButton->icon().isNull());
    // Return and Enter still press it, because it has the focus when the window opens.
    EXPECT_FALSE(exitButton->isDefault());
    // The button is created after the picture and so lies above it.
    EXPECT_GT(canvas->children().indexOf(exitButton), canvas->children().indexOf(diagram));
}

TEST_F(ModelWindow, DiagramIsDrawnAtItsOwnSizeFromTheTopLeftAndCutOffAtTheEdges)
{
    // The whole diagram at its own size. The label shows only 1017 x 600 of it, so 8 columns on
    // the right and 125 rows at the bottom are cut off.
    QImage expected(1025, 725, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined contents, and the window behind the diagram is white.
    expected.fill(Qt::white);
    {
        // The block ends the painter before the image is read. Antialiasing has to match the
        // window's own drawing, since the comparison allows no pixel to differ.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/art/model-diagram.svg")).render(&painter, QRectF(0, 0, 1025, 725));
    }
    window.resize(1100, 800);
    window.show();
    const QImage shown =
        control<QLabel>(window, "Image1")->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), QSize(1017, 600));
    EXPECT_EQ(shown, expected.copy(0, 0, 1017, 600));
}

TEST_F(ModelWindow, ClosingKeysPressExitAndEndTheDisplayWithAbort)
{
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {
        {"Esc", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto& row : keys) {
        SCOPED_TRACE(row.name);
        openModal();
        ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(window, "BitBtn1"));
        QTest::keyClick(QApplication::focusWidget(), row.key);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), TFmodel::mrAbort);
    }
}

TEST_F(ModelWindow, ClosingFromTheTitleBarEndsTheDisplayWithCancel)
{
    openModal();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), TFmodel::mrCancel);
}

TEST_F(ModelWindow, ShowModalReturnsWhenExitIsClicked)
{
    const tessary::testing::ModalFailsafe failsafe(window);
    // The click waits in the queue until ShowModal() runs its loop. Without a click that closes
    // the window, the failsafe would end the run with -1.
    QTimer::singleShot(0, &window, [this] { control<QPushButton>(window, "BitBtn1")->click(); });
    EXPECT_EQ(window.ShowModal(), TFmodel::mrAbort);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ModelWindow, StaysMaximisedWhenClosedMaximised)
{
    openModal();
    EXPECT_TRUE(window.isMaximized());
    control<QPushButton>(window, "BitBtn1")->click();
    openModal();
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(ModelWindow, ComesBackInItsRestoredBoundsWhenTheUserRestoredIt)
{
    // Checked before the first opening, while the window is not yet maximised.
    EXPECT_EQ(window.pos(), QPoint(-4, -4)) << "the restored frame's place";
    openModal();
    ASSERT_TRUE(window.isMaximized());
    // Leaves the window open and only drops the maximised state. The size it falls back to is then
    // compared before and after closing, to show that the user's choice outlasts the display.
    window.setWindowState(Qt::WindowNoState);  // the user restores it
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(1024, 720));
    control<QPushButton>(window, "BitBtn1")->click();
    openModal();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), QSize(1024, 720));
}

TEST_F(ModelWindow, ScrollBarsAppearOnlyWhenTheClientAreaIsSmallerThanTheLayout)
{
    const struct {
        QSize client;
        bool horizontal, vertical;
    } cases[] = {
        {{1017, 648}, false, false}, {{1400, 900}, false, false}, {{1016, 700}, true, false},
        {{1100, 647}, false, true},  {{700, 500}, true, true},
    };
    auto* area = window.findChild<QScrollArea*>("clientArea");
    ASSERT_NE(area, nullptr);
    window.setWindowState(Qt::WindowNoState);
    window.show();
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.client.width() << " x " << row.client.height());
        window.resize(row.client);
        QApplication::processEvents();
        EXPECT_EQ(area->horizontalScrollBar()->isVisible(), row.horizontal);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), row.vertical);
    }
    // Scrolling moves the content; the controls keep their places on it.
    window.resize(700, 500);
    QApplication::processEvents();
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_EQ(control<QPushButton>(window, "BitBtn1")->geometry(), QRect(16, 8, 75, 25));
    EXPECT_LT(control<QPushButton>(window, "BitBtn1")->mapTo(&window, QPoint(0, 0)).y(), 0);
}

TEST_F(ModelWindow, ControlsExposeTheirTextToAssistiveTechnology)
{
    window.show();
    for (QWidget* control : {static_cast<QWidget*>(control<QLabel>(window, "Image1")),
                             static_cast<QWidget*>(control<QPushButton>(window, "BitBtn1"))}) {
        SCOPED_TRACE(control->objectName().toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
    }
}
