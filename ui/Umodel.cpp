// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Umodel.h"

#include "ui_Umodel.h"

#include "ui/shell/error_box.h"
#include "ui/artwork.h"

#include <QKeyEvent>

namespace {

// The diagram's own size: it is drawn at this size from the picture's top-left corner, and the
// picture control cuts off what lies beyond its edges.
constexpr QSize kDiagramSize(1025, 725);

// The restored window's outer frame stands at -4, -4 and measures 1032 x 748. A window's frame is
// the window manager's, so these are the client-area figures for a classic frame of 4 px borders
// and a 20 px caption; the client area then holds the whole 1017 px wide layout without scrolling.
constexpr QPoint kRestoredFramePosition(-4, -4);
constexpr QSize kRestoredClientSize(1032 - 2 * 4, 748 - 2 * 4 - 20);

}  // namespace

TFmodel::TFmodel(QWidget* parent) : QDialog(parent, Qt::Window), ui(std::make_unique<Ui::TFmodel>())
{
    tessary::ensureArtworkLoaded();
    ui->setupUi(this);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    ui->clientArea->viewport()->setAutoFillBackground(true);
    ui->clientArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    setWindowIcon(tessary::programIcon());
    // The Exit button's stock glyph, at the icon size its layout gives.
    ui->BitBtn1->setIcon(tessary::glyphIcon(QStringLiteral(":/art/no.svg"), ui->BitBtn1->iconSize().width()));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFmodel::BitBtn1Click);
    ui->BitBtn1->setFocus();

    // move() places the outer frame, resize() the client area. The first showing is maximised;
    // afterwards Qt keeps whatever state the user left the window in. The native window is made
    // in the restored bounds first, so that the platform has them to return to when the user
    // restores the window: a window created maximised has no normal bounds of its own.
    resize(kRestoredClientSize);
    move(kRestoredFramePosition);
    create();
    setWindowState(Qt::WindowMaximized);
}

TFmodel::~TFmodel() = default;

// The diagram is the largest picture of the program and this window is seldom opened, so it is
// rendered when the window first shows rather than at start-up.
void TFmodel::showEvent(QShowEvent* event)
{
    if (ui->Image1->pixmap().isNull())
        ui->Image1->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/model-diagram.svg"), kDiagramSize));
    QDialog::showEvent(event);
}

void TFmodel::BitBtn1Click()
{
    tessary::guarded([this] { done(mrAbort); });
}

void TFmodel::reject()
{
    done(mrCancel);
}

void TFmodel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->BitBtn1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
