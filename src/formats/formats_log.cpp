/*
 * Defines the logging category with info as its lowest enabled level.
 */
#include "formats/formats_log.h"

Q_LOGGING_CATEGORY(lcFormats, "ombrix.formats", QtInfoMsg)
