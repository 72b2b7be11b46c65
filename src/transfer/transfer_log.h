// The debug lines of the Transfer page, off unless asked for.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(transferLog)
