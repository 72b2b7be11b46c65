/*
 * Draws images of known colours, saves them as PNG files for widgets to load, and reads back what
 * widgets paint. The strip and plain variants share the same drawing helpers and differ only in
 * the folder they save to, scratch or Resources.
 */
#include "support/pictures.h"

#include "support/test_environment.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QWidget>

namespace ombrix::test {

QVector<QColor> stripColours()
{
    return {QColor(200, 30, 30),  QColor(30, 200, 30),  QColor(30, 30, 200),
            QColor(200, 200, 30), QColor(30, 200, 200), QColor(200, 30, 200)};
}

namespace {

QString saved(const QImage& image, const QString& path)
{
    // The name may contain subfolders, which must exist before the image can be written.
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, "PNG");
    return path;
}

QImage strip(int frameWidth, int height, int frames)
{
    QImage image(frameWidth * frames, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QVector<QColor> colours = stripColours();
    // Frame k starts at x = k * frameWidth, and colours repeat after the sixth: frame 6 looks like
    // frame 0.
    for (int k = 0; k < frames; ++k)
        painter.fillRect(k * frameWidth, 0, frameWidth, height, colours[k % colours.size()]);
    return image;
}

QImage plain(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

QString stripPicture(const QString& name, int frameWidth, int height, int frames)
{
    return saved(strip(frameWidth, height, frames), scratchFolder() + QLatin1Char('/') + name);
}

QString plainPicture(const QString& name, int width, int height, const QColor& colour)
{
    return saved(plain(width, height, colour), scratchFolder() + QLatin1Char('/') + name);
}

// The path is appended without a separator, so it must begin with a slash, unlike the names given
// to stripPicture().
QString resourceStrip(const QString& resourcePath, int frameWidth, int height, int frames)
{
    return saved(strip(frameWidth, height, frames), resourceFolder() + resourcePath);
}

QString resourcePlain(const QString& resourcePath, int width, int height, const QColor& colour)
{
    return saved(plain(width, height, colour), resourceFolder() + resourcePath);
}

QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; clearing it first leaves whatever the widget does not
    // paint transparent.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, so the window's background is not filled
    // in behind the widget.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor drawnInk(QMenu& menu, QAction* action)
{
    const QImage entry = menu.grab(menu.actionGeometry(action)).toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < entry.height(); ++y) {
        for (int x = 0; x < entry.width(); ++x) {
            const QColor c = entry.pixelColor(x, y);
            // The search starts from white, so an entirely white entry yields white; among equally
            // dark pixels the first one, row by row, wins.
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    return darkest;
}

} // namespace ombrix::test
