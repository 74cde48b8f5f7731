#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/social/SocialClient.h"
#include "platform/social/dialogs/SocialDialog.h"

namespace brackmoor {

/// Shows what the app would like to do, and does it if the user agrees. Answers what the network said.
class ConsentDialog : public SocialDialog {
public:
    struct Proposal {
        std::string question;
        std::vector<std::string> details;
        SocialText agreeLabel;
        std::string path;  ///< where `parameters` are posted
        Json parameters;
    };

    static Ref<ConsentDialog> forPublishing(const SocialClient& client, const Answer& onAnswer);
    static Ref<ConsentDialog> forFeed(const SocialClient& client, const Json& post, const Answer& onAnswer);

    ConsentDialog(SocialClient client, Proposal proposal, const Answer& onAnswer);

private:
    void compose() override;
    void agree();

    SocialClient mClient;
    Proposal mProposal;
};

}  // namespace brackmoor
