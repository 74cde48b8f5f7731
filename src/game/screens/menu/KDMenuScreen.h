#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "game/screens/Screen.h"

namespace brackmoor {

class KDButton;
class NewsPanel;
struct News;

/// The title screen: the logo, Play, the social network's connect button and the news.
class KDMenuScreen : public Screen {
public:
    KDMenuScreen();

    void notifyAssetsLoaded() override;
    void unload() override;
    void onConnectionChange() override;
    void onFacebookLogin() override { setFBButtonVisibility(); }

    void goBack() override;
    ExitStyle getExitStyle() const override { return ExitStyle::PanelStaysOpen; }
    void showMap();

    void refreshButtons();
    void setFBButtonVisibility();

    /// Shows the news unless it has expired by the server's clock, or this visit has had some already.
    void showNews(const News& news, std::int64_t serverTimeMs);

protected:
    void setResourcesToLoad() override;

private:
    void createPlate();
    void createPlayButton(const Rectangle& plate);
    void createFBButton();
    void createLogo();
    void showAppVersionInfo();
    void onFBButtonTriggered();

    bool isCurrent() const;
    void checkNews();
    void onGameNews(const nlohmann::json& record);

    Ref<Component> mPlate;
    Ref<KDButton> mPlayButton;
    Ref<KDButton> mFBButton;
    Ref<NewsPanel> mNewsPanel;
};

}  // namespace brackmoor
