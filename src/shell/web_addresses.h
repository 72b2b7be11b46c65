// The web addresses the application may contact, read from one read-only document of
// the Resources folder, with the key that updates are checked against. It ships empty:
// an empty address means no traffic, and without a key no update is installed.
#pragma once

#include <QString>
#include <QUrl>

struct WebAddresses
{
    QString brandSite;         // the brand's web site: Home and the about box's link
    QString componentsArchive; // the media components archive
    QString updateVersion;     // the plain-text version document of the update feed
    QString updateNotes;       // the release notes of the update feed
    QString updatePackage;     // the update package; its signature beside it + ".sig"
    QString updateSigningKey;  // the publisher's Ed25519 public key, base64: no key, no update
    QString networkCheckHost;  // the host looked up to tell whether the network is there

    // Reads "WebAddresses.xml" in `resourceFolder`; a missing or damaged document, or a
    // missing element, gives empty addresses.
    static WebAddresses read(const QString& resourceFolder);
};

// The bundled help page, "<Resources>/Lumbrisa Ombrix for Mac Help/index.html", as a
// local-file address: every character of the folder names stays part of the path.
QUrl helpPageAddress(const QString& resourceFolder);

// What Home opens: the brand's web site, or the bundled help when no site is set.
QUrl homeAddress(const WebAddresses& addresses, const QString& resourceFolder);
