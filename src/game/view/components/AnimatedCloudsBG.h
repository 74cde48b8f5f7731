#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class QuadBatch;

/// Clouds that drift to the left without end: two copies of one seamless picture, side by side.
class AnimatedCloudsBG : public Component {
public:
    static constexpr const char* CLOUDS_BG_NAME = "clouds";

    /// A picture that is not loaded yet is queued on the current screen; the layer waits for it only with `loadNow`.
    explicit AnimatedCloudsBG(bool loadNow = true) : mLoadNow(loadNow) {}
    void dispose() override;

    /// The clouds stand still while they are faded off.
    void fadeIn();
    void fadeOff();

    /// Takes the layer off its parent and its picture out of the asset manager.
    void unload();

protected:
    void init() override;

private:
    void build();
    void drift();

    Ref<QuadBatch> mCloudsQuad;
    Ref<QuadBatch> mCloudsQuad2;
    bool mLoadNow;
    bool mIsFadedOff = false;
};

}  // namespace brackmoor
