// The face of the toolkit's forms and painted captions, at a size in pixels: the
// places that the pictures leave for texts assume one pixel a point.
#pragma once

#include <QFont>

QFont captionFont(int pixelSize);
