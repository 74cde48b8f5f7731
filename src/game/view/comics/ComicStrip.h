#pragma once

#include <string>

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class ComicStripDef;
class KDImage;
class Screen;
class TouchEvent;

/// One panel of a comic. In its turn it zooms to the middle of the page, plays its sound, and goes back to its place.
/// The background panel never moves.
class ComicStrip : public Component {
public:
    explicit ComicStrip(DefRef<ComicStripDef> def) : mDef(def) {}
    void dispose() override;

    DefRef<ComicStripDef> getComicStripDef() const { return mDef; }
    /// Such a panel spins where it lies instead of coming to the middle.
    bool rotates() const;
    /// Where the panel's position is while it lies on the page.
    KDCoordinate getPlaceOnPage() const;

    /// The sound and the effect picture; the panel's own picture comes with its comic's folder.
    void queueResources(Screen& screen) const;
    void releaseResources() const;

    /// Builds the panel and lays it on the page, dimmed.
    void show(Sprite& page);
    void activate();
    /// Ends the panel's turn at once, and leaves it in its place, fully lit.
    void reset();
    void fade(double seconds);

private:
    bool hasEffect() const;
    std::string getSoundName() const;
    void createCaption();
    void fadeTo(double alpha, double seconds);
    void zoomIn();
    void onZoomedIn();
    void zoomBack();
    void scatterEffectImages();
    void moveOn();
    void onTouch(TouchEvent& event);

    DefRef<ComicStripDef> mDef;
    bool mIsActive = false;
    Ref<KDImage> mBG;
    Weak<KDImage> mLastEffectImage;
    Weak<Tween> mZoom;
};

}  // namespace brackmoor
