/*
 * Asks the device's installation_proxy for its user apps and keeps those that share files and
 * declare a movie type. The answer is one property list, which findSharingApps owns; the small
 * readers above it borrow nodes from it and copy out plain values. A missing key or one of an
 * unexpected type reads as empty, false or no match, so one odd app entry does not fail the
 * search. The tree may be freed only after the last node is read.
 */
#include "sharing_apps.h"

#include "file_names.h"

#include <libimobiledevice/installation_proxy.h>
#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace zelo {

namespace {

// The node belongs to the dictionary and must not be freed, but the string value is a fresh
// allocation that must be.
std::string text(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    char* value = nullptr;
    if (node && plist_get_node_type(node) == PLIST_STRING)
        plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    std::free(value);
    return out;
}

// Only a real boolean counts; a string such as "YES" reads as false.
bool flag(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    std::uint8_t value = 0;
    if (node && plist_get_node_type(node) == PLIST_BOOLEAN)
        plist_get_bool_val(node, &value);
    return value != 0;
}

// True at the first string of `array` found in `wanted`. With `lowerCase`, "MOV" matches "mov", so
// the wanted words must then be in lower case themselves. Other kinds of elements are skipped.
template <std::size_t N>
bool anyString(plist_t array, const std::string_view (&wanted)[N], bool lowerCase)
{
    if (!array || plist_get_node_type(array) != PLIST_ARRAY)
        return false;
    for (std::uint32_t i = 0; i < plist_array_get_size(array); ++i) {
        plist_t node = plist_array_get_item(array, i);
        if (plist_get_node_type(node) != PLIST_STRING)
            continue;
        char* value = nullptr;
        plist_get_string_val(node, &value);
        std::string s = value ? value : "";
        std::free(value);
        if (lowerCase)
            std::transform(s.begin(), s.end(), s.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
        if (contains(wanted, s))
            return true;
    }
    return false;
}

// An app opens movies when one of its document types names a movie type or extension.
bool opensMovies(plist_t app)
{
    static constexpr std::string_view kTypes[] = {
        "public.movie",        "public.video",     "public.audiovisual-content",
        "public.mpeg-4",       "public.mpeg",      "com.apple.quicktime-movie",
        "com.apple.m4v-video", "public.avi",       "public.3gpp",
        "public.3gpp2",        "org.matroska.mkv", "org.webmproject.webm"};
    static constexpr std::string_view kExtensions[] = {"mp4", "m4v", "mov", "mkv", "avi", "3gp"};
    plist_t types = plist_dict_get_item(app, "CFBundleDocumentTypes");
    if (!types || plist_get_node_type(types) != PLIST_ARRAY)
        return false;
    for (std::uint32_t i = 0; i < plist_array_get_size(types); ++i) {
        plist_t type = plist_array_get_item(types, i);
        if (plist_get_node_type(type) != PLIST_DICT)
            continue;
        // Either key is enough. Extensions are written in any case by apps, so they are lowered
        // first, while type identifiers are compared as they stand.
        if (anyString(plist_dict_get_item(type, "LSItemContentTypes"), kTypes, false) ||
            anyString(plist_dict_get_item(type, "CFBundleTypeExtensions"), kExtensions, true))
            return true;
    }
    return false;
}

} // namespace

ZeloStatus findSharingApps(DeviceConnection& connection, std::vector<SharingApp>& apps)
{
    apps.clear();
    lockdownd_service_descriptor_t raw = nullptr;
    if (ZeloStatus s = connection.startService(INSTPROXY_SERVICE_NAME, raw); !s.ok())
        return s;
    ServiceDescriptor service(raw);
    instproxy_client_t client = nullptr;
    if (instproxy_client_new(connection.device(), service.get(), &client) != INSTPROXY_E_SUCCESS)
        return connection.serviceFailure("The device's list of apps could not be read.");

    // Limits the answer to apps the user installed and to the named keys. A key read further down
    // must also be named here, or it will be missing from the answer. Both calls take a variable
    // number of arguments and need the closing nullptr.
    plist_t options = instproxy_client_options_new();
    instproxy_client_options_add(options, "ApplicationType", "User", nullptr);
    instproxy_client_options_set_return_attributes(
        options, "CFBundleIdentifier", "CFBundleDisplayName", "CFBundleName",
        "UIFileSharingEnabled", "CFBundleDocumentTypes", nullptr);
    plist_t result = nullptr;
    instproxy_error_t error = instproxy_browse(client, options, &result);
    // Options and client are freed before the error is looked at, so both outcomes release them.
    // `result` is separate from them and stays valid.
    instproxy_client_options_free(options);
    instproxy_client_free(client);
    if (error != INSTPROXY_E_SUCCESS || !result || plist_get_node_type(result) != PLIST_ARRAY) {
        // `result` may be null here, which plist_free accepts.
        plist_free(result);
        return connection.serviceFailure("The device's list of apps could not be read.");
    }
    for (std::uint32_t i = 0; i < plist_array_get_size(result); ++i) {
        plist_t app = plist_array_get_item(result, i);
        if (plist_get_node_type(app) != PLIST_DICT)
            continue;
        if (!flag(app, "UIFileSharingEnabled") || !opensMovies(app))
            continue;
        // The name shown is the display name, else the bundle name, else the bundle id, so it is
        // never empty for an app that is kept.
        SharingApp found{text(app, "CFBundleIdentifier"), text(app, "CFBundleDisplayName")};
        if (found.name.empty())
            found.name = text(app, "CFBundleName");
        if (found.name.empty())
            found.name = found.bundleId;
        // Without a bundle id the app's Documents could not be opened later.
        if (!found.bundleId.empty())
            apps.push_back(found);
    }
    plist_free(result);
    // Equal names fall back to the bundle id, which keeps the order the same between calls;
    // importFiles relies on it when it takes the first app. Names compare byte by byte, so "Zoo"
    // comes before "alpha".
    std::sort(apps.begin(), apps.end(), [](const SharingApp& a, const SharingApp& b) {
        return a.name != b.name ? a.name < b.name : a.bundleId < b.bundleId;
    });
    return {};
}

} // namespace zelo
