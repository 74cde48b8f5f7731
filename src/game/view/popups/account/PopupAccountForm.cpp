/*
 * Builds a form of captioned text inputs under a title and locks it during a timed wait.
 * startWait() sets the timer and locks the form; cancelWait() undoes both, and the time-out and
 * the close button go through it. A zero in mWait means that no wait is pending. addInput()
 * collects the inputs in mInputs, so that locking reaches each of them.
 */
#include "game/view/popups/account/PopupAccountForm.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/controls/TextInput.h"

namespace brackmoor {
namespace {

const std::string LETTERS_AND_DIGITS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Shares of the panel's height.
constexpr double TITLE_TOP = 0.08;
constexpr double TITLE_HEIGHT = 0.14;
constexpr double FIRST_ROW_TOP = 0.26;
// A row fills 0.08 + 0.11 = 0.19 of the height and leaves 0.06 before the next. Rows count from 0:
// row 2 ends at 0.95, while row 3 would start at 1.01, below the panel.
constexpr double ROW_HEIGHT = 0.25;
constexpr double LABEL_HEIGHT = 0.08;
constexpr double INPUT_HEIGHT = 0.11;

}  // namespace

void PopupAccountForm::dispose() {
    // A timer left running would call onTimeOut() on a disposed form.
    Timers::clear(mWait);
    mInputs.clear();
    PopupStandard::dispose();
}

std::string PopupAccountForm::getBackgroundName() const {
    return Constants::POPUP_BG_M_NAME;
}

void PopupAccountForm::createUI() {
    PopupStandard::createUI();
    mAcceptButton->setText(TextManager::getText(mAcceptId));

    const auto title =
        addNew<KDTextfield>(mBox->getWidth() * 0.8, mBox->getHeight() * TITLE_HEIGHT, TextManager::getText(mTitleId));
    title->setFontName(KDResourceMng::FONT_STD_ORANGE);
    title->setPosition(centred(mBox->getWidth(), title->getWidth()), mBox->getHeight() * TITLE_TOP);
}

// x and width are shares of the panel's width. The input sits directly under its caption.
Ref<TextInput> PopupAccountForm::addInput(const char* name, InputKind kind, const std::string& label, double x, int row,
                                          double width) {
    const Point panel = {mBox->getWidth(), mBox->getHeight()};
    const auto caption = addNew<KDTextfield>(panel.x * width, panel.y * LABEL_HEIGHT, label, WHITE,
                                             KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
    caption->setHAlign(HAlign::Left);
    caption->setPosition(panel.x * x, panel.y * (FIRST_ROW_TOP + row * ROW_HEIGHT));

    const auto input = addNew<TextInput>(panel.x * width, panel.y * INPUT_HEIGHT);
    input->setName(name);
    input->setPosition(caption->getX(), caption->getY() + caption->getHeight());
    // A password may hold anything but a space. The other kinds accept only letters and digits,
    // plus "@" and "." for Email or "_" otherwise.
    if (kind == InputKind::Password) {
        input->setRefusedCharacters(" ");
        input->setDisplayAsPassword(true);
    } else {
        input->setAllowedCharacters(LETTERS_AND_DIGITS + (kind == InputKind::Email ? "@." : "_"));
    }
    return mInputs.emplace_back(input);
}

void PopupAccountForm::setInfoEditable(bool editable) {
    for (const auto& input : mInputs) input->setEditable(editable);
    enableAcceptButton(editable);
}

// There is room for one timer, so a pending wait must be cancelled before another starts.
// timeOutId is kept as a bare pointer until the timer fires and must stay valid that long, as a
// literal does.
void PopupAccountForm::startWait(double milliseconds, std::string_view waitingId, const char* timeOutId) {
    mWait = Timers::setTimeout(milliseconds, {this, &PopupAccountForm::onTimeOut, timeOutId});
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(waitingId), true);
    setInfoEditable(false);
}

void PopupAccountForm::cancelWait() {
    // Without a pending wait this must not go on, or closing the form would also remove a message
    // that has nothing to do with waiting.
    if (mWait == 0) return;
    Timers::clear(std::exchange(mWait, 0));
    InstanceMng::getLogPanel()->removeLog();
    setInfoEditable(true);
}

void PopupAccountForm::onTimeOut(const char* textId) {
    // Comes first because it removes the log, which would take the time-out message with it.
    cancelWait();
    showMessage(TextManager::getText(textId));
}

void PopupAccountForm::showMessage(const std::string& text) {
    InstanceMng::getLogPanel()->setLogText(text);
}

void PopupAccountForm::onClose(Event& event) {
    // Otherwise the time-out could still report on a form that has been closed.
    cancelWait();
    PopupStandard::onClose(event);
}

void PopupAccountForm::removeFromStage() {
    mInputs.clear();
    // The form is listed under its own name, which the base class does not drop; it only removes
    // the standard one.
    InstanceMng::getPopupMng()->removePopup(mPopupName);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
