// The debug lines of the Download page, its rows and its lists (off unless
// "ombrix.download.page.debug=true").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDownloadPage)
