#pragma once

#include <string>

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class PictureLoader;
class PortraitDef;

/// One portrait frame on a background: a tile of the profile editor, or its large view.
class PortraitViewer : public Component {
public:
    static constexpr const char* BG_NAME = "mini_square_socket";

    explicit PortraitViewer(DefRef<PortraitDef> portrait, const std::string& bgName = BG_NAME);
    void dispose() override;

    DefRef<PortraitDef> getPortraitDef() const { return mPortraitDef; }
    void updatePortraitDef(DefRef<PortraitDef> portrait);

    /// Puts the owner's picture behind the background, which must have a window for it.
    void createUserPortrait();

    /// A locked portrait is drawn faint.
    bool isAvailable() const { return mAvailable; }
    void setAvailable(bool available);

private:
    void centreOnBG(KDImage& image) const;

    DefRef<PortraitDef> mPortraitDef;
    bool mAvailable = false;
    Ref<KDImage> mBG;
    Ref<KDImage> mPortraitFrame;
    Ref<PictureLoader> mLoader;
};

}  // namespace brackmoor
