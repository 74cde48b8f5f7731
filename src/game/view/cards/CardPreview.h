#pragma once

#include "game/model/board/card/KDCard.h"

namespace brackmoor {

/// A small card that shows what a promotion would bring. It is only a picture: it hears neither touches nor frames.
class CardPreview : public KDCard {
public:
    using KDCard::KDCard;

    void addEventListeners() override {}
};

}  // namespace brackmoor
