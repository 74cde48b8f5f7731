#pragma once

#include <future>
#include <memory>

#include "game/Main.h"
#include "platform/display/Bitmap.h"

namespace brackmoor {

class ExpansionFiles;
class ExpansionFilesMng;
class ReachabilityMonitor;

/// The application on phones and tablets.
class MainGame : public Main {
public:
    std::string getApiKey(bool production) const override;
    std::string getSecretKey() const override;
    std::string getSessionAnalyticsId() const override;
    bool isBrowserVersion() const override { return false; }
    bool isFacebookBrowser() const override { return false; }
    bool isKongregateVersion() const override { return false; }
    bool hasComic() const override { return true; }
    bool hasPermanentBoosts() const override { return true; }

    void monitorInternetConnection() override;

    /// A production build also needs its expansion files.
    bool isGamePlayable() const override;

    void exitApp() override;
    void dispose() override;

    /// The store's part of the assets, through which a production build reads every file.
    const Ref<ExpansionFiles>& getExpansionFiles() const;

protected:
    void init() override;

    std::string getWebAnalyticsAccountId() const override;
    void addNativeEventListeners() override;
    double calculateScaleFactor(const Rectangle& viewport) const override;
    Ref<Texture> createStartupBackground() const override;
    Ref<KDResourceMng> createResourcesMng() override;
    void createOfflineUserDataMng() override;
    void initializeServerVariables() override;
    void loadDefaultAssets() override;
    void loadInitAssets() override;
    bool areInitAssetsQueued() const override { return mInitFilesLoaded; }
    void addExtensionsEventListeners() override;
    void addFacebookEventListeners() override;

private:
    bool areExpansionFilesOK() const;
    void onExpansionFilesPresent();
    void onNativeActivate();
    void handleKeys();
    void onConnection(bool reachable);
    void onRemoteNotification(Event& event);
    void onInvoke(Event& event);

    Ref<ExpansionFilesMng> mExpansionFiles;
    Ref<ReachabilityMonitor> mIternetMonitor;
    bool mInitFilesLoaded = false;

    /// The splash's picture, decoded on a thread of its own from the launch on; without GL, or in lockstep, none.
    std::shared_ptr<std::future<Bitmap>> mStartupBackground;
};

}  // namespace brackmoor
