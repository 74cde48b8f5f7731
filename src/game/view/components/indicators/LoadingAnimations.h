#pragma once

#include <string_view>

#include "game/view/components/Component.h"

namespace brackmoor {

/// The looping clip shown while the game waits for the backend. Like its siblings below it is placed by its centre.
class KDLoadingMC : public Component {
public:
    KDLoadingMC() : KDLoadingMC("sync_loading_") {}

protected:
    explicit KDLoadingMC(std::string_view framePrefix);
};

/// The looping clip shown while assets load.
class KDLoadingCardMC : public KDLoadingMC {
public:
    KDLoadingCardMC() : KDLoadingMC("card_loading_") {}
};

/// A picture that turns one degree a frame for as long as it is on the stage.
class Spinner : public Component {
protected:
    void spin(const Ref<DisplayObject>& picture);
};

/// The start-up screen's spinner. Its picture is built in, since it shows before any asset has loaded.
class KDCircularPreloader : public Spinner {
public:
    KDCircularPreloader();
};

/// The small spinner of buttons and profile pictures.
class KDLoadingComponentMini : public Spinner {
public:
    explicit KDLoadingComponentMini(bool black = true);
};

/// Puts one of these in the middle of a room, or its own size in from the edges that it is aligned to.
void placeLoadingIcon(DisplayObject& icon, Point room, HAlign horizontal, VAlign vertical);

}  // namespace brackmoor
