/*
 * Fills in the login and registration forms as a player would and reads the answers from the
 * message line. Every test begins with the login popup open. No reply to a request is awaited: an
 * attempt ends by the form's own time-out, by closing the form, or by the test calling the form's
 * failure handler.
 */
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "game/view/popups/account/PopupLogin.h"
#include "game/view/popups/account/PopupRegister.h"
#include "platform/controls/TextInput.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using TextManager::getText;
using TextManager::replaceParameters;

class AccountForms : public GameTest {
protected:
    AccountForms() {
        game().wait(1);
        InstanceMng::getPopupMng()->openLoginPopup();
    }

    // Adds to what the field holds: the End key puts the caret behind the existing text, so "a b
    // c" followed by "de" makes one password.
    void enter(std::string_view input, const std::string& text) {
        game().tap(input);
        game().pressKey(EditKey::End);
        game().type(text);
    }

    /// What the message line says after a tap on the button.
    std::string submit(std::string_view button) {
        game().tap(button);
        return message();
    }

    static std::string message() { return InstanceMng::getLogPanel()->getCurrentText(); }
    static std::string textIn(std::string_view input) { return as<TextInput>(drive::findAll(input).at(0))->getText(); }
    template <class Form>
    static Ref<Form> shown() {
        return as<Form>(InstanceMng::getPopupMng()->getPopupShown());
    }
};

TEST_F(AccountForms, TheLoginFormChecksItsInputAndWaitsNineSeconds) {
    enter("email", "a-n+n");
    enter("password", "a b c");
    // The spaces are not kept, so the password is "abc", 3 characters where 5 are needed. It is
    // checked before the address.
    EXPECT_EQ(submit("TID_GEN_LOGIN"), replaceParameters("TID_GEN_PASSWORD_MIN", {5}));
    enter("password", "de");
    EXPECT_EQ(submit("TID_GEN_LOGIN"), getText("TID_GEN_VALID_EMAIL"));
    enter("email", "@hq.org");
    EXPECT_EQ(submit("TID_GEN_LOGIN"), getText("TID_GEN_LOGGING"));
    EXPECT_TRUE(isVisible("KDLoadingMC"));

    // While the login is pending the field takes no input. The text also shows that the "-" and
    // "+" typed earlier were dropped.
    enter("email", "x");
    EXPECT_EQ(textIn("email"), "ann@hq.org");
    game().until([] { return message() == getText("TID_GEN_LOGIN_PROBLEM"); }, "the time-out", 9);
    EXPECT_FALSE(isVisible("KDLoadingMC"));

    submit("TID_GEN_LOGIN");
    game().tap("close_button_up");
    EXPECT_FALSE(isVisible("KDLoadingMC"));
    // Closing the form must cancel the pending time-out, or its message would appear during this
    // wait.
    game().wait(9);
    EXPECT_EQ(message(), "");
}

TEST_F(AccountForms, AFailedLoginLeadsToRegistration) {
    enter("email", "ann@hq.org");
    enter("password", "secret");
    submit("TID_GEN_LOGIN");
    shown<PopupLogin>()->onLoginFailed();
    game().locate("PopupRegister>email");
    EXPECT_EQ(textIn("email"), "ann@hq.org");

    // The checks come in order: connection, user name, then matching passwords.
    EXPECT_EQ(submit("TID_GEN_REGISTER"), getText("TID_GEN_REGISTER_CONNECTION"));
    Utils::smInternetAvailable = true;
    EXPECT_EQ(submit("TID_GEN_REGISTER"), replaceParameters("TID_GEN_USER_MIN", {4}));
    enter("userName", "ann_1");
    EXPECT_EQ(submit("TID_GEN_REGISTER"), getText("TID_GEN_PASSWORD_MISMATCH"));
    enter("confirmation", "secret");
    // No password was typed in this form, yet "secret" matches: it came over from the login like
    // the address.
    EXPECT_EQ(submit("TID_GEN_REGISTER"), getText("TID_GEN_REGISTRING"));
    EXPECT_TRUE(isVisible("PopupRegister>KDLoadingMC"));
    game().until([] { return message() == getText("TID_GEN_REGISTER_FAIL"); }, "the time-out", 12);
    EXPECT_FALSE(isVisible("KDLoadingMC"));

    // After a time-out the form stays open for another try, whereas the reported failure below
    // closes it.
    EXPECT_EQ(submit("TID_GEN_REGISTER"), getText("TID_GEN_REGISTRING"));
    shown<PopupRegister>()->onRegistrationFailed("taken");
    EXPECT_EQ(message(), getText("TID_GEN_USER_FAIL") + " - err: taken");
    EXPECT_FALSE(isVisible("KDLoadingMC"));
    game().until("!PopupRegister");
}

}  // namespace
}  // namespace brackmoor
