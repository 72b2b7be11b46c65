/*
 * Defines the editor's log category, whose warning threshold drops qCDebug lines by default.
 */
#include "editor/editor_log.h"

Q_LOGGING_CATEGORY(lcEditor, "ombrix.editor", QtWarningMsg)
