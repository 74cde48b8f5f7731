/*
 * Puts a proposal to the user and, on agreement, posts its parameters to its path. The two
 * factories differ only in the proposal they fill in; compose() lays it out, and agree() sends it
 * and ends the dialog with the network's answer, whether that is a success or an error.
 */
#include "platform/social/dialogs/ConsentDialog.h"

namespace brackmoor {

Ref<ConsentDialog> ConsentDialog::forPublishing(const SocialClient& client, const Answer& onAnswer) {
    const Proposal proposal{translate(SocialText::MayWePost), {}, SocialText::Allow, "/social/permissions", {}};
    return make<ConsentDialog>(client, proposal, onAnswer);
}

Ref<ConsentDialog> ConsentDialog::forFeed(const SocialClient& client, const Json& post, const Answer& onAnswer) {
    // The whole post is sent, not just the three texts shown. A missing text becomes an empty one,
    // and compose() leaves out empty details.
    const Proposal proposal{post.value("name", ""),
                            {post.value("caption", ""), post.value("description", "")},
                            SocialText::Share,
                            "/graph/me/feed",
                            post};
    return make<ConsentDialog>(client, proposal, onAnswer);
}

ConsentDialog::ConsentDialog(SocialClient client, Proposal proposal, const Answer& onAnswer)
    : SocialDialog(onAnswer), mClient(std::move(client)), mProposal(std::move(proposal)) {}

void ConsentDialog::compose() {
    addParagraph(mProposal.question);
    for (const std::string& detail : mProposal.details) {
        if (!detail.empty()) addParagraph(detail, FADED_INK);
    }
    addActions({{mProposal.agreeLabel, "social_agree", {this, &ConsentDialog::agree}}}, SocialText::NotNow);
}

void ConsentDialog::agree() {
    // While busy the dialog ignores cancel(), so the answer to the post is what ends it.
    setBusy(true);
    mClient.call("POST", mProposal.path, mProposal.parameters,
                 {this, [this](int, const Json& answer) { finish(answer); }});
}

}  // namespace brackmoor
