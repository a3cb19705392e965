// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a dialog's modal run after a few seconds, so that a test whose dialog never closes fails
// on its result instead of hanging the run.
#pragma once

#include <QDialog>
#include <QTimer>

namespace tessary::testing {

class ModalFailsafe {
public:
    explicit ModalFailsafe(QDialog& dialog, int milliseconds = 5000)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
        timer_.start(milliseconds);
    }

private:
    QTimer timer_;
};

}  // namespace tessary::testing
