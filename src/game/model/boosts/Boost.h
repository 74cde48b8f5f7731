#pragma once

#include "game/model/rules/BoostDef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class BoostItem;

/// A one-shot aid that the player owns a stock of. Each kind applies its effect and then calls `Boost::execute`.
/// No kind checks the stock: that is the caller's business.
class Boost : public Object {
public:
    explicit Boost(DefRef<BoostDef> def) : mBoostDef(def) {}

    /// Books the use: one from the stock unless it is permanent. A boost that no item has ever run is free.
    virtual void execute();
    /// Runs when a kind's delayed work is done.
    virtual void onExecuted() {}

    DefRef<BoostDef> getBoostDef() const { return mBoostDef; }
    bool userHasBoost() const { return getAmount() > 0; }
    int getAmount() const;

    /// The item that last ran or selected this boost, on any screen.
    void setBoostItemParent(const Ref<BoostItem>& item);

    /// Seconds of pause before this boost when it follows another at the start of a battle.
    virtual double getWaitTime() const { return 1; }

protected:
    /// Puts a text on the message line, with `amount` as its parameter.
    static void announce(std::string_view textId, int amount = 0);

    int getValue() const { return mBoostDef->getValue(); }

private:
    DefRef<BoostDef> mBoostDef;
    Weak<BoostItem> mBoostItemParent;  // its screen owns it, and goes long before the boost does
    bool mHasHadItem = false;
};

}  // namespace brackmoor
