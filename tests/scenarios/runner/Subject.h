#pragma once

#include <optional>
#include <string>

#include "drive/Json.h"
#include "platform/core/Ref.h"
#include "scenarios/runner/Script.h"

namespace brackmoor {
class DisplayObject;
class KDCardSocket;
class KDUnit;
class UserBattleInfo;
}  // namespace brackmoor

namespace brackmoor::scenario {

/// What a line speaks of: the battle, a side, or a place on that side's battlefield.
class Subject {
public:
    /// Takes its words from the line.
    explicit Subject(Line& line);

    // Each of these throws for a subject that has no such thing.
    Ref<UserBattleInfo> getSide() const;
    Ref<KDCardSocket> getSocket() const;
    Ref<KDUnit> getUnit() const;

    /// What a player touches to mean it: a portrait, a unit or an empty socket.
    Ref<DisplayObject> getView() const;

    drive::Json getFacts() const;
    /// Says what is so in place of the first fact that does not hold.
    std::optional<std::string> findMismatch(Words facts) const;
    void set(const std::string& key, int value) const;

private:
    std::string mSide;  // or "battle"
    std::string mLane;  // empty for a side
    int mColumn = 0;
};

}  // namespace brackmoor::scenario
