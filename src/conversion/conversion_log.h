// Debug lines of the Convert page, off unless "ombrix.conversion" is switched on.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(conversionLog)
