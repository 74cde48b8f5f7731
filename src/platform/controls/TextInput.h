#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/controls/Theme.h"
#include "platform/display/InputEvent.h"
#include "platform/display/Sprite.h"

namespace brackmoor {

class Quad;
class TextField;
class TouchEvent;

/// A one-line text box. It takes the focus when tapped, and loses it to a press elsewhere or when it leaves the stage.
/// Width and height resize the box.
///
/// Events: `FOCUS_IN`, `FOCUS_OUT`, `ENTER` and, when the player edits, `Event::CHANGE`. Their listeners may remove
/// or dispose the input.
class TextInput : public Sprite {
public:
    static constexpr std::string_view FOCUS_IN = InputEvent::FOCUS_IN;
    static constexpr std::string_view FOCUS_OUT = InputEvent::FOCUS_OUT;
    static constexpr std::string_view ENTER = "enter";

    explicit TextInput(double width = 260, double height = 50);

    void dispose() override;

    std::string getText() const;

    /// The limits below hold for typing only.
    void setText(const std::string& text);

    /// In characters; 0 for no limit.
    void setMaxChars(int count) { mMaxChars = static_cast<std::size_t>(count); }

    /// Both take the characters one by one, without ranges. An empty list of allowed characters allows all.
    void setAllowedCharacters(std::string_view characters);
    void setRefusedCharacters(std::string_view characters);

    void setDisplayAsPassword(bool masked);
    void setEditable(bool editable) { mEditable = editable; }
    void setTextFormat(const TextFormat& format);

    /// Off the stage, the input takes the focus as soon as it joins.
    void setFocus();
    void clearFocus();
    bool hasFocus() const;
    void selectAll();

    void setWidth(double width) override;
    void setHeight(double height) override;

private:
    void onTouch(TouchEvent& event);
    void onTextTyped(Event& event);
    void onKeyPressed(Event& event);
    void onAddedToStage();
    void blinkCaret(Event& event);

    bool accepts(char32_t character) const;
    void moveCaret(std::size_t index);
    void replaceSelection(std::u32string_view replacement);
    void erase(std::size_t neighbour);

    std::u32string getShownText() const;
    double getOffsetOf(std::size_t index) const;
    std::size_t getIndexAt(double x) const;
    void refresh();

    Ref<Quad> mBorder;
    Ref<Quad> mBackground;
    Ref<Sprite> mWindow;
    Ref<Quad> mSelection;
    Ref<TextField> mField;
    Ref<Quad> mCaretBar;
    Point mSize;

    std::u32string mText;
    std::u32string mAllowed;
    std::u32string mRefused;
    std::size_t mMaxChars = 0;
    std::size_t mCaret = 0;
    std::size_t mAnchor = 0;  // the other end of the selection
    double mCaretAge = 0;
    bool mMasked = false;
    bool mEditable = true;
    bool mFocusPending = false;
};

}  // namespace brackmoor
