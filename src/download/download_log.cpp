/*
 * Defines the logging category, with warnings and worse enabled by default.
 */
#include "download/download_log.h"

Q_LOGGING_CATEGORY(lcDownloadPage, "ombrix.download.page", QtWarningMsg)
