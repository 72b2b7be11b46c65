// Debug lines of the players, off unless asked for.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(playbackLog)
