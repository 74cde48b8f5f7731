#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/Def.h"
#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class KDImage;
class KDTextfield;
class TouchEvent;

/// A tile of the shop: an item's name, its picture and the button that takes it. Every way of taking an item ends in
/// its tile's `performOnBoughtOperations`, so a tile can also be made without visuals, only to run that.
class KDShopItem : public Component {
public:
    static constexpr const char* BUY_BUTTON_STD_NAME = "buy_button";
    static constexpr const char* BUY_BUTTON_GOLD_NAME = "buy_gold_button";
    static constexpr const char* ITEM_TITLE_NAME = "card_name_plate";
    static constexpr const char* ITEM_TITLE_ZOOMED_NAME = "card_name_plate_zoomed_on";
    static constexpr const char* BG_IMG_NAME = "offer_panel";
    static constexpr bool WITHOUT_VISUALS = true;

    /// `def` is a pack, a card or a shop boost, whose pictures have been loaded unless there are no visuals.
    explicit KDShopItem(DefRef<Def> def, bool withoutVisuals = false) : mDef(def), mWithoutVisuals(withoutVisuals) {}
    void dispose() override;

    DefRef<Def> getDef() const { return mDef; }
    // These go by the record alone: an offer or a gift of a gold pack has a price, and yet takes no gold.
    bool costsGold() const;
    int getGoldCost() const;

    /// The grant. `announce` says whether its success is told on the message line.
    virtual void performOnBoughtOperations(bool announce = true) = 0;
    /// Takes the cards of this tile's pack into the collection; the opening popup calls it before showing them.
    void onPackUnfolded(const std::vector<std::string>& cards);

    void setBuyButtonEnabled(bool enabled);
    /// After the tile's pack has been opened.
    virtual void refreshBuyButtonState() { setBuyButtonEnabled(true); }
    /// Frees the picture's textures. The tile can still grant.
    void unloadBGImage();

    /// The font of an item's name: by a pack's index or a card's rarity.
    static std::string getTitleFontName(DefRef<Def> def);
    /// Shows one texture in all of a button's states.
    static void dressButton(KDButton& button, const std::string& textureName);

protected:
    void init() override;
    /// Sets the button's label and state, once it has been made.
    virtual void refreshBuyButton() {}
    virtual void onButtonTriggered();
    /// A tap on the picture. A pack shows its details; a card zooms by itself.
    virtual void onImageTouchedPerformOps();

    /// The shop cannot be left from now until the pack's cards have been granted.
    void openPack(double delaySeconds = 0);
    static void showMessage(std::string_view textId);

    Ref<KDImage> mBG;
    Ref<KDImage> mTitleBG;
    Ref<KDButton> mBuyButton;

private:
    void createTitle();
    void createBuyButton();
    void createItemBG();
    void createRarityImagesContainer();
    void onImageTouched(TouchEvent& event);

    DefRef<Def> mDef;
    bool mWithoutVisuals;
    Ref<DisplayObject> mItemBG;
};

}  // namespace brackmoor
