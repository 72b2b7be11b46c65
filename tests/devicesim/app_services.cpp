// The simulated device's installed apps: installation_proxy lists them, and
// house_arrest vends an app's Documents folder over AFC.

#include "simulator_state.h"
#include "wire.h"

namespace devicesim {

namespace {

// Copies the apps out under the lock, so that callers can send replies without holding it. With
// `setup` given, both copies come from one hold of the lock and agree with each other.
std::vector<SimulatedApp> appsOf(DeviceSimulator::State& state, int slot, DeviceSetup* setup)
{
    std::lock_guard lock(state.mutex);
    if (setup)
        *setup = state.devices.at(slot)->setup;
    return state.devices.at(slot)->setup.apps;
}

// The caller owns the returned record. Each value put into a dictionary or array belongs to that
// container from then on, so only the outermost one is to be freed.
plist_t appRecord(const SimulatedApp& app)
{
    plist_t record = plist_new_dict();
    plist_dict_set_item(record, "CFBundleIdentifier", plist_new_string(app.bundleId.c_str()));
    plist_dict_set_item(record, "CFBundleDisplayName", plist_new_string(app.displayName.c_str()));
    plist_dict_set_item(record, "CFBundleName", plist_new_string(app.displayName.c_str()));
    plist_dict_set_item(record, "ApplicationType", plist_new_string("User"));
    // The key is left out, not set to false, for an app that doesn't share files.
    if (app.fileSharing)
        plist_dict_set_item(record, "UIFileSharingEnabled", plist_new_bool(1));
    if (!app.documentContentTypes.empty()) {
        plist_t type = plist_new_dict();
        plist_dict_set_item(type, "CFBundleTypeName", plist_new_string("Movie"));
        plist_dict_set_item(type, "CFBundleTypeRole", plist_new_string("Viewer"));
        plist_t content = plist_new_array();
        for (const auto& t : app.documentContentTypes)
            plist_array_append_item(content, plist_new_string(t.c_str()));
        plist_dict_set_item(type, "LSItemContentTypes", content);
        plist_t types = plist_new_array();
        plist_array_append_item(types, type);
        plist_dict_set_item(record, "CFBundleDocumentTypes", types);
    }
    return record;
}

} // namespace

void serveInstallationProxy(DeviceSimulator::State& state, Connection& connection, int slot)
{
    for (;;) {
        Plist request = receivePlistMessage(connection.fd);
        if (!request)
            return;
        std::string command = stringValue(request.get(), "Command");
        // An unknown command gets an error, but the connection stays usable for the next request.
        if (command != "Browse") {
            Plist reply(plist_new_dict());
            plist_dict_set_item(reply.get(), "Error", plist_new_string("UnknownCommand"));
            if (!sendPlistMessage(connection.fd, reply.get()))
                return;
            continue;
        }
        plist_t options = plist_dict_get_item(request.get(), "ClientOptions");
        std::string type = stringValue(options, "ApplicationType");
        std::vector<SimulatedApp> apps;
        // No type counts as "User". For another one, such as "System", the list stays empty and
        // the reply is the closing "Complete" alone.
        if (type.empty() || type == "User" || type == "Any")
            apps = appsOf(state, slot, nullptr);

        // One app a page, as the device sends long lists.
        std::uint64_t index = 0;
        // Two apps make pages with CurrentIndex 0 and 1, each with Total 2, and then the
        // "Complete" message. The list is a copy, so Total stays the same on all pages.
        for (const SimulatedApp& app : apps) {
            Plist page(plist_new_dict());
            plist_t list = plist_new_array();
            plist_array_append_item(list, appRecord(app));
            plist_dict_set_item(page.get(), "CurrentList", list);
            plist_dict_set_item(page.get(), "CurrentIndex", plist_new_uint(index++));
            plist_dict_set_item(page.get(), "CurrentAmount", plist_new_uint(1));
            plist_dict_set_item(page.get(), "Total", plist_new_uint(apps.size()));
            plist_dict_set_item(page.get(), "Status", plist_new_string("BrowsingApplications"));
            if (!sendPlistMessage(connection.fd, page.get()))
                return;
        }
        Plist done(plist_new_dict());
        plist_dict_set_item(done.get(), "Status", plist_new_string("Complete"));
        if (!sendPlistMessage(connection.fd, done.get()))
            return;
    }
}

// Answers a single request. When it is granted, the same connection carries AFC packets from the
// next byte on, so nothing else may be sent after the "Complete" reply.
void serveHouseArrest(DeviceSimulator::State& state, Connection& connection, int slot)
{
    Plist request = receivePlistMessage(connection.fd);
    if (!request)
        return;
    std::string command = stringValue(request.get(), "Command");
    std::string id = stringValue(request.get(), "Identifier");
    DeviceSetup setup;
    // Points into `apps` below, which therefore must not change while this is in use.
    const SimulatedApp* found = nullptr;
    std::vector<SimulatedApp> apps = appsOf(state, slot, &setup);
    for (const auto& app : apps)
        if (app.bundleId == id)
            found = &app;

    Plist reply(plist_new_dict());
    // Documents are vended only for apps that share them with the computer.
    bool allowed =
        found && (command == "VendContainer" || (command == "VendDocuments" && found->fileSharing));
    if (!allowed) {
        // An app that isn't installed gets a different error from one that is installed but may
        // not be vended; an unknown command for an installed app also ends in the latter.
        plist_dict_set_item(
            reply.get(), "Error",
            plist_new_string(found ? "InstallationLookupFailed" : "ApplicationLookupFailed"));
        sendPlistMessage(connection.fd, reply.get());
        return;
    }
    plist_dict_set_item(reply.get(), "Status", plist_new_string("Complete"));
    if (!sendPlistMessage(connection.fd, reply.get()))
        return;
    // The root is the container and not its Documents folder, so the client's paths start with
    // "/Documents".
    serveAfc(state, connection, slot, containerRoot(setup, id));
}

} // namespace devicesim
