#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class KDImage;
class KDTextfield;
class TextInput;
class TouchEvent;

/// The heading of the deck builder's right column. While a deck is open it holds the deck's name, which the player may
/// retype; the name is only a proposal until the deck is saved.
class DeckTitleBox : public Component {
public:
    /// Always in capitals.
    const std::string& getTitle() const;
    /// Without a text it is the heading of the list of decks.
    void setTitle(const std::string& text = "");

    /// Shows the edit button and lets a tap on the title start editing, or ends both.
    void setEditable(bool editable);
    void setLocked(bool locked);
    void fade(bool in);

    /// Those of the box, without the button on its edge.
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void init() override;

private:
    void createInput();
    void onLabelTouch(TouchEvent& event);
    void startEditing();
    void commit();

    Ref<KDImage> mBox;
    Ref<KDTextfield> mDeckTitleLabel;
    Ref<KDButton> mEditButton;
    Ref<TextInput> mInput;
};

}  // namespace brackmoor
