// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "init.h"

#include "ui_init.h"

#include "demo/startup_loading.h"
#include "ui/artwork.h"

#include <QCoreApplication>
#include <QEvent>

TInitialize::TInitialize(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TInitialize>())
{
    ui->setupUi(this);
    ui->ProgressBar1->setMaximum(tessary::kDemoCount);
    ui->ProgressBar1->installEventFilter(this);
    setWindowIcon(tessary::programIcon());
    // The outer frame stands at 344, 330; move() places the frame, resize() the client area.
    move(344, 330);
}

TInitialize::~TInitialize() = default;

void TInitialize::showNow()
{
    show();
    raise();
    paintNow();
}

// A progress bar repaints itself at once when a new value changes what it shows; it is painted
// here only when it did not, so that each step costs one painting of the bar. A repaint reaches
// the screen before it returns (the backing store is flushed to the display server), so the step
// runs no events: the window was painted whole when it was shown, and a round of the event
// queue at each step only added to the loading.
void TInitialize::stepTo(int position)
{
    const int paintedBefore = barPaints_;
    ui->ProgressBar1->setValue(position);
    if (barPaints_ == paintedBefore)
        ui->ProgressBar1->repaint();
}

// The loading holds the user-interface thread, so the window would otherwise not be painted until
// it is hidden again. Input stays queued until the main window is up.
void TInitialize::paintNow()
{
    ui->ProgressBar1->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TInitialize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->ProgressBar1 && event->type() == QEvent::Paint)
        ++barPaints_;
    return QWidget::eventFilter(watched, event);
}
