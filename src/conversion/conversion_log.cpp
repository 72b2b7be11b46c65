/*
 * Defines the page's log category, whose debug lines start out disabled.
 */
#include "conversion/conversion_log.h"

Q_LOGGING_CATEGORY(conversionLog, "ombrix.conversion", QtWarningMsg)
