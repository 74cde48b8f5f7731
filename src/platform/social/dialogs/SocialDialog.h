#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/display/Color.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/social/dialogs/SocialTexts.h"

namespace brackmoor {

class Button;
class TextField;
class TextInput;

/// The look that the social network's dialogs share: an air-mail letter, filled from the top down.
/// A dialog answers one object when it closes: empty when cancelled, with "error" when it failed.
class SocialDialog : public SystemDialog {
public:
    using Json = nlohmann::json;
    using Answer = Callback<const Json&>;

    void dispose() override;
    void onBackKey() override { cancel(); }

protected:
    static constexpr double CONTENT_WIDTH = 600;
    static constexpr double CONTROL_HEIGHT = 50;
    static constexpr double GAP = 12;
    static constexpr double TEXT_SIZE = 24;
    static constexpr Rgb INK = 0x231D18;
    static constexpr Rgb FADED_INK = 0x6B5F4C;
    static constexpr Rgb BLUE = 0x35607F;
    static constexpr Rgb RED = 0xB5482F;
    static constexpr Rgb PAPER = 0xF3E9CF;
    static constexpr Rgb SHADED_PAPER = 0xE2D5B3;

    struct Action {
        SocialText label;
        std::string name;
        Callback<> onPressed;
        Rgb color = BLUE;
    };

    explicit SocialDialog(const Answer& onAnswer);

    /// Adds the contents, between the letterhead and the end of the sheet.
    virtual void compose() = 0;

    static Ref<TextField> makeLabel(const std::string& text, double width, double height, Rgb color = INK);
    static Ref<TextInput> makeInput(const std::string& name, double width, int maxChars);
    static Ref<Button> makeButton(const Action& action, double width);

    /// Puts the objects side by side under all that is there.
    void addRow(const std::vector<Ref<DisplayObject>>& objects);
    void addParagraph(const std::string& text, Rgb color = INK);
    /// A line for `tell`, then the buttons and one that cancels.
    void addActions(std::vector<Action> actions, SocialText cancelLabel = SocialText::Cancel);

    void tell(SocialText message, Rgb color = RED);

    /// While the network is at work nothing on the dialog can be pressed.
    void setBusy(bool busy);
    bool isBusy() const;

    /// Closes and answers. Only the first call counts.
    void finish(const Json& answer);
    bool isFinished() const { return !mSheet; }

private:
    void init() override;
    void cancel();
    void addPaper();

    Answer mOnAnswer;
    Ref<Sprite> mSheet;
    Ref<TextField> mStatus;
    double mHeight = 0;
};

}  // namespace brackmoor
