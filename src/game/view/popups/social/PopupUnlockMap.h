#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/controller/server/ServerRecords.h"
#include "game/model/rules/DefRef.h"
#include "game/view/popups/social/PopupSocial.h"

namespace brackmoor {

class AskFriendsButton;
class MapDef;
class PlayerPortrait;
class TouchEvent;

/// The gate of the next map. It opens when the wait is over, when enough friends have helped, or with the shop's item;
/// the popup then turns into a congratulation, and on closing lets the map play its comic.
class PopupUnlockMap : public PopupSocial {
public:
    PopupUnlockMap();

    /// Like 01d 05h 07' 09", less the days and hours that have run out.
    static std::string formatTimeLeft(std::int64_t ms);

    void updateTimeLeft(std::int64_t ms);
    /// Acts once.
    void onMapUnlockedPerformOps();
    void closePopup(Callback<> onClosed = {}) override;

protected:
    void createUI() override;
    void setupAcceptButton(const std::string& label, const std::string& upTextureName = "",
                           const std::string& downTextureName = "") override;

private:
    void createHeader();
    void createPortraits();
    void createLockedParts();
    void startWait();
    void onHelps(const std::vector<MapUnlockHelp>& helps);
    void onPortraitTouch(TouchEvent& event);
    void onEnterFrame();
    void onClosed(const Callback<>& then) const;

    DefRef<MapDef> mMapDef;
    bool mNextMapUnlocked = false;
    std::vector<Ref<PlayerPortrait>> mPortraits;
    /// What the congratulation hides.
    std::vector<Ref<DisplayObject>> mLockedParts;
    Ref<AskFriendsButton> mSocialButton;
    Ref<KDTextfield> mTimeLeftTextfield;
};

}  // namespace brackmoor
