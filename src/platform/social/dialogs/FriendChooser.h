#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/social/SocialClient.h"
#include "platform/social/dialogs/SocialDialog.h"

namespace brackmoor {

class FriendRow;
class ScrollContainer;

/// Lets the user pick the friends who get a request, and sends it. It is also where friends are made: by naming
/// somebody who names the user too.
class FriendChooser : public SocialDialog {
public:
    /// The parameters are those of the "apprequests" dialog.
    FriendChooser(SocialClient client, Json parameters, const Answer& onAnswer);
    ~FriendChooser() override;
    void dispose() override;

private:
    void compose() override;
    void loadFriends();
    void onFriends(int status, const Json& answer);
    void addFriendRow(const std::string& id, const std::string& name);
    void toggle(FriendRow& row);
    void nameFriend();
    void onNamed(int status, const Json& answer);
    void send();

    bool isListedIn(const char* parameter, const std::string& id) const;
    std::vector<std::string> getChosenIds() const;

    SocialClient mClient;
    Json mParameters;
    Ref<ScrollContainer> mList;
    Ref<TextInput> mNameInput;
    std::vector<Ref<FriendRow>> mRows;
};

}  // namespace brackmoor
