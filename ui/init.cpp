// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "init.h"

#include "ui_init.h"

#include "demo/startup_loading.h"

#include <QCoreApplication>

TInitialize::TInitialize(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TInitialize>())
{
    ui->setupUi(this);
    ui->ProgressBar1->setMaximum(tessary::kDemoCount);
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));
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

void TInitialize::stepTo(int position)
{
    ui->ProgressBar1->setValue(position);
    paintNow();
}

// The loading holds the user-interface thread, so the window would otherwise not be painted until
// it is hidden again. Input stays queued until the main window is up.
void TInitialize::paintNow()
{
    ui->ProgressBar1->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
