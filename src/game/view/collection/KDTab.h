#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;

/// The tab of one category of cards, named after its picture. It carries a count, and a bubble for the new cards.
class KDTab : public Component {
public:
    KDTab(const std::string& textureName, const std::string& amount);

    const Ref<KDImage>& getBG() const { return mBG; }
    void updateText(const std::string& text);

    /// Only the backend knows which cards are new, so offline the bubble stays as it is.
    void updateNewCardsAmount(int amount);

private:
    void createBubble();

    Ref<KDImage> mBG;
    Ref<KDTextfield> mAmountTextfield;
    Ref<KDImage> mNewCardsAmountImage;
    Ref<KDTextfield> mNewCardsAmountTextfield;
};

}  // namespace brackmoor
