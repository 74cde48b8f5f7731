#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/view/popups/PopupStandard.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class TextInput;

/// What the two e-mail account forms share: labelled inputs, and a wait for a result during which they are read-only.
/// The forms send nothing themselves, and the phone build opens neither.
class PopupAccountForm : public PopupStandard {
public:
    void dispose() override;

    virtual void setInfoEditable(bool editable);

protected:
    enum class InputKind { Email, UserName, Password };

    PopupAccountForm(const char* popupName, const char* titleId, const char* acceptId)
        : mPopupName(popupName), mTitleId(titleId), mAcceptId(acceptId) {}

    std::string getBackgroundName() const override;
    void createUI() override;
    void onClose(Event& event) override;
    void removeFromStage() override;

    /// `x` and `width` are shares of the panel's width; there are two rows.
    Ref<TextInput> addInput(const char* name, InputKind kind, const std::string& label, double x, int row,
                            double width);

    /// Shows the message until the wait ends. Without a result by then, shows the other and lets the player try again.
    void startWait(double milliseconds, std::string_view waitingId, const char* timeOutId);
    /// Does nothing when there is no wait.
    void cancelWait();

    static void showMessage(const std::string& text);

private:
    void onTimeOut(const char* textId);

    const char* mPopupName;
    const char* mTitleId;
    const char* mAcceptId;
    std::vector<Ref<TextInput>> mInputs;
    Timers::Id mWait = 0;
};

}  // namespace brackmoor
