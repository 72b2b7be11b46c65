/*
 * Drives the main window by clicks at fixed places and judges the result from the pixels of its
 * picture. The steps that act on the program wait for a visible change before they return, so a
 * caller can go straight on to the next click. Fixed coordinates tie the steps to the window's
 * layout.
 */
#include "journeys/journey_steps.h"

#include "support/wait.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ombrix::journeys {

namespace {
const QRect kFirstRowThumbnail(15, 175, 110, 80);
const QRect kFirstRowEnd(650, 185, 80, 60);
// A box with one button has it in the middle of its foot.
const QPoint kBoxButton(290, 158);
} // namespace

bool openPage(AppDriver& app, QPoint button)
{
    // The current page's button has the lit band along its foot.
    const auto current = [&](const QImage& window) {
        // The page buttons are centred at y 102, so y 126 is 24 pixels below the centre.
        const QRgb band = window.pixel(button.x(), 126);
        return qBlue(band) > 200 && qRed(band) > 120;
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        app.click(button);
        if (app.waitForWindow(current, 2000))
            return true;
    }
    return false;
}

QString placeInVideos(const AppDriver& app, const QString& clip, const QString& name)
{
    const QString path = app.home() + QStringLiteral("/Videos/") + name;
    // QFile::copy does not overwrite, so a file left under this name would make it fail.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(clip, path));
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool addFile(AppDriver& app, const QString& path)
{
    // Taken before the click, as the empty place to compare the new row's thumbnail with.
    const QRgb background = app.window().pixel(kFirstRowThumbnail.center());
    app.click(place::kAddFile);
    if (!app.waitForTitle(QStringLiteral("Open")))
        return false;
    app.type(path);
    app.key(QStringLiteral("Return"));
    return app.waitForWindow(
        [&](const QImage& shot) { return areaDiffers(shot, kFirstRowThumbnail, background, 0.5); });
}

bool firstRowFinished(const QImage& window)
{
    int green = 0;
    // QRect's bottom() and right() are inclusive, hence <=: 80 by 60 gives 4800 pixels, of which
    // more than 100 must be green.
    for (int y = kFirstRowEnd.top(); y <= kFirstRowEnd.bottom(); ++y)
        for (int x = kFirstRowEnd.left(); x <= kFirstRowEnd.right(); ++x) {
            const QRgb p = window.pixel(x, y);
            green += qGreen(p) > 140 && qRed(p) < 110 && qBlue(p) < 130;
        }
    return green > 100;
}

bool dismissBox(AppDriver& app, const QString& title)
{
    if (!app.waitForTitle(title))
        return false;
    app.clickIn(title, kBoxButton);
    return test::waitFor([&] { return app.findWindow(title) == 0; });
}

int changedPixels(const QImage& before, const QImage& after)
{
    // Pictures of different sizes count as wholly changed.
    if (before.size() != after.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

} // namespace ombrix::journeys
