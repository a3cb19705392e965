// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every failure that escapes a handler reaches one error box, and the program goes on.
#include "ui/shell/error_box.h"
#include "data/errors.h"
#include "support/modal_catcher.h"

#include <QApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <new>

using tessary::guarded;
using tessary::testing::ModalCatcher;

// guarded must swallow the exception and return, because wentOn turns true only if control comes
// back to this test.
TEST(ErrorBox, ShowsTheMessageWithAFullStopCaptionIconAndOneButton)
{
    // A second window is open so that the check on blocked windows has something to block.
    QMainWindow window;
    window.show();
    ModalCatcher catcher;
    bool wentOn = false;
    guarded([] { throw tessary::InOutError(tessary::InOutError::FileNotFound); });
    wentOn = true;

    // A fatal check, since front() on an empty list is undefined.
    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto& box = catcher.boxes().front();
    // The error's own message is "File not found"; the box adds the full stop.
    EXPECT_EQ(box.text, "File not found.");
    EXPECT_EQ(box.caption, "Tessary");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(box.otherWindowsBlocked);
    EXPECT_TRUE(wentOn);
}

TEST(ErrorBox, ReportsEveryKindOfFailure)
{
    // One catcher gathers all five boxes, so the comparison also fixes their order.
    ModalCatcher catcher;
    guarded([] { throw tessary::InOutError(32); });
    guarded([] { throw std::bad_alloc(); });
    guarded([] { throw tessary::OverflowError(); });
    guarded([] { throw tessary::ELoCompError("not enough memory on heap"); });
    // An int has no message to show and does not derive from std::exception, so it gets the
    // fallback text.
    guarded([] { throw 42; });
    EXPECT_EQ(catcher.texts(), QStringList({"I/O error 32.", "Out of memory.", "Floating point overflow.",
                                            "not enough memory on heap.", "Unknown error."}));
}

TEST(ErrorBox, AHandlerThatSucceedsShowsNothing)
{
    ModalCatcher catcher;
    int runs = 0;
    guarded([&] { ++runs; });
    // A box queued for the event loop would appear here, before the check that there is none.
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST(ErrorBox, LastChanceReportBeforeTheEventLoopHasItsOwnCaption)
{
    ModalCatcher catcher;
    // Called directly, without guarded: the caption differs from "Tessary", but the full stop is
    // added the same way.
    tessary::showApplicationError(QStringLiteral("Out of memory"));
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes().front().caption, "Application Error");
    EXPECT_EQ(catcher.boxes().front().text, "Out of memory.");
}
