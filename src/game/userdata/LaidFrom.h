#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace brackmoor {

/// Where a device laid its profile over an account put back to an earlier copy of the server's data: the revision of
/// the lost history that it had last heard of, the write that made that revision, and what the account held there of
/// what is counted (as `Delivered::held` keeps it). The device writes it into the profile as `laidFrom`, which the
/// server keeps as it keeps any key. Another device that finds its own history put back measures the account against
/// the earlier of this and its own last-heard state, so that what the first laid on the copy beyond it is taken in as
/// another device's work, and it writes the later of the two in its place.
struct LaidFrom {
    static constexpr const char* KEY = "laidFrom";

    std::int64_t revision = -1;
    std::string write;  ///< empty where the device had heard of no write at that revision
    nlohmann::json held = nlohmann::json::object();
    /// Where the device laid over another's record and took in what that one laid, that record (without its own `met`);
    /// null where it met none. A device that had heard of that one finds in this no news of a copy put back.
    nlohmann::json met;

    bool operator==(const LaidFrom&) const = default;

    /// The state heard at `revision`, whose account listed `listed` writes and held `profile`.
    static LaidFrom of(std::int64_t revision, const nlohmann::json& listed, const nlohmann::json& profile);
    /// The record that a profile holds; none where it holds none, or one that cannot be read whole.
    static std::optional<LaidFrom> in(const nlohmann::json& profile);
    /// As `in` reads it back.
    nlohmann::json toJson() const;
    /// A record as `toJson` wrote it; none where it is not one.
    static std::optional<LaidFrom> read(const nlohmann::json& record);

    /// What a device makes of an account that holds a record that it had not heard of, nor one laid over the one that
    /// it had (`heard` being the profile that it last heard), where its own state `own` of the history lost, whose
    /// account listed `ownListed`, is no other history's than the record's: the profile to measure the account against,
    /// and the record to lay with its own.
    struct Meeting;
    static std::optional<Meeting> meet(const LaidFrom& own, const nlohmann::json& ownListed,
                                       const nlohmann::json& heard, const nlohmann::json& account);

private:
    /// The record as another's `met` names it.
    nlohmann::json named() const;
    /// Two states of one history list the same write at a revision that both know.
    bool mayShareHistoryWith(const LaidFrom& own, const nlohmann::json& ownListed) const;
};

struct LaidFrom::Meeting {
    nlohmann::json base;
    LaidFrom record;
};

}  // namespace brackmoor
