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

Application::Application(sound::SoundService& soundService) : player_(std::make_unique<SoundPlayer>(soundService))
{
    FDEMOSOUND = std::make_unique<TFDEMOSOUND>(*player_);
    Fmodel = std::make_unique<TFmodel>();
    AboutBox = std::make_unique<TAboutBox>();
    Initialize = std::make_unique<TInitialize>();
    FDEMOSOUND->setCompanions(Fmodel.get(), AboutBox.get(), Initialize.get());
}

// The windows go before the player, whose sound they may still refer to.
Application::~Application()
{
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
