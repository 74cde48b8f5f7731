#pragma once

#include <string>

namespace brackmoor {

/// The words on the social network's dialogs. They are the network's own, and so not among the game's texts.
enum class SocialText {
    Welcome,
    Name,
    Password,
    SignIn,
    Register,
    Cancel,
    CredentialRules,
    WrongCredentials,
    NameTaken,
    TooManyTries,
    MayWePost,
    Allow,
    Share,
    NotNow,
    NewFriend,
    Add,
    Send,
    HowToBefriend,
    NoSuchName,
    AwaitingFriend,
    NowFriends,
    ChooseSomebody,
};

/// In the device's language, or else in English.
std::string translate(SocialText text);

}  // namespace brackmoor
