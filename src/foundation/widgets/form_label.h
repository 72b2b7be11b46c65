// Labels of the toolkit's forms: a font in pixels and a text colour for the active and
// inactive states and one for the disabled state.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

void styleLabel(QLabel* label, int pixelSize, const QColor& text, const QColor& disabledText);

// The same on a new child label with its object name, form geometry and form text.
template <typename Label>
Label* formLabel(QWidget* parent, const char* objectName, const QRect& geometry,
                 const QString& text, int pixelSize, const QColor& colour,
                 const QColor& disabledColour)
{
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(geometry);
    styleLabel(label, pixelSize, colour, disabledColour);
    label->setText(text);
    return label;
}
