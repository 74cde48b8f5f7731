#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;
class TextInput;
class TouchEvent;

/// The plate with the owner's name. A tap edits it. Once the field is left, a name that no other player has becomes
/// the owner's, even if the plate is gone by the time the backend answers.
class PlayerNameField : public Component {
public:
    static constexpr const char* NAME_CHANGE_BG_ASSET_NAME = "name_plate_edit";
    static constexpr std::size_t MIN_NAME_CHARS = 4;

    void dispose() override;

    /// After a name that was too short.
    bool isEmpty() const;
    static void sayNameTooShort();

protected:
    void init() override;

private:
    void onLabelTouch(TouchEvent& event);
    void createInput();
    void submit();
    void onNickReceivedFromServer(bool available, const std::string& name);

    Ref<KDImage> mPlate;
    Ref<KDTextfield> mUsernameLabel;
    Ref<TextInput> mUsernameTextInput;
};

}  // namespace brackmoor
