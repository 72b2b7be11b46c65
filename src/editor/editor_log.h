// The editor's debug lines, off unless the category is switched on.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)
