// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server (Xvfb) for driving the program as a user would, with xdotool for the mouse
// and the window list and ImageMagick's import for screenshots.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <memory>

namespace tessary::release {

struct ScreenWindow {
    QString id;
    QRect frame;  // on the screen; without a window manager there is no decoration around it
};

class VirtualScreen {
public:
    // Xvfb, xdotool and import on the PATH; otherwise a VirtualScreen cannot work.
    static bool toolsAvailable();

    explicit VirtualScreen(QSize size);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // False when the server did not come up; `failure()` says why.
    bool isRunning() const { return !display_.isEmpty(); }
    QString failure() const { return failure_; }
    QSize size() const { return size_; }

    // The test's environment with DISPLAY set to this server and Qt's X11 platform chosen.
    QProcessEnvironment clientEnvironment() const;

    // The mapped top-level windows whose title is exactly `title`.
    QList<ScreenWindow> visibleWindowsTitled(const QString& title) const;

    // Places a window as a window manager would; with none, the window takes it as asked.
    bool place(const ScreenWindow& window, QRect frame) const;

    // A click at `point`, in screen coordinates: button 1 is the left one, 3 the right one.
    bool click(QPoint point, int button = 1) const;

    // Gives the keyboard to the window, as a window manager does to the window clicked last.
    bool focus(const ScreenWindow& window) const;
    // Key presses in turn, by their X names: "Down", "Return", "ctrl+a".
    bool pressKeys(const QStringList& keys) const;
    // Types the text, character by character, into the window that has the keyboard.
    bool typeText(const QString& text) const;

    // The whole screen; a null image when it cannot be taken.
    QImage grab() const;

private:
    QString xdotool(const QStringList& args, bool* ok = nullptr) const;

    QSize size_;
    std::unique_ptr<QProcess> server_;
    QString display_;
    QString failure_;
};

}  // namespace tessary::release
