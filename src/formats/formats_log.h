// The debug category of the output formats; its debug lines are off by default.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFormats)
