#pragma once

#include <string_view>

#include "game/view/components/Component.h"

namespace brackmoor {

class AnimatedCloudsBG;
class DailyRewardsIndicator;
class Date;
class KDGoldVisor;
class KDLivesVisor;
class KDMenuButton;
class Screen;

/// What lies over the 3D map: the top bar, which leads to the other screens once the tutorial is over, the clouds and
/// the daily-rewards icon.
class MapHud : public Component {
public:
    explicit MapHud(const Ref<Screen>& screen);
    void dispose() override;

    void onEnterFrame();

    /// Slow devices go without.
    void createCloudsBG();
    bool hasClouds() const { return mClouds != nullptr; }
    void showClouds(bool show);

    void showNotificationsCount(int count);

    const Ref<KDGoldVisor>& getGoldVisor() const { return mGoldVisor; }
    const Ref<DailyRewardsIndicator>& getDailyRewardsIndicator() const { return mDailyRewardsIndicator; }

private:
    Ref<Component> createTopBar();

    void showShop();
    void showDeckBuilder();
    void showPvP();
    void onNotificationsTriggered();

    /// Says why not, with `lockedTextId`, while the tutorial lasts.
    static bool isUnlocked(std::string_view lockedTextId);
    /// While something loads, has `action` tried again shortly and answers true.
    bool retryIfBusy(void (MapHud::*action)());

    void checkDailyRewardsPopup();
    void onServerTime(const Date& now);

    Weak<Screen> mScreen;
    Ref<KDMenuButton> mNotificationsButton;
    Ref<KDLivesVisor> mLivesVisor;
    Ref<KDGoldVisor> mGoldVisor;
    Ref<DailyRewardsIndicator> mDailyRewardsIndicator;
    Ref<AnimatedCloudsBG> mClouds;
};

}  // namespace brackmoor
