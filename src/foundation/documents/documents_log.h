// The messages of the documents: warnings of failed saves (on), debug lines (off unless
// "ombrix.documents.debug=true").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDocuments)
