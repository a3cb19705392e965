// Build-time helper: renders an SVG picture square into a PNG with an alpha channel, for the
// fixed-size icons of the desktop's icon theme.
//
//   tessary-render-icon <picture.svg> <icon.png> <size in pixels>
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
    bool sizeOk = false;
    const int size = args.size() == 4 ? args[3].toInt(&sizeOk) : 0;
    if (!sizeOk || size < 1 || size > 4096) {
        err << "usage: tessary-render-icon <picture.svg> <icon.png> <size in pixels>\n";
        return 2;
    }
    QSvgRenderer picture(args[1]);
    if (!picture.isValid()) {
        err << "tessary-render-icon: cannot read the picture " << args[1] << '\n';
        return 1;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.setAspectRatioMode(Qt::KeepAspectRatio);
        picture.render(&painter);
    }
    if (!icon.save(args[2], "PNG")) {
        err << "tessary-render-icon: cannot write " << args[2] << '\n';
        return 1;
    }
    return EXIT_SUCCESS;
}
