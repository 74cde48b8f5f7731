#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// The player's gold, as it was when last refreshed. It is placed by its centre.
class KDGoldVisor : public Component {
public:
    static constexpr const char* BG_IMG_NAME = "gold_icon_socket";

    /// Empty names mean the standard socket and the gold font.
    explicit KDGoldVisor(const std::string& backgroundName = "", const std::string& fontName = "");
    void dispose() override;

    void updateGoldAmount();

private:
    Ref<KDTextfield> mAmountTextfield;
};

}  // namespace brackmoor
