// The font of the texts that widgets paint over their pictures: sizes in pixels, so
// that the painted texts keep the places that the pictures leave for them.
#pragma once

#include <QFont>

QFont captionFont(int pixelSize);
