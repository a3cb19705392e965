// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time helper: renders an SVG picture into a PNG with an alpha channel. A single size
// renders it square with its proportions kept, for the fixed-size icons of the desktop's icon
// theme; a WIDTHxHEIGHT size fills exactly that many pixels, stretched as a picture control
// that scales its contents shows it, for the pictures a window shows at a fixed size.
//
// An output file named *.argb gets the bare pixels instead, for the program to show without
// decoding: width x height premultiplied 32-bit ARGB values in the machine's byte order, rows
// top to bottom, no header; the same pixels the program had from the PNG (whose alpha is not
// premultiplied, hence the round trip).
//
//   tessary-render-icon <picture.svg> <icon.png | pixels.argb> <size in pixels | WIDTHxHEIGHT>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Renders anywhere, with or without a display; the fonts still work for text in a picture.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    const QStringList sides = args.size() == 4 ? args[3].split(QLatin1Char('x')) : QStringList();
    const bool stretched = sides.size() == 2;
    bool widthOk = false, heightOk = false;
    const int width = sides.isEmpty() ? 0 : sides.front().toInt(&widthOk);
    const int height = stretched ? sides.back().toInt(&heightOk) : width;
    heightOk = stretched ? heightOk : widthOk;
    const bool sizeOk = sides.size() <= 2 && widthOk && heightOk;
    if (!sizeOk || width < 1 || width > 4096 || height < 1 || height > 4096) {
        err << "usage: tessary-render-icon <picture.svg> <icon.png | pixels.argb> <size in pixels | WIDTHxHEIGHT>\n";
        return 2;
    }
    QSvgRenderer picture(args[1]);
    if (!picture.isValid()) {
        err << "tessary-render-icon: cannot read the picture " << args[1] << '\n';
        return 1;
    }
    QImage icon(width, height, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.setAspectRatioMode(stretched ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
        picture.render(&painter);
    }
    if (args[2].endsWith(QLatin1String(".argb"))) {
        const QImage pixels =
            icon.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile file(args[2]);
        const auto bytes = static_cast<qint64>(pixels.sizeInBytes());
        if (pixels.bytesPerLine() != width * 4 || !file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(pixels.constBits()), bytes) != bytes || !file.flush()) {
            err << "tessary-render-icon: cannot write " << args[2] << '\n';
            return 1;
        }
        return EXIT_SUCCESS;
    }
    if (!icon.save(args[2], "PNG")) {
        err << "tessary-render-icon: cannot write " << args[2] << '\n';
        return 1;
    }
    return EXIT_SUCCESS;
}
