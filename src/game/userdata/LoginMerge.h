#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"

namespace brackmoor {

class UserData;

/// Makes one profile of the account's and the one played before the login. The backend decides cards, gold and rating;
/// the device decides boosts, lives and the portrait; the campaign is the further of the two, and levels won offline
/// pay their cards and gold now. Where the device knows what the server was last heard to hold of its cards, gold and
/// exp, what it holds beyond that has not been delivered, and is laid on top of the account's instead.
class LoginMerge {
public:
    /// Whose the local profile is.
    enum class Local {
        SameUser,
        DifferentUser,
        Unreadable,  ///< the same user's, but a blank one that stands in for a damaged file
    };

    /// All must outlive the merge. `delivered`, the profile that the local one was played on top of, counts only for
    /// the same user.
    LoginMerge(const nlohmann::json& backend, const UserData& local, Local whose,
               const nlohmann::json* delivered = nullptr);

    /// Adds to the owner the cards, gold and exp that the account gained or lost from `before` to `now`, and takes the
    /// further campaign, with the maps opened and the wait for the next one.
    static void takeInChanges(UserData& owner, const nlohmann::json& before, const nlohmann::json& now);

    /// Everything but the two ids. Saves nothing.
    Ref<UserData> makeOwner() const;

    /// A backend profile's frontier; the first level where it has none.
    static std::string levelOf(const nlohmann::json& profile);
    static std::string furtherLevel(const std::string& first, const std::string& second);

private:
    static void takeInCampaign(UserData& owner, const nlohmann::json& now);
    void mergeCampaign(UserData& owner) const;
    void mergeCards(UserData& owner) const;
    void mergeDeckChoices(UserData& owner) const;
    void mergeStanding(UserData& owner) const;
    void mergeSettings(UserData& owner) const;
    void mergeSupplies(UserData& owner) const;
    void payLevelsWonOffline(UserData& owner) const;
    void layUndeliveredOnTop(UserData& owner) const;

    /// Whether one of the debugging switches hands its group of values to the device.
    bool localRules(bool debugSwitch) const { return debugSwitch && mWhose == Local::SameUser; }

    std::string text(std::string_view key) const;
    std::vector<std::string> list(std::string_view key) const;
    int number(std::string_view key) const;

    const nlohmann::json& mBackend;
    const UserData& mLocal;
    Local mWhose;
    const nlohmann::json* mDelivered;
};

}  // namespace brackmoor
