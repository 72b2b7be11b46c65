/*
 * Defines the category with warning as its lowest default level.
 */
#include "library/library_log.h"

Q_LOGGING_CATEGORY(libraryLog, "ombrix.library", QtWarningMsg)
