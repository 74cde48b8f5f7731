#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class MapDef;
class TouchEvent;

/// A map's comic in the viewer. One that has been read plays again on a tap; the others keep their title secret.
class ComicThumbnail : public Component {
public:
    static constexpr const char* MINI_SQUARE_SOCKET_IMAGE = "mini_square_socket";

    explicit ComicThumbnail(int mapIndex);

private:
    bool isRead() const;
    void onTouch(TouchEvent& event);
    void replay();

    DefRef<MapDef> mMapDef;
};

}  // namespace brackmoor
