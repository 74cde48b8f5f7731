#include "server/storage/DamagedRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include <fmt/format.h>

namespace brackmoor::server {
namespace {

std::string nameOf(std::string_view collection, std::string_view id) {
    return fmt::format("{}/{}", collection, id);
}

/// Logs the record unless this process has already.
void report(std::string_view collection, std::string_view id) {
    static std::mutex reporting;
    static std::set<std::string, std::less<>> reported;
    std::string name = nameOf(collection, id);
    const std::scoped_lock lock(reporting);
    if (!reported.insert(name).second) return;
    fmt::print(stderr, "damaged record: {} is no JSON: restore it from a backup, or remove it\n", name);
}

}  // namespace

void failDamaged(std::string_view collection, std::string_view id) {
    report(collection, id);
    throw DamagedRecord(fmt::format("the record {} is damaged", nameOf(collection, id)));
}

Json parseStored(std::string_view collection, std::string_view id, std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        failDamaged(collection, id);
    }
}

bool isUtf8(std::string_view text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = byte + text.size();
    while (byte < end) {
        // Most of a record is ASCII, taken eight bytes at a time.
        if (end - byte >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, byte, 8);
            if ((eight & 0x8080808080808080U) == 0) {
                byte += 8;
                continue;
            }
        }
        if (*byte < 0x80) {
            ++byte;
            continue;
        }
        // The lead byte tells how many continuation bytes follow, and which values they may take so that the
        // character is neither written longer than it needs, nor a surrogate, nor beyond U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (*byte >= 0xc2 && *byte <= 0xdf) {
            length = 2;
        } else if (*byte >= 0xe0 && *byte <= 0xef) {
            length = 3;
            if (*byte == 0xe0) low = 0xa0;
            if (*byte == 0xed) high = 0x9f;
        } else if (*byte >= 0xf0 && *byte <= 0xf4) {
            length = 4;
            if (*byte == 0xf0) low = 0x90;
            if (*byte == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        if (end - byte < static_cast<std::ptrdiff_t>(length)) return false;
        if (byte[1] < low || byte[1] > high) return false;
        for (std::size_t next = 2; next < length; ++next) {
            if (byte[next] < 0x80 || byte[next] > 0xbf) return false;
        }
        byte += length;
    }
    return true;
}

std::optional<Json> parseFound(std::string_view collection, std::string_view id, std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        report(collection, id);
        return std::nullopt;
    }
}

}  // namespace brackmoor::server
