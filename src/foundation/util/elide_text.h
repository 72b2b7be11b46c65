// Cutting a text at its end, with "...", until it fits a box.
#pragma once

#include <QString>

#include <functional>

class QFont;

// `text` itself when `fits(text)`; otherwise the longest start of it followed by
// "..." that fits, down to "..." alone.
QString elideToFit(const QString& text, const std::function<bool(const QString&)>& fits);

// The height that `text` takes in `font` when wrapped at any character within `width`.
int wrappedHeight(const QString& text, const QFont& font, int width);

// `text` elided so that, wrapped at any character within `width`, it is no taller
// than `height`.
QString elideToBox(const QString& text, const QFont& font, int width, int height);
