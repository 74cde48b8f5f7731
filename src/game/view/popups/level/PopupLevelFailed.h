#pragma once

#include "game/view/popups/level/PopupLevelFinished.h"

namespace brackmoor {

/// The results of a lost level, with how far its objectives got. The player retries, or closes it to go to the map.
class PopupLevelFailed : public PopupLevelFinished {
public:
    void setupPopup(DefRef<LevelDef> level) { setLevel(level); }

protected:
    std::vector<std::string> getPopupTextures() const override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
    void removeFromStage() override;

private:
    void leave(Event& event, Callback<> then);
    void retry();
};

}  // namespace brackmoor
