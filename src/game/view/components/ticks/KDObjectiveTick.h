#pragma once

#include "game/view/components/ticks/KDTick.h"

namespace brackmoor {

/// One objective of a level. In battle it is a tile with a picture, a count and a done mark; in a popup, a line of
/// text.
class KDObjectiveTick : public KDTick {
public:
    /// `kind` is one of the objective kinds of `TargetMng`, and `sku` what is to be destroyed or played. Only tiles
    /// need the two.
    KDObjectiveTick(std::string label, bool interactive, bool checked = false, bool isInfo = false,
                    bool isInGameObjective = false, int kind = -1, std::string sku = {});

    int getAmountRequested() const { return mAmountRequested; }
    int getCurrentAmount() const { return mCurrentAmount; }
    void setAmountRequested(int amount);
    void setCurrentAmount(int amount);

    void setChecked(bool checked) override;

protected:
    void createBG() override;
    void createTickImage(bool checked) override;
    void createLabel(const std::string& text) override;

private:
    bool isMainObjective() const;
    std::string getIconName() const;
    void refreshProgress();

    bool mIsInGameObjective;
    int mObjType;
    std::string mObjSku;
    int mAmountRequested = 0;
    int mCurrentAmount = 0;
    Ref<KDImage> mBG;
    Ref<KDTextfield> mAmountTextfield;
};

}  // namespace brackmoor
