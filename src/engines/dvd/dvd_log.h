// Debug lines of the DVD authoring view; off unless "ombrix.dvd" is turned on.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(dvdLog)
