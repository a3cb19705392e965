// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box and the guard through which every event handler runs.
//
// Qt must never see an exception leave a slot or an event handler: it cannot unwind through its
// own dispatch code. So every handler body is wrapped in guarded(), which turns whatever escapes
// into the error box and returns to the event loop, where the program goes on.
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace tessary {

// The message a failure shows: the error's own text, "Out of memory" for a failed allocation.
QString failureMessage(std::exception_ptr failure);

// Shows the error box for a failure message (the box adds the full stop): caption "Tessary",
// one OK button, the critical icon. Every window of the program is blocked until OK, then the
// program goes on.
void showErrorBox(const QString& message);

// Shows the error box for the failure in hand. Never throws.
void reportFailure(std::exception_ptr failure) noexcept;

// Runs one event handler; a failure that escapes it reaches the error box.
template <class Handler>
void guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

// The last-chance report of a failure before the event loop runs: caption "Application Error".
void showApplicationError(const QString& message);

}  // namespace tessary
