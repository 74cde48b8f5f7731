#include "server/base/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "server/base/Refusal.h"

namespace brackmoor::server {
namespace {

constexpr int MAX_DEPTH = 24;

bool isNestedWithin(const Json& value, int depth) {
    if (!value.is_structured()) return true;
    return depth > 0 &&
           std::all_of(value.begin(), value.end(), [&](const Json& item) { return isNestedWithin(item, depth - 1); });
}

}  // namespace

Json parseJson(std::string_view text) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    require(!value.is_discarded(), Status::BadRequest, "malformed JSON");
    require(isNestedWithin(value, MAX_DEPTH), Status::BadRequest, "JSON nested too deeply");
    return value;
}

const Json& valueAt(const Json& object, std::string_view path) {
    static const Json NOTHING;
    const auto dot = path.find('.');
    const auto found = object.find(path.substr(0, dot));
    if (found == object.end()) return NOTHING;
    return dot == std::string_view::npos ? *found : valueAt(*found, path.substr(dot + 1));
}

std::string textAt(const Json& object, std::string_view path) {
    const Json& value = valueAt(object, path);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string requireText(const Json& object, std::string_view path) {
    std::string text = textAt(object, path);
    if (text.empty()) throw Refusal(Status::BadRequest, fmt::format("{} must be a text that is not empty", path));
    return text;
}

std::optional<double> toNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;

    const auto& text = value.get_ref<const std::string&>();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace brackmoor::server
