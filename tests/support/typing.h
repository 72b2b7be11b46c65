// Typing as the user does: key by key, so that what the widget checks on every change
// runs as it does under the user's hand.
#pragma once

#include <QString>

class RetractLabel;

namespace ombrix::test {

// Types `text` over the whole name in the label's open editor (an empty text clears
// it), then presses Return. Fails the calling test when no editor is open.
void typeName(RetractLabel* label, const QString& text);

} // namespace ombrix::test
