#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace brackmoor {

/// What the server was last heard to hold of what a player earns and spends (gold, exp, cards and the campaign), kept
/// in profile.db beside the profile: all that the profile holds beyond it is what the server has not got. With it are
/// the writes that have left since and not been answered, each with what it would make of those, since any of them
/// may have landed and only its answer been lost.
struct Delivered {
    /// The most writes on their way that are kept, the latest: enough for a long while of failing writes.
    static constexpr std::size_t WRITES_KEPT = 64;

    std::string accountId;
    std::int64_t revision = -1;
    /// Gold, exp, collection and currentLevelSku, and the account's `LaidFrom` record where it held one.
    nlohmann::json held = nlohmann::json::object();
    nlohmann::json writes = nlohmann::json::array();  ///< [{"id", "held"}], oldest first
    /// The latest writes that the account listed at `revision`: [{"id", "revision"}], as the server lists them.
    nlohmann::json listed = nlohmann::json::array();
    /// Where the profile is to be laid from over an account put back, until a write that says so lands (`LaidFrom`);
    /// null where it is not.
    nlohmann::json laidFrom;

    /// An empty record where the text is not one, as in a file from before such records.
    static Delivered parse(const std::string& text);
    std::string toText() const;

    /// What a backend profile holds of the keys that are counted, and of where it was laid from.
    static nlohmann::json heldIn(const nlohmann::json& profile);

    /// The profile that the account, which lists `accountListed` writes at `accountRevision`, was built on, as far as
    /// this device knows: what its own latest write that the account lists made, or else what the server was last heard
    /// to hold. None where the account does not continue the one last heard of (`Backend::continuesHistory`), as a
    /// server put back to an earlier copy of its data holds: then nothing in the account is news.
    std::optional<nlohmann::json> builtOn(std::int64_t accountRevision, const nlohmann::json& accountListed) const;
};

}  // namespace brackmoor
