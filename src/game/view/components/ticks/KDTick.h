#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;
class TouchEvent;

/// A tick box with a label. An info tick only shows its first state, and has room for a longer label.
class KDTick : public Component {
public:
    KDTick(std::string label, bool interactive, bool checked = false, bool isInfo = false);

    void changeLabelFontName(const std::string& fontName, Rgb color = WHITE);

    /// Shows the text in capitals.
    void setText(const std::string& text);
    virtual void setChecked(bool checked);

protected:
    void init() override;

    virtual void createBG() {}
    virtual void createTickImage(bool checked);
    virtual void createLabel(const std::string& text);

    Ref<KDImage> mTickImage;
    Ref<KDTextfield> mLabelTextfield;

private:
    void onTouch(TouchEvent& event);

    std::string mLabel;
    bool mChecked;
    bool mIsInfo;
};

}  // namespace brackmoor
