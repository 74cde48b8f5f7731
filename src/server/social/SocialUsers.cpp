/*
 * Registers the network's users, signs them in and out, and sets the flags on their records.
 * Registration and login are split into steps that hand data on through the Call: hashNewPassword
 * leaves passwordHash in the input for registerUser, and findLogin leaves the caller and the
 * stored hash for logIn and checkPassword. Lookups by name go through the lower-case login field,
 * so a name keeps its spelling and still matches in any case.
 */
#include "server/social/SocialUsers.h"

#include <algorithm>
#include <cctype>

#include "server/base/Crypto.h"
#include "server/service/Sessions.h"

namespace brackmoor::server::social {
namespace {

constexpr std::size_t ID_DIGITS = 15;
constexpr std::size_t MIN_NAME_LENGTH = 2;
constexpr std::size_t MAX_NAME_LENGTH = 20;
constexpr std::size_t MIN_PASSWORD_LENGTH = 8;

/// Friends find each other by name, so it keeps to characters that cannot be mistaken for one another.
bool isFitName(const std::string& name) {
    // The parameter is an unsigned char because std::isalnum is undefined for negative values
    // other than EOF, which bytes from 0x80 up become where char is signed.
    const auto isFit = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    return name.size() >= MIN_NAME_LENGTH && name.size() <= MAX_NAME_LENGTH && std::ranges::all_of(name, isFit);
}

std::string loginOf(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Empty when nobody has the name; "Rook" and "ROOK" both look for the login "rook".
std::optional<Json> findUser(Storage& storage, const std::string& name) {
    return storage.findFirst(USERS, {{"login", loginOf(name)}});
}

// Reads the whole record, sets the one flag and writes the record back. An id without a user is
// refused by userWithId before anything is written.
void setFlag(Storage& storage, const std::string& id, const char* flag) {
    Json user = userWithId(storage, id);
    user[flag] = true;
    storage.update(USERS, user);
}

}  // namespace

std::string newId() {
    return randomDigits(ID_DIGITS);
}

Json userNamed(Storage& storage, const std::string& name) {
    auto user = findUser(storage, name);
    require(user.has_value(), Status::NotFound, "nobody has that name");
    return std::move(*user);
}

Json userWithId(Storage& storage, const std::string& id) {
    auto user = storage.read(USERS, id);
    require(user.has_value(), Status::NotFound, "no such user");
    return std::move(*user);
}

void checkNewUser(Call& call, Storage& storage) {
    const std::string name = textAt(call.input, "name");
    require(isFitName(name), Status::BadRequest, "a name has 2 to 20 letters or digits");
    require(textAt(call.input, "password").size() >= MIN_PASSWORD_LENGTH, Status::BadRequest,
            "a password has at least 8 characters");
    require(!findUser(storage, name), Status::Conflict, "that name is taken");
}

// Overwrites any passwordHash the client sent, so registerUser stores the one computed here.
void hashNewPassword(Call& call) {
    call.input["passwordHash"] = hashPassword(textAt(call.input, "password"));
}

Json registerUser(Call& call, Storage& storage) {
    const std::string name = textAt(call.input, "name");
    // The record gets the hash, not the password, and both flags start false: logIn sets
    // installed, grantPublishing sets mayPublish.
    const Json user = storage.insert(USERS, {{"_id", newId()},
                                             {"name", name},
                                             {"login", loginOf(name)},
                                             {"passwordHash", call.input.at("passwordHash")},
                                             {"installed", false},
                                             {"mayPublish", false}});
    return {{"id", user.at("_id")}};
}

void findLogin(Call& call, Storage& storage) {
    textAt(call.input, "password");  // a request without one is refused here, before its check is queued
    const auto user = findUser(storage, textAt(call.input, "name"));
    // Same status and words as in checkPassword, so this reply does not tell an unknown name from
    // a wrong password.
    require(user.has_value(), Status::Unauthorized, "wrong name or password");
    call.caller = textAt(*user, "_id");
    // Whatever the client sent under the same name is put aside.
    call.input["passwordHash"] = textAt(*user, "passwordHash");
}

// Must run after findLogin, which replaces passwordHash in the input with the one from the user's
// record.
void checkPassword(Call& call) {
    require(isPasswordOf(textAt(call.input, "passwordHash"), textAt(call.input, "password")), Status::Unauthorized,
            "wrong name or password");
}

Json logIn(Call& call, Storage& storage) {
    // The caller is the user that findLogin found by name. Later sign-ins write the same true
    // again.
    setFlag(storage, call.caller, "installed");
    return {{"access_token", SOCIAL_SESSIONS.open(storage, call.caller, call.nowMs)}};
}

Json logOut(Call& call, Storage& storage) {
    SOCIAL_SESSIONS.close(storage, call.request.token);
    return {{"success", true}};
}

Json grantPublishing(Call& call, Storage& storage) {
    setFlag(storage, call.caller, "mayPublish");
    return {{"success", true}};
}

}  // namespace brackmoor::server::social
