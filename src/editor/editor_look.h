// What the editor's panels share: their fill, the pictures of the resource folder,
// and the font and colours of their labels and menus.
#pragma once

#include <QColor>
#include <QString>

class QImageButton;
class QLabel;
class QMenu;
class QWidget;

namespace editor {

const QColor kPanelFill(60, 53, 76);

QString picture(const QString& resourcePath);
// A picture button at `x`, `y` whose strip is `resourcePath`.
QImageButton* pictureButton(QWidget* parent, const char* objectName, const QString& resourcePath,
                            int x, int y, const QString& toolTip = QString());
void styleMenu(QMenu* menu);
// White text, grey when disabled.
void whiteLabel(QLabel* label, int pixelSize);

} // namespace editor
