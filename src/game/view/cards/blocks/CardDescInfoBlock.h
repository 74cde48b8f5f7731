#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

/// The description of a zoomed card under its heading. The text shrinks to fit `descHeight`.
class CardDescInfoBlock : public Component {
public:
    CardDescInfoBlock(const std::string& title, const std::string& desc, double descHeight);
};

}  // namespace brackmoor
