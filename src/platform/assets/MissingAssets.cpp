/*
 * Keeps one set of "kind name" strings for the whole program, so a repeat is not traced until the
 * set has been taken and thereby emptied.
 */
#include "platform/assets/MissingAssets.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/Trace.h"

namespace brackmoor {
namespace {

std::set<std::string> missing;

}  // namespace

void reportMissingAsset(std::string_view kind, std::string_view name) {
    if (const auto [entry, isNew] = missing.insert(fmt::format("{} {}", kind, name)); isNew) trace("Missing " + *entry);
}

std::set<std::string> takeMissingAssets() {
    return std::exchange(missing, {});
}

}  // namespace brackmoor
