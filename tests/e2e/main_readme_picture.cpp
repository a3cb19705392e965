// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's picture of the main window after "Demo 1 (n=3000 [rpm])", at
// the 1024 x 768 of a small maximised screen, from a generated demo folder.
//
//   main_readme_picture <demo folder> docs/screenshot-main.png
#include "app/application.h"
#include "support/silent_sound_service.h"
#include "ui/lyd1.h"
#include "ui/shell/fonts.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: main_readme_picture <demo folder> <picture.png>\n");
        return 2;
    }
    const QString output =
        QDir(QString::fromLocal8Bit(qgetenv("PWD"))).absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    tessary::installFontSubstitutions();
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    window.show();
    window.showNormal();
    window.resize(1024, 768);
    QCoreApplication::processEvents();
    // The demo command runs to completion inside the click.
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QCoreApplication::processEvents();
    if (!window.grab().save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
