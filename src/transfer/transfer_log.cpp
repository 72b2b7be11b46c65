/*
 * Defines the log category with a warning threshold, which silences qCDebug by default.
 */
#include "transfer/transfer_log.h"

Q_LOGGING_CATEGORY(transferLog, "ombrix.transfer", QtWarningMsg)
