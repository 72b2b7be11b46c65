// Gives the application its look on any desktop: one style, the interface palette
// and pixel-sized Roboto fonts.
#pragma once

class QApplication;

namespace desktop {

// Call once, after the application object exists and before any window is built.
void applyDesktopLook(QApplication& app);

} // namespace desktop
