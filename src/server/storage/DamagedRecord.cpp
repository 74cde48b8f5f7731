#include "server/storage/DamagedRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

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

namespace {

/// The length of the UTF-8 character that starts with a byte of 0x80 or more, or 0 where none does. The lead byte
/// tells how many continuation bytes follow, and which values they may take so that the character is neither written
/// longer than it needs, nor a surrogate, nor beyond U+10FFFF.
std::size_t characterLength(const unsigned char* byte, const unsigned char* end) {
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
        return 0;
    }
    if (end - byte < static_cast<std::ptrdiff_t>(length)) return 0;
    if (byte[1] < low || byte[1] > high) return 0;
    for (std::size_t next = 2; next < length; ++next) {
        if (byte[next] < 0x80 || byte[next] > 0xbf) return 0;
    }
    return length;
}

/// Walks a JSON text without building anything. Each `take` moves past what it takes and says whether it was there.
class JsonWalk {
public:
    explicit JsonWalk(std::string_view text)
        : mAt(reinterpret_cast<const unsigned char*>(text.data())), mEnd(mAt + text.size()) {}

    bool isOneValue() {
        constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";  // which the library passes over at the start
        if (mEnd - mAt >= 3 && std::memcmp(mAt, BYTE_ORDER_MARK.data(), 3) == 0) mAt += 3;
        skipSpace();
        if (!takeValue()) return false;
        skipSpace();
        return mAt == mEnd;
    }

private:
    /// Objects and arrays are walked with a stack of their own, not by recursion, so that no nesting is too deep.
    bool takeValue() {
        std::vector<char> open;  // the closing bracket of each container that the walk is inside
        for (;;) {
            skipSpace();
            if (mAt == mEnd) return false;
            if (*mAt == '{' || *mAt == '[') {
                const char closing = *mAt == '{' ? '}' : ']';
                ++mAt;
                skipSpace();
                if (mAt < mEnd && *mAt == closing) {
                    ++mAt;
                } else {
                    open.push_back(closing);
                    if (closing == '}' && !takeKey()) return false;
                    continue;
                }
            } else if (!takeScalar()) {
                return false;
            }
            // After a value: the next member or item, or the end of as many containers as close here.
            for (;;) {
                if (open.empty()) return true;
                skipSpace();
                if (mAt == mEnd) return false;
                if (*mAt == ',') {
                    ++mAt;
                    if (open.back() == '}' && !takeKey()) return false;
                    break;
                }
                if (*mAt != static_cast<unsigned char>(open.back())) return false;
                ++mAt;
                open.pop_back();
            }
        }
    }

    /// A member's name and its colon.
    bool takeKey() {
        skipSpace();
        if (!takeString()) return false;
        skipSpace();
        return take(':');
    }

    bool takeScalar() {
        switch (*mAt) {
            case '"': return takeString();
            case 't': return takeWord("true");
            case 'f': return takeWord("false");
            case 'n': return takeWord("null");
            default: return takeNumber();
        }
    }

    bool takeString() {
        if (!take('"')) return false;
        while (mAt < mEnd) {
            const unsigned char byte = *mAt;
            if (byte == '"') {
                ++mAt;
                return true;
            }
            if (byte < 0x20) return false;
            if (byte == '\\') {
                if (!takeEscape()) return false;
            } else if (byte < 0x80) {
                ++mAt;
            } else {
                const std::size_t length = characterLength(mAt, mEnd);
                if (length == 0) return false;
                mAt += length;
            }
        }
        return false;
    }

    /// One escape, where a surrogate must come in a pair, high then low, as the library requires.
    bool takeEscape() {
        ++mAt;
        if (mAt == mEnd) return false;
        const unsigned char escaped = *mAt++;
        if (escaped != 'u')
            return std::string_view(R"("\/bfnrt)").find(static_cast<char>(escaped)) != std::string_view::npos;
        const int unit = takeHex();
        if (unit < 0 || (unit >= 0xdc00 && unit <= 0xdfff)) return false;
        if (unit < 0xd800 || unit > 0xdbff) return true;
        if (!take('\\') || !take('u')) return false;
        const int low = takeHex();
        return low >= 0xdc00 && low <= 0xdfff;
    }

    /// Four hexadecimal digits as a number, or -1.
    int takeHex() {
        if (mEnd - mAt < 4) return -1;
        int value = 0;
        for (int digit = 0; digit < 4; ++digit) {
            const unsigned char byte = *mAt++;
            value *= 16;
            if (byte >= '0' && byte <= '9') {
                value += byte - '0';
            } else if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'f') {
                value += (byte | 0x20) - 'a' + 10;
            } else {
                return -1;
            }
        }
        return value;
    }

    /// As JSON writes numbers; one too large for a double is refused, as the library refuses it.
    bool takeNumber() {
        const unsigned char* const start = mAt;
        take('-');
        if (!take('0')) {
            if (mAt == mEnd || *mAt < '1' || *mAt > '9') return false;
            skipDigits();
        }
        bool mayOverflow = false;
        if (take('.') && !takeDigits()) return false;
        if (mAt < mEnd && (*mAt | 0x20) == 'e') {
            ++mAt;
            if (!take('+')) take('-');
            if (!takeDigits()) return false;
            mayOverflow = true;
        }
        // Whole numbers beyond 64 bits are read as doubles too.
        constexpr std::ptrdiff_t LONGEST_WHOLE = 20;
        if (!mayOverflow && mAt - start < LONGEST_WHOLE) return true;
        const std::string written(start, mAt);  // strtod needs the end of the number marked
        return std::isfinite(std::strtod(written.c_str(), nullptr));
    }

    bool takeDigits() {
        const unsigned char* const start = mAt;
        skipDigits();
        return mAt != start;
    }

    void skipDigits() {
        while (mAt < mEnd && *mAt >= '0' && *mAt <= '9') ++mAt;
    }

    bool takeWord(std::string_view word) {
        if (static_cast<std::size_t>(mEnd - mAt) < word.size() || std::memcmp(mAt, word.data(), word.size()) != 0)
            return false;
        mAt += word.size();
        return true;
    }

    bool take(char expected) {
        if (mAt == mEnd || *mAt != static_cast<unsigned char>(expected)) return false;
        ++mAt;
        return true;
    }

    void skipSpace() {
        while (mAt < mEnd && (*mAt == ' ' || *mAt == '\n' || *mAt == '\r' || *mAt == '\t')) ++mAt;
    }

    const unsigned char* mAt;
    const unsigned char* mEnd;
};

}  // namespace

bool isJsonText(std::string_view text) {
    return JsonWalk(text).isOneValue();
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
