// Renders an SVG icon to a square PNG of the given size, for the hicolor icon
// theme. A build tool: it runs on the offscreen platform and needs no display.
//
//   render_icon <input.svg> <size> <output.png>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

int fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "render_icon: %s: %s\n", what, qPrintable(detail));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon <input.svg> <size> <output.png>\n");
        return EXIT_FAILURE;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);

    // Shapes paint on a QImage without an application object; text needs fonts,
    // and fonts need a GUI application, which the offscreen platform gives
    // without a display.
    std::optional<QGuiApplication> app;
    {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly))
            return fail("cannot open", input);
        if (file.readAll().contains("<text")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app.emplace(argc, argv);
        }
    }
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || size < 1 || size > 4096)
        return fail("bad size", QString::fromLocal8Bit(argv[2]));

    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return fail("cannot read SVG", input);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Keep the drawing's proportions, centred in the square.
        const QSizeF box = renderer.viewBoxF().size();
        QRectF target(0, 0, size, size);
        if (box.width() > 0 && box.height() > 0) {
            const qreal scale = std::min(size / box.width(), size / box.height());
            const qreal w = box.width() * scale;
            const qreal h = box.height() * scale;
            target = QRectF((size - w) / 2, (size - h) / 2, w, h);
        }
        renderer.render(&painter, target);
    }

    // An icon that came out fully transparent means the drawing is broken.
    bool anyInk = false;
    for (int y = 0; y < size && !anyInk; ++y)
        for (int x = 0; x < size && !anyInk; ++x)
            anyInk = qAlpha(image.pixel(x, y)) != 0;
    if (!anyInk)
        return fail("the rendered icon is empty", input);

    if (!image.convertToFormat(QImage::Format_ARGB32).save(output, "PNG"))
        return fail("cannot write PNG", output);
    return EXIT_SUCCESS;
}
