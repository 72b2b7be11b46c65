// Which certificate authorities the application's own HTTPS transfers trust: the
// system's, or those of one PEM file put in their place (a private network's, or a
// test's throw-away authority). Certificate checks stay on either way.
#pragma once

#include <QString>

namespace transfer_trust {

// Empty: the system's authorities.
QString authorityFile();
void setAuthorityFile(const QString& pemFile);

} // namespace transfer_trust
