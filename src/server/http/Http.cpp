/*
 * Takes a request's target apart, builds JSON answers and passes on the news that a client has
 * gone. The target is split at its separators first and each piece unescaped afterwards, so an
 * escaped separator stays inside its piece. The hang-up's state is shared between threads under a
 * mutex, and callbacks run only after it is released.
 */
#include "server/http/Http.h"

#include <algorithm>
#include <charconv>

namespace brackmoor::server {
namespace {

std::string unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
            continue;
        }
        // At the end of the text this is shorter than two digits, and the check below then refuses
        // it: "%4" parses one digit, not two.
        const std::string_view digits = text.substr(i + 1, 2);
        unsigned char byte = 0;
        const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
        require(end - digits.data() == 2, Status::BadRequest, "malformed escape in the address");
        plain += static_cast<char>(byte);
        i += 2;
    }
    return plain;
}

/// Cuts the text before the first separator off `rest`, and the separator with it.
std::string_view takeUntil(std::string_view& rest, char separator) {
    const auto end = rest.find(separator);
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return piece;
}

}  // namespace

void HangUp::whenHungUp(std::function<void()> then) {
    bool watchNow = false;
    {
        const std::scoped_lock lock(mMutex);
        if (!mHungUp) {
            // An empty `then` only clears the stored one and starts no watch.
            watchNow = then && !std::exchange(mWatched, true);
            mThen = std::move(then);
            then = nullptr;
        }
    }
    if (watchNow) watch();
    // Still set only if the client had already hung up.
    if (then) then();
}

void HangUp::hangUp() {
    std::function<void()> then;
    {
        const std::scoped_lock lock(mMutex);
        mHungUp = true;
        // Taken out under the lock, so that a second call finds nothing to run.
        then = std::exchange(mThen, nullptr);
    }
    if (then) then();
}

Response Response::of(const Json& value) {
    return {.body = writeJson(value, Json::error_handler_t::replace)};
}

Response Response::of(const Refusal& refusal) {
    Json answer = {{"error", refusal.what()}};
    // A member named "error" in the besides replaces the message.
    if (refusal.getBesides().is_object()) answer.update(refusal.getBesides());
    Response response = of(answer);
    response.status = refusal.getStatus();
    return response;
}

bool Target::isPlain() const {
    // The segments are already unescaped, so "%2E%2E" counts as two dots.
    return std::ranges::none_of(
        segments, [](const std::string& segment) { return segment.empty() || segment == "." || segment == ".."; });
}

Target Target::parse(std::string_view target) {
    require(target.starts_with('/'), Status::BadRequest, "the address must start with a slash");
    std::string_view path = takeUntil(target, '?').substr(1);

    Target parsed;
    // Every segment is kept, an empty one too, so that a path spelled otherwise than plainly can be told.
    if (!path.empty()) {
        for (bool more = true; more;) {
            // Looked up before the cut, so "/a/" gives "a" and an empty segment, while "/" gives
            // none.
            more = path.find('/') != std::string_view::npos;
            parsed.segments.push_back(unescape(takeUntil(path, '/')));
        }
    }
    while (!target.empty()) {
        std::string_view pair = takeUntil(target, '&');
        const std::string name = unescape(takeUntil(pair, '='));
        // A repeated name keeps its last value, and one without "=" gets an empty string.
        parsed.parameters[name] = unescape(pair);
    }
    return parsed;
}

}  // namespace brackmoor::server
