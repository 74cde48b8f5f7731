#pragma once

#include <cstddef>
#include <memory>

#include "game/model/popups/KDPopupMng.h"
#include "game/model/shop/PackRoll.h"
#include "game/view/popups/PopupStandard.h"
#include "platform/display/render/FilterStore.h"

namespace brackmoor {

class KDShopItem;
class ParticleSystem;
class ShopInfoCard;

/// The opening of a pack: sparks spring from its seam, the two tapes draw back, and the cards are revealed one by one.
/// The cards are rolled and saved before any of that is shown. The only way out is OK, once the last is revealed.
class PopupUnfoldShopPack : public PopupStandard {
public:
    explicit PopupUnfoldShopPack(const char* key = KDPopupMng::UNFOLD_SHOP_PACK_POPUP_NAME);

    void setupPopupByShopItem(const Ref<KDShopItem>& item);

protected:
    /// Starts the load.
    void setupPopupByPackDef(DefRef<PackDef> pack);

    virtual PackRoll rollCardsPack() const;
    /// Grants the cards and records the opening.
    virtual void performOnUnfoldedOps(const PackRoll& cards);
    /// What follows once the popup has closed.
    virtual void onAcceptPerformActions();

    std::string getBackgroundName() const override;
    void setResourcesToLoad() override;
    void createUI() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;

    DefRef<PackDef> mPackDef;

private:
    void requestCardResources();
    void notifyResourceLoaded();
    void makeNextGlowAhead(std::size_t tile);
    void createTapes();
    Ref<KDImage> addTape(const char* name, double y);
    void createFrames();
    void createTitle();
    void startIntro();
    void slideTapes();
    void onIntroOver();
    void unFoldCardCovers();
    void setInteractive(bool interactive);

    const char* mKey;
    Ref<KDShopItem> mShopItem;
    PackRoll mCards;
    Ref<Component> mRow;
    std::vector<Ref<ShopInfoCard>> mTiles;
    Ref<KDImage> mTopTape;
    Ref<KDImage> mBottomTape;
    Ref<ParticleSystem> mParticleFX;
    std::unique_ptr<FilterStore> mGlowsAhead;
    bool mCardResourcesLoaded = false;
    bool mIntroAnimsOver = false;
};

}  // namespace brackmoor
