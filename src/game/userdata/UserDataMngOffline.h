#pragma once

#include "game/userdata/UserDataMng.h"

namespace brackmoor {

/// The manager that the game starts with: it loads the owner from the device and saves nowhere else.
class UserDataMngOffline : public UserDataMng {
public:
    /// Opens the profile in the storage folder. One that cannot be read is left as it is: the player is told which
    /// file it is, and plays on with a new profile that lasts only for this run.
    UserDataMngOffline();
    explicit UserDataMngOffline(Ref<ProfileDatabase> database) : UserDataMng(std::move(database)) {}

protected:
    Ref<UserData> load() override;
};

}  // namespace brackmoor
