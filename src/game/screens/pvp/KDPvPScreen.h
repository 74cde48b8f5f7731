#pragma once

#include "game/screens/Screen.h"

namespace brackmoor {

class KDImageButton;
class PvPRankingPanel;
class QueueStats;
struct GameInfo;
struct PvPServerConfig;

/// The PvP hub: a ranked match, a match against a friend or two players on one device start here, beside the player's
/// record and the rankings. The hub only checks that a match may be played; the set-up popups take it from there.
class KDPvPScreen : public Screen {
public:
    KDPvPScreen();

    void notifyAssetsLoaded() override;
    void unload() override;
    void goBack() override { showMap(); }
    void onConnectionChange() override;
    void onFacebookLogin() override;
    void onPvPQueueLeft() override;

    /// The two online buttons work while the player is online and not busy with a match already.
    void refreshPlayPvPButtons(bool forceDisabled = false);

    /// Rebuilds the ranking on show.
    void requestRankingInfo();

protected:
    void setResourcesToLoad() override;

private:
    using Handler = void (KDPvPScreen::*)();

    void createButtons();
    Ref<KDImageButton> addButton(const char* picture, const char* labelId, Handler handler, Point corner);

    void requestServerConfig();
    void onInitialServerConfigReceived(const PvPServerConfig& config);
    void showQueueStats();

    void onCustomizePlayerTriggered();
    void onPlayRandomButtonTriggered();
    void onPlayFBFriendButtonTriggered();
    void onPlayOfflineButtonTriggered();
    void checkGameInfo(KDImageButton& pressed);
    void onGameInfoCheckAckEnqueuePvP(const GameInfo& info);

    void showMap();
    void goToShop();

    Ref<KDImageButton> mPlayRandomButton;
    Ref<KDImageButton> mPlayFriendButton;
    Ref<KDImageButton> mShopButton;
    Ref<QueueStats> mQueueStats;
    Ref<PvPRankingPanel> mRankingPanel;
};

}  // namespace brackmoor
