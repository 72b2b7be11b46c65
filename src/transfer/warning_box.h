// The page's one way to tell the user why something did not happen: a modal warning
// box with the text, wrapped to the box.
#pragma once

#include <QString>

void showTransferWarning(const QString& text);
