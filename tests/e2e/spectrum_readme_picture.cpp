// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's picture of the spectrum window beside the main window, after
// demo 3 and then demo 1, from a generated demo folder.
//
//   spectrum_readme_picture <demo folder> docs/screenshot-spectrum.png
#include "support/readme_picture.h"
#include "ui/lyd1.h"
#include "ui/spectrum.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    tessary::testing::preferOffscreenPlatform();
    QApplication app(argc, argv);
    const auto pictures =
        tessary::testing::enterDemoFolder(argc, argv, 1, "spectrum_readme_picture <demo folder> <picture.png>");
    if (!pictures)
        return 2;
    tessary::testing::ShownProgram program;
    TFDEMOSOUND& window = program.window();
    window.findChild<QAction*>(QStringLiteral("Showspectrum1"))->trigger();
    auto* spectrum = window.findChild<TFspectrum*>();
    // Each spectrum drawn before the next click, so that demo 3 becomes the grey comparison.
    for (const char* button : {"Button3", "Button1"}) {
        QEventLoop drawing;
        QObject::connect(spectrum, &TFspectrum::spectrumShown, &drawing, &QEventLoop::quit);
        window.findChild<QPushButton*>(QLatin1StringView(button))->click();
        drawing.exec();
    }
    spectrum->resize(900, window.height());
    QCoreApplication::processEvents();

    return tessary::testing::savePicture(tessary::testing::beside(window, *spectrum), pictures->front()) ? 0 : 1;
}
