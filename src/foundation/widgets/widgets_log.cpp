/*
 * Defines the category with info as its lowest default level.
 */
#include "foundation/widgets/widgets_log.h"

Q_LOGGING_CATEGORY(lcWidgets, "ombrix.widgets", QtInfoMsg)
