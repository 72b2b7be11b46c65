/*
 * Defines the documents' logging category; debug messages are off by default.
 */
#include "foundation/documents/documents_log.h"

Q_LOGGING_CATEGORY(lcDocuments, "ombrix.documents", QtInfoMsg)
