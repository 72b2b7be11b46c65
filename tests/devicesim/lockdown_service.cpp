// The simulated device's lockdown: its values, a session without SSL, and the starting
// of the services that the simulator speaks.

#include "simulator_state.h"
#include "wire.h"

#include <set>

namespace devicesim {

namespace {

// StartService offers a port only for a name in this set, so a further service has to be added
// here before a client can get it from lockdown.
const std::set<std::string> kServices = {"com.apple.afc", "com.apple.mobile.house_arrest",
                                         "com.apple.mobile.installation_proxy"};

// Returns a new node that the caller must own, or null for an unknown key, which a lookup of one
// key turns into MissingValue.
plist_t deviceValue(const DeviceSetup& setup, const std::string& key)
{
    if (key == "DeviceName")
        return plist_new_string(setup.name.c_str());
    if (key == "DeviceClass")
        return plist_new_string(setup.kind.c_str());
    if (key == "ProductVersion")
        return plist_new_string(setup.productVersion.c_str());
    // Only the exact kind "iPad" selects the iPad model; any other text, "ipad" included, reports
    // iPhone14,2.
    if (key == "ProductType")
        return plist_new_string(setup.kind == "iPad" ? "iPad13,1" : "iPhone14,2");
    if (key == "UniqueDeviceID")
        return plist_new_string(setup.udid.c_str());
    if (key == "BuildVersion")
        return plist_new_string("20E247");
    return nullptr;
}

} // namespace

// Answers requests one at a time until Goodbye or until a message cannot be received or sent. No
// service runs here: StartService registers one through offerService and hands back the port for a
// later Connect.
void serveLockdown(DeviceSimulator::State& state, Connection& connection, int slot)
{
    DeviceSetup setup;
    {
        // Held only for the copy, because the loop below blocks on the socket and would otherwise
        // keep other threads from the shared state.
        std::lock_guard lock(state.mutex);
        setup = state.devices.at(slot)->setup;
    }
    // Local to this connection, so a client needs a StartSession on each lockdown connection
    // before its first StartService.
    bool session = false;
    for (;;) {
        Plist request = receivePlistMessage(connection.fd);
        if (!request)
            return;
        std::string name = stringValue(request.get(), "Request");
        Plist reply(plist_new_dict());
        plist_t r = reply.get();
        plist_dict_set_item(r, "Request", plist_new_string(name.c_str()));
        // Only adds the error to the reply; the reply still goes out at the end of the pass and
        // the connection stays open for another request.
        auto fail = [&](const char* error) {
            plist_dict_set_item(r, "Error", plist_new_string(error));
        };

        if (name == "QueryType") {
            plist_dict_set_item(r, "Type", plist_new_string("com.apple.mobile.lockdown"));
        } else if (name == "GetValue") {
            std::string key = stringValue(request.get(), "Key");
            std::string domain = stringValue(request.get(), "Domain");
            // Only the device's own values, of no domain, are known.
            plist_t value =
                domain.empty() && !key.empty() ? deviceValue(setup, key) : plist_t(nullptr);
            // With neither key nor domain the client gets all values at once. Each key listed must
            // be one that deviceValue knows, since its result is stored without a null check.
            if (domain.empty() && key.empty()) {
                plist_t all = plist_new_dict();
                for (const char* k : {"DeviceName", "DeviceClass", "ProductVersion", "ProductType",
                                      "UniqueDeviceID", "BuildVersion"})
                    plist_dict_set_item(all, k, deviceValue(setup, k));
                plist_dict_set_item(r, "Value", all);
            } else if (value) {
                plist_dict_set_item(r, "Key", plist_new_string(key.c_str()));
                plist_dict_set_item(r, "Value", value);
            } else {
                fail("MissingValue");
            }
        } else if (name == "StartSession") {
            if (stringValue(request.get(), "HostID") != state.hostId) {
                fail("InvalidHostID");
            } else {
                session = true;
                plist_dict_set_item(r, "SessionID", plist_new_string("SIMULATED-SESSION"));
                // The conversation goes on in plain text after this reply, so the flag must stay
                // 0: a client told otherwise would begin a handshake that this loop cannot answer.
                plist_dict_set_item(r, "EnableSessionSSL", plist_new_bool(0));
            }
        } else if (name == "StopSession") {
            session = false;
        } else if (name == "StartService") {
            std::string service = stringValue(request.get(), "Service");
            // Checked before the name, so an unknown service asked for outside a session reports
            // SessionInactive, not InvalidService.
            if (!session) {
                fail("SessionInactive");
            } else if (!kServices.count(service)) {
                fail("InvalidService");
            } else {
                plist_dict_set_item(r, "Service", plist_new_string(service.c_str()));
                plist_dict_set_item(r, "Port", plist_new_uint(state.offerService(slot, service)));
                plist_dict_set_item(r, "EnableServiceSSL", plist_new_bool(0));
            }
        } else if (name == "Goodbye") {
            sendPlistMessage(connection.fd, r);
            return;
        } else {
            fail("UnknownRequest");
        }
        if (!sendPlistMessage(connection.fd, r))
            return;
    }
}

} // namespace devicesim
