/*
 * Names a server's folder after its address, so that spellings that differ in case, scheme or
 * trailing slashes share one.
 */
#include "platform/backend/ProfileFolder.h"

#include "platform/core/Strings.h"

namespace brackmoor {

std::filesystem::path profileFolderFor(const std::filesystem::path& storage, std::string_view serverAddress) {
    while (serverAddress.ends_with('/')) serverAddress.remove_suffix(1);
    if (const auto scheme = serverAddress.find("://"); scheme != std::string_view::npos) {
        serverAddress.remove_prefix(scheme + 3);
    }
    // Lower case comes first, as it would turn the escape "%3A" into one that is not replaced.
    // "Host:80/" gives "server-host+80".
    return storage / ("server-" + replaceAll(percentEncode(toLowerCase(serverAddress)), "%3A", "+"));
}

}  // namespace brackmoor
