// Waiting for a condition while the event loop runs, never for a fixed time.
#pragma once

#include <functional>

namespace ombrix::test {

// Processes events until `condition` holds or `timeoutMs` has passed; returns the
// condition's last value.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

// Runs `action` on the next turn of the event loop, for answering a modal box that
// the code under test is about to open: `answerNextModal([] { ... })`.
void answerNextModal(std::function<void()> action, int timeoutMs = 10000);

} // namespace ombrix::test
