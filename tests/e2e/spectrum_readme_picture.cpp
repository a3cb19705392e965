// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's picture of the spectrum window beside the main window, after
// demo 3 and then demo 1, from a generated demo folder.
//
//   spectrum_readme_picture <demo folder> docs/screenshot-spectrum.png
#include "app/application.h"
#include "support/silent_sound_service.h"
#include "ui/lyd1.h"
#include "ui/shell/fonts.h"
#include "ui/spectrum.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: spectrum_readme_picture <demo folder> <picture.png>\n");
        return 2;
    }
    const QString output =
        QDir(QString::fromLocal8Bit(qgetenv("PWD"))).absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    tessary::installFontSubstitutions();
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    window.show();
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

    const QPixmap left = window.grab(), right = spectrum->grab();
    QImage picture(left.width() + right.width() + 8, std::max(left.height(), right.height()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 8, 0, right);
    painter.end();
    if (!picture.save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
