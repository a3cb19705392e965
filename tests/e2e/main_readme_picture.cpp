// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's picture of the main window after "Demo 1 (n=3000 [rpm])", at
// the 1024 x 768 of a small maximised screen, from a generated demo folder.
//
//   main_readme_picture <demo folder> docs/screenshot-main.png
#include "support/readme_picture.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    tessary::testing::preferOffscreenPlatform();
    QApplication app(argc, argv);
    const auto pictures =
        tessary::testing::enterDemoFolder(argc, argv, 1, "main_readme_picture <demo folder> <picture.png>");
    if (!pictures)
        return 2;
    tessary::testing::ShownProgram program;
    TFDEMOSOUND& window = program.window();
    window.showNormal();
    window.resize(1024, 768);
    QCoreApplication::processEvents();
    // The demo command runs to completion inside the click.
    window.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QCoreApplication::processEvents();
    return tessary::testing::savePicture(window.grab().toImage(), pictures->front()) ? 0 : 1;
}
