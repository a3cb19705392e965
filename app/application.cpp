// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "demo/sound_player.h"
#include "ui/aboutlyd.h"
#include "ui/artwork.h"
#include "ui/init.h"
#include "ui/lyd1.h"
#include "ui/Umodel.h"
#include "ui/shell/fonts.h"
#include "ui/shell/lazy_icon_style.h"

#include <QApplication>

namespace tessary {

void prepareApplicationObject()
{
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    // Lets a desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tessary.Tessary"));
    installFontSubstitutions();
    installLazyIconStyle();
    ensureArtworkLoaded();
    QApplication::setWindowIcon(programIcon());
}

// Each window is made with all it needs; the main window's menu and first showing reach the
// windows made after it through the connections made here.
Application::Application(sound::SoundService& soundService) : player_(std::make_unique<SoundPlayer>(soundService))
{
    FDEMOSOUND = std::make_unique<TFDEMOSOUND>(*player_);
    Fmodel = std::make_unique<TFmodel>();
    QObject::connect(FDEMOSOUND.get(), &TFDEMOSOUND::modelWindowRequested, Fmodel.get(), &TFmodel::ShowModal);
    AboutBox = std::make_unique<TAboutBox>();
    QObject::connect(FDEMOSOUND.get(), &TFDEMOSOUND::aboutBoxRequested, AboutBox.get(), &TAboutBox::ShowModal);
    Initialize = std::make_unique<TInitialize>();
    QObject::connect(FDEMOSOUND.get(), &TFDEMOSOUND::loadingBegun, Initialize.get(), &TInitialize::showNow);
    QObject::connect(FDEMOSOUND.get(), &TFDEMOSOUND::loadingStepped, Initialize.get(), &TInitialize::stepTo);
    QObject::connect(FDEMOSOUND.get(), &TFDEMOSOUND::loadingEnded, Initialize.get(), &QWidget::hide);
}

// The sound stops first, so that nothing more is heard while the windows go. Then the windows, in
// the reverse order of their making: the main window's lab windows join their workers as it goes.
// The player goes last, as the windows play through it.
Application::~Application()
{
    player_->StopSound();
    Initialize.reset();
    AboutBox.reset();
    Fmodel.reset();
    FDEMOSOUND.reset();
}

int Application::run()
{
    FDEMOSOUND->showMaximized();
    return QApplication::exec();
}

}  // namespace tessary
