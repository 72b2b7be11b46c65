#include "shell/installer_log.h"

Q_LOGGING_CATEGORY(installerLog, "ombrix.installer", QtWarningMsg)
