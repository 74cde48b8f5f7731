#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// The shop's offer of a boost.
class ShopBoostDef : public Def {
public:
    explicit ShopBoostDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mKeyName(reader.text("keyName")),
          mBoostSku(reader.text("boostSku")),
          mShowInShop(reader.flag("showInShop")),
          mExecuteOnBuy(reader.flag("executeOnBuy")),
          mRePurchasable(reader.flag("rePurchasable")) {}

    int getIndex() const { return mIndex; }
    const std::string& getKeyName() const { return mKeyName; }
    const std::string& getBoostSku() const { return mBoostSku; }
    bool getShowInShop() const { return mShowInShop; }
    bool getExecuteOnBuy() const { return mExecuteOnBuy; }
    /// Whether it can be taken by a player who already owns the boost.
    bool isRepurchasable() const { return mRePurchasable; }

private:
    int mIndex;
    std::string mKeyName;
    std::string mBoostSku;
    bool mShowInShop;
    bool mExecuteOnBuy;
    bool mRePurchasable;
};

}  // namespace brackmoor
