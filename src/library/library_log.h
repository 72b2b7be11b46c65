// The debug lines of the Library page, off unless asked for.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(libraryLog)
