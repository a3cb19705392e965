// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Catches the modal boxes a command opens: records each message box's text, caption, icon and
// buttons, then presses its default button so the command can go on. Without it a test would
// block in the box's own event loop.
#pragma once

#include "support/qt_print.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace tessary::testing {

struct CaughtBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool otherWindowsBlocked = false;
    QStringList otherVisibleWindows;  // class names of the other top-level windows on screen
};

class ModalCatcher : public QObject {
    Q_OBJECT
public:
    ModalCatcher();
    ~ModalCatcher() override;

    const QList<CaughtBox>& boxes() const { return boxes_; }
    QStringList texts() const;
    void clear() { boxes_.clear(); }

private:
    void poll();
    QTimer timer_;
    QList<CaughtBox> boxes_;
};

}  // namespace tessary::testing
