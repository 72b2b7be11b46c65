// The debug lines of the widget toolkit, off unless "ombrix.widgets.debug=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
