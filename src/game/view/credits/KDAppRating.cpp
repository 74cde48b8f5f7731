/*
 * Shows a dialog with two answers and, if the player agrees to rate, records that and opens the
 * store's page. The other answer leaves the flag as it was.
 */
#include "game/view/credits/KDAppRating.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

// This is the position of the button in the list that init passes to the dialog, so the two must
// change together.
constexpr int RATE_NOW_BUTTON = 0;

void openReviewPage() {
    auto& runtime = Runtime::get();
    const auto& settings = runtime.getSettings();
    // On a platform that is neither of these, no page is opened.
    if (Utils::isIOS()) {
        runtime.openAddress(settings.get("app_store_reviews_address") + settings.get("app_store_id"));
    } else if (Utils::isAndroid()) {
        runtime.openAddress(settings.get("play_store_address") + Utils::getNameSpace() + "&reviewId=0");
    }
}

}  // namespace

void KDAppRating::init() {
    const auto text = [](const char* id) { return TextManager::getText(id, TextManager::RAW); };
    // The callback is retained because nobody else need hold this object while the dialog is open.
    showNativeAlert(text("TID_LOVE_BKRTCG"), text(Utils::isIOS() ? "TID_RATE_APPSTORE" : "TID_RATE_PLAYSTORE"),
                    {text("TID_GEN_RATE_NOW"), text("TID_GEN_REMIND_LATER")},
                    Callback<int>(this, &KDAppRating::onAnswer).retained());
}

void KDAppRating::onAnswer(int button) {
    if (button != RATE_NOW_BUTTON) return;
    const auto userData = InstanceMng::getUserDataMng();
    userData->getOwnerUserData()->setRatePopupShown(true);
    userData->updateFlags();
    openReviewPage();
}

}  // namespace brackmoor
