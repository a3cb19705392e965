// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutlyd.h"

#include "ui_aboutlyd.h"

#include "ui/artwork.h"
#include "ui/fixed_line_height.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kListLineHeight = 13;
const QColor kMaroon(128, 0, 0);

}  // namespace

namespace tessary {

QPoint centredOnScreen(const QRect& screen, QSize frame)
{
    return {screen.x() + std::max(0, (screen.width() - frame.width()) / 2),
            screen.y() + std::max(0, (screen.height() - frame.height()) / 2)};
}

}  // namespace tessary

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TAboutBox>())
{
    tessary::ensureArtworkLoaded();
    ui->setupUi(this);
    setFixedSize(size());
    setWindowIcon(tessary::programIcon());
    colourPanelAndLists();
    colourHeadings();
    fitLabelsToText();
    ui->ListBox2->setFocus();
}

// The panel takes the colour of a window's border, the lists that of a menu: on this desktop both
// are the window face, so the lists read as text printed on the panel.
void TAboutBox::colourPanelAndLists()
{
    QPalette face = ui->Panel1->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    ui->Panel1->setPalette(face);
    for (QListWidget* list : {ui->ListBox2, ui->ListBox3, ui->ListBox4, ui->ListBox1}) {
        QPalette menu = list->palette();
        menu.setColor(QPalette::Base, face.color(QPalette::Button));
        list->setPalette(menu);
        list->setItemDelegate(new tessary::FixedLineHeightDelegate(kListLineHeight, list));
    }
}

void TAboutBox::colourHeadings()
{
    for (QLabel* heading : {ui->ProductName, ui->Version, ui->Label1}) {
        QPalette maroon = heading->palette();
        maroon.setColor(QPalette::WindowText, kMaroon);
        heading->setPalette(maroon);
    }
}

void TAboutBox::fitLabelsToText()
{
    for (QLabel* label : {ui->ProductName, ui->Version, ui->Copyright, ui->Label1, ui->Label2})
        label->adjustSize();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setVisible(bool visible)
{
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        // The picture is made when it is first seen: most runs never open the box.
        ui->ProgramIcon->setPixmap(
            tessary::renderArtwork(QStringLiteral(":/art/dancers.svg"), ui->ProgramIcon->size()));
        // The native window is made first so that its frame counts where the platform knows it
        // before mapping; elsewhere the frame is the client area, off by the window manager's
        // borders at most.
        create();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(tessary::centredOnScreen(screen->geometry(), frameGeometry().size()));
    }
    QDialog::setVisible(visible);
}

void TAboutBox::reject()
{
    done(mrCancel);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
