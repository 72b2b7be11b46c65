// The colours of every widget, set explicitly so that a desktop theme cannot put light
// text on a light picture.
#pragma once

#include <QPalette>

namespace desktop {

QPalette interfacePalette();

} // namespace desktop
