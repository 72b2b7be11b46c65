/*
 * Defines the category once, with warnings and above on by default.
 */
#include "dvd_log.h"

Q_LOGGING_CATEGORY(dvdLog, "ombrix.dvd", QtWarningMsg)
