#pragma once

#include <string>

#include "platform/display/Color.h"
#include "platform/scene3d/Node3D.h"

namespace brackmoor {

class MeshController;

/// A title over a subtitle, painted on a plane that floats above the map and takes no touches.
class MapText : public Node3D {
public:
    MapText(const MeshController& meshes, const std::string& title, const std::string& subtitle,
            Rgb subtitleColor = 0x0080FF);
};

/// Stands at the far end of the last map.
class ComingSoonBanner : public MapText {
public:
    explicit ComingSoonBanner(const MeshController& meshes);
};

}  // namespace brackmoor
