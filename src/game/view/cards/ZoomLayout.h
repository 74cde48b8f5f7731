#pragma once

#include <string>

#include "game/view/components/Look.h"
#include "platform/core/Ref.h"
#include "platform/display/Geometry.h"

namespace brackmoor {
class Component;
class KDTextfield;
}  // namespace brackmoor

/// The measures and the look that the zoomed view of a card shares with its blocks.
namespace brackmoor::ZoomLayout {

/// The size of the card itself: as large as leaves room for a column on either side, on any stage.
Point getFrameSize();

/// The unit in which the ability rows and the promote line are measured.
int getColumnWidth();

/// The gold heading of a block, in capitals.
Ref<KDTextfield> createHeading(double width, const std::string& text);

/// Starts the particles that mark what can be promoted now.
void highlightAsPromotable(Component& view);

}  // namespace brackmoor::ZoomLayout
