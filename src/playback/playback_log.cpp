/*
 * Defines the players' log category, which by default passes warnings and worse only.
 */
#include "playback/playback_log.h"

Q_LOGGING_CATEGORY(playbackLog, "ombrix.playback", QtWarningMsg)
