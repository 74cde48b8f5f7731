/*
 * Gives a test its own player, kept in a database inside a temporary folder. The constructor loads
 * texts and rules and builds the seed, which must exist before restart() opens the profile.
 * manager() and owner() look up the current objects at each call, so references taken before a
 * restart() must not be used after it.
 */
#pragma once

#include <gmock/gmock.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/userdata/ProfileDatabase.h"
#include "game/userdata/UserDataMngOffline.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/SmallRules.h"

namespace brackmoor {

/// A new player under the small rules, whose profile is a real file made from the real seed.
class ProfileTest : public testing::Test {
protected:
    ProfileTest() {
        TextManager::loadLang("EN", Xml::parse(readFile("data/texts/profile.xml")));
        loadSmallRules();
        makeSeed();
        restart();
    }

    /// Forgets all that was not saved.
    void restart() {
        // The old manager must let go of the file before a new one opens it.
        close();
        InstanceMng::registerUserDataMng(make<UserDataMngOffline>(make<ProfileDatabase>(mFile, mSeed)));
    }

    static void close() {
        InstanceMng::registerUserDataMng(nullptr);
        releaseUnreferencedObjects();
    }

    static UserDataMng& manager() { return *InstanceMng::getUserDataMng(); }
    static UserData& owner() { return *manager().getOwnerUserData(); }

    // Declared first because the two paths below are built from it.
    TemporaryFolder mFolder;
    std::filesystem::path mFile = mFolder / "profile.db";
    std::filesystem::path mSeed = mFolder / "userdata/profile.db";

private:
    void makeSeed() {
        std::filesystem::create_directory(mSeed.parent_path());
        Database seed(mSeed);
        const std::string script = readFile("data/userdata/profile.sql");
        // Splits the script into table definitions and rows; without an INSERT the second substr
        // throws.
        const auto insert = script.find("INSERT");
        seed.execute(script.substr(0, insert));
        seed.execute(script.substr(insert));
    }
};

}  // namespace brackmoor
