#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/view/popups/PopupStandard.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

/// What the popups about lives and friends share: the large panel, and pictures from the social folder that come and
/// go with it. They are built anew for every opening.
class PopupSocial : public PopupStandard {
protected:
    static constexpr const char* LIFE_ICON_SMALL = "life_icon_small";
    static constexpr const char* UNLOCK_ICON_SMALL = "unlock_icon_small";
    static constexpr const char* GREEN_BUTTON_NAME = "social_green_button";

    PopupSocial(const char* catalogKey, std::vector<std::string> textures)
        : mCatalogKey(catalogKey), mTextures(std::move(textures)) {}

    std::string getBackgroundName() const override;
    void setResourcesToLoad() override;
    void removeFromStage() override;

    Ref<KDTextfield> addText(const Rectangle& box, const std::string& text, const std::string& font, double size);
    /// The gold heading across the top of the panel.
    void addHeading(const std::string& text);
    /// Placed by its centre; `seconds` is the length of one swell.
    void addPulsingIcon(std::string_view textureName, Point centre, double seconds);

    /// Grants the shop's boost of that key name, if the shop has one.
    static void takeItem(std::string_view keyName);

private:
    const char* mCatalogKey;
    std::vector<std::string> mTextures;
    Ref<KDImage> mPulsingIcon;
};

}  // namespace brackmoor
