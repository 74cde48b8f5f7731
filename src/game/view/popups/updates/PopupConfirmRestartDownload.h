#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks, while the downloader's popup waits in the background, whether to start the paused download again. Closing it
/// lets the download go on.
class PopupConfirmRestartDownload : public PopupStandard {
protected:
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
    void removeFromStage() override;
};

}  // namespace brackmoor
