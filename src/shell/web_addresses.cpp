#include "shell/web_addresses.h"

#include <QDomDocument>
#include <QFile>

WebAddresses WebAddresses::read(const QString& resourceFolder)
{
    WebAddresses addresses;
    QFile file(resourceFolder + QStringLiteral("/WebAddresses.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return addresses;
    const QDomElement root = document.documentElement();
    auto text = [&root](const char* name) {
        return root.firstChildElement(QLatin1String(name)).text().trimmed();
    };
    addresses.brandSite = text("BrandSite");
    addresses.componentsArchive = text("ComponentsArchive");
    addresses.updateVersion = text("UpdateVersion");
    addresses.updateNotes = text("UpdateNotes");
    addresses.updatePackage = text("UpdatePackage");
    addresses.updateSigningKey = text("UpdateSigningKey");
    addresses.networkCheckHost = text("NetworkCheckHost");
    return addresses;
}

QUrl helpPageAddress(const QString& resourceFolder)
{
    // Made from the path, not pasted into an address: a folder name may hold "#", "?"
    // or "%20", which an address would read as a fragment, a query or an escape.
    return QUrl::fromLocalFile(resourceFolder +
                               QStringLiteral("/Lumbrisa Ombrix for Mac Help/index.html"));
}

QUrl homeAddress(const WebAddresses& addresses, const QString& resourceFolder)
{
    if (addresses.brandSite.isEmpty())
        return helpPageAddress(resourceFolder);
    return QUrl(addresses.brandSite, QUrl::TolerantMode);
}
