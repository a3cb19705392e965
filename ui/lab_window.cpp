// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace tessary {

namespace {

// Between the main window's frame and the lab window's.
constexpr int kGap = 8;

QSettings windowSettings()
{
    return QSettings(QCoreApplication::applicationName(), QStringLiteral("windows"));
}

// Places the window at its first showing, and keeps its place and size from then on.
class LabWindowBehaviour final : public QObject {
public:
    LabWindowBehaviour(QWidget& window, const QString& name)
        : QObject(&window), window_(window), key_(name + QStringLiteral("/geometry"))
    {
        window.installEventFilter(this);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        connect(close, &QShortcut::activated, &window, &QWidget::close);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // Before the window reaches the screen: it appears in its place at once.
            if (!placed_) {
                placed_ = true;
                placeOrRestore();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            if (placed_)
                windowSettings().setValue(key_, window_.saveGeometry());
            break;
        default: break;
        }
        return false;
    }

private:
    void placeOrRestore()
    {
        const QByteArray saved = windowSettings().value(key_).toByteArray();
        if (!saved.isEmpty() && window_.restoreGeometry(saved))
            return;
        const QWidget* parent = window_.parentWidget();
        const QWidget* main = parent ? parent->window() : nullptr;
        QScreen* screen = main ? main->screen() : window_.screen();
        if (!main || !screen)
            return;
        // The window manager's frame is not there yet: the main window's stands in for it.
        const QSize frame = main->frameGeometry().size() - main->size();
        const QRect available = screen->availableGeometry();
        const QSize client = window_.size().boundedTo(available.size() - frame);
        window_.resize(client);
        window_.move(placeBeside(main->frameGeometry(), client + frame, available).topLeft());
    }

    QWidget& window_;
    const QString key_;
    bool placed_ = false;
};

}  // namespace

void behaveAsLabWindow(QWidget& window, const QString& name)
{
    new LabWindowBehaviour(window, name);
}

QRect placeBeside(const QRect& mainFrame, const QSize& frameSize, const QRect& available)
{
    const int width = frameSize.width(), height = frameSize.height();
    const int roomRight = available.right() - mainFrame.right() - kGap;
    const int roomLeft = mainFrame.left() - available.left() - kGap;
    int left;
    if (roomRight >= width)
        left = mainFrame.right() + 1 + kGap;
    else if (roomLeft >= width)
        left = mainFrame.left() - kGap - width;
    else if (roomRight >= roomLeft)
        left = available.right() + 1 - width;
    else
        left = available.left();
    left = std::max(left, available.left());
    const int top = std::max(available.top(), std::min(mainFrame.top(), available.bottom() + 1 - height));
    return {left, top, width, height};
}

}  // namespace tessary
