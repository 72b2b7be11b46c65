// A renamed Convert input joins the Download page's list of finished files, so that
// the file is found there under its new name.
#pragma once

#include <QString>

namespace conversion {

// Appends an "item" with "filepath" and "url" to "/downlaodedlist.xml" under the
// Resources folder; a missing document is made, one that does not parse starts anew.
bool appendFinishedItem(const QString& filePath, const QString& url);

} // namespace conversion
