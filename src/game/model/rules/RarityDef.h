#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// How rare a card is. Its two common pictures are the frames of its cards.
class RarityDef : public Def {
public:
    explicit RarityDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mBGPack(reader.text("bgPack")),
          mBGShopSocket(reader.text("bgShopSocket")),
          mMaxAmountPerDeck(reader.integer("maxAmountPerDeck")) {}

    int getIndex() const { return mIndex; }
    /// Icon in the rows that list what a pack holds.
    const std::string& getBGPack() const { return mBGPack; }
    const std::string& getBGShopSocket() const { return mBGShopSocket; }
    int getMaxAmountPerDeck() const { return mMaxAmountPerDeck; }

private:
    int mIndex;
    std::string mBGPack;
    std::string mBGShopSocket;
    int mMaxAmountPerDeck;
};

}  // namespace brackmoor
