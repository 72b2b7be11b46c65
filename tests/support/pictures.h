// Small pictures made on demand for widget tests: strips whose frames are told apart
// by colour, and plain panels of a given size.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

class QAction;
class QMenu;
class QWidget;

namespace ombrix::test {

// The frame colours of stripPicture(), in frame order.
QVector<QColor> stripColours();

// A PNG in the scratch folder: `frames` frames of `frameWidth` x `height`, each one
// filled with its colour from stripColours(). Returns the file's path.
QString stripPicture(const QString& name, int frameWidth, int height, int frames = 4);

// A PNG in the scratch folder of one colour.
QString plainPicture(const QString& name, int width, int height, const QColor& colour = Qt::gray);

// The same pictures written into this process's Resources folder at `resourcePath`
// (as "/images/btn_OK.png"), in place of the shipped ones; return the file's path.
QString resourceStrip(const QString& resourcePath, int frameWidth, int height, int frames = 4);
QString resourcePlain(const QString& resourcePath, int width, int height,
                      const QColor& colour = Qt::gray);

// The widget as it paints itself now.
QImage rendered(QWidget& widget);

// The darkest colour of `action`'s entry as `menu` draws it: the colour of its text on
// a light menu.
QColor drawnInk(QMenu& menu, QAction* action);

} // namespace ombrix::test
