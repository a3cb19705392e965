// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs that make the README's pictures share: each runs as
// `<program> <demo folder> <picture.png>...`, offscreen unless told otherwise, inside the demo
// folder, and writes its pictures where it was started from.
#pragma once

#include "app/application.h"
#include "support/silent_sound_service.h"
#include "ui/lyd1.h"
#include "ui/shell/fonts.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tessary::testing {

// Before the QApplication is made.
inline void preferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// With the QApplication made: enters the demo folder argv[1] and returns the `pictures` paths
// after it, made absolute from where the program was started; nothing, with the usage printed,
// when the arguments are not that.
inline std::optional<QStringList> enterDemoFolder(int argc, char** argv, int pictures, const char* usage)
{
    if (argc != 2 + pictures || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return std::nullopt;
    }
    const QDir started(QString::fromLocal8Bit(qgetenv("PWD")));
    QStringList paths;
    for (int i = 2; i < argc; ++i)
        paths << started.absoluteFilePath(QString::fromLocal8Bit(argv[i]));
    return paths;
}

// The program as a user starts it, with the fonts the pictures are drawn in and no sound, its
// main window shown.
class ShownProgram {
public:
    ShownProgram() { window().show(); }
    TFDEMOSOUND& window() { return program_.mainWindow(); }

private:
    struct Fonts {
        Fonts() { installFontSubstitutions(); }
    };
    Fonts fonts_;  // first: before any window is made
    SilentSoundService service_;
    Application program_{service_};
};

// Two windows side by side on white, 8 pixels apart.
inline QImage beside(QWidget& left, QWidget& right)
{
    const QPixmap a = left.grab(), b = right.grab();
    QImage picture(a.width() + b.width() + 8, std::max(a.height(), b.height()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, a);
    painter.drawPixmap(a.width() + 8, 0, b);
    return picture;
}

// Whether the picture was written; says so when it was not.
inline bool savePicture(const QImage& picture, const QString& path)
{
    if (picture.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace tessary::testing
