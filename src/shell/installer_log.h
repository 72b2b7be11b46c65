// Debug lines of the downloader, the components installer and the update checker; off
// unless QT_LOGGING_RULES turns "ombrix.installer" on.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(installerLog)
