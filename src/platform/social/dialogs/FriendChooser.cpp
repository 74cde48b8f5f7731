/*
 * Lists the user's friends with boxes to tick and sends a request to those chosen. compose()
 * builds the rows and starts loadFriends(), whose answer adds a FriendRow for each friend not yet
 * listed or excluded. Naming somebody posts the name and, once both are friends, loads the list
 * again. The ticks themselves live in the rows, and send() collects them from there. Each network
 * callback first checks that the dialog has not finished meanwhile.
 */
#include "platform/social/dialogs/FriendChooser.h"

#include <algorithm>

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextInput.h"
#include "platform/core/Strings.h"
#include "platform/display/Button.h"
#include "platform/display/TouchEvent.h"
#include "platform/social/dialogs/FriendRow.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double MESSAGE_HEIGHT = 56;
constexpr double LIST_HEIGHT = 210;
constexpr double ROW_GAP = 4;
constexpr double LABEL_WIDTH = 170;
constexpr double ADD_BUTTON_WIDTH = 150;
constexpr int MAX_NAME_LENGTH = 20;
// Holds when "max_recipients" is missing or is not a number.
constexpr std::int64_t MAX_RECIPIENTS = 50;

}  // namespace

FriendChooser::FriendChooser(SocialClient client, Json parameters, const Answer& onAnswer)
    : SocialDialog(onAnswer), mClient(std::move(client)), mParameters(std::move(parameters)) {}

FriendChooser::~FriendChooser() = default;

void FriendChooser::dispose() {
    SocialDialog::dispose();
    disposeAll(mList, mNameInput);
    mRows.clear();
}

void FriendChooser::compose() {
    mList = make<ScrollContainer>();
    mList->setSize(CONTENT_WIDTH, LIST_HEIGHT);
    mList->setLayout({.kind = ItemLayout::Kind::Vertical, .verticalGap = ROW_GAP});
    mList->setScrollBar(ScrollContainer::ScrollBar::Fixed);
    // Label, input and button share a row with two gaps between them, so the input takes what the
    // other two leave of CONTENT_WIDTH.
    mNameInput = makeInput("social_name", CONTENT_WIDTH - LABEL_WIDTH - ADD_BUTTON_WIDTH - 2 * GAP, MAX_NAME_LENGTH);
    mNameInput->addEventListener(TextInput::ENTER, this, &FriendChooser::nameFriend);

    addRow({makeLabel(mParameters.value("message", ""), CONTENT_WIDTH, MESSAGE_HEIGHT)});
    addRow({mList});
    addRow({makeLabel(translate(SocialText::NewFriend), LABEL_WIDTH, CONTROL_HEIGHT), mNameInput,
            makeButton({SocialText::Add, "social_add", {this, &FriendChooser::nameFriend}, RED}, ADD_BUTTON_WIDTH)});
    addActions({{SocialText::Send, "social_send", {this, &FriendChooser::send}}});
    // Comes last because the answer needs both the list and the status line, which addActions()
    // makes.
    loadFriends();
}

void FriendChooser::loadFriends() {
    mClient.call("GET", "/graph/me/friends", {}, {this, &FriendChooser::onFriends});
}

void FriendChooser::onFriends(int, const Json& answer) {
    if (isFinished()) return;
    // An answer without "data", such as an error, ends the dialog and becomes its answer.
    if (!answer.contains("data")) return finish(answer);

    for (const Json& user : answer.at("data")) {
        const std::string id = user.at("id");
        // The list is loaded again after a new friendship. Rows already there are kept, and with
        // them the user's ticks.
        const bool isShown = std::ranges::any_of(mRows, [&](const auto& row) { return row->getId() == id; });
        if (!isShown && !isListedIn("exclude_ids", id)) addFriendRow(id, user.at("first_name"));
    }
    // This looks at the network's list, not at the rows: a user whose friends are all excluded
    // does not get the hint.
    if (answer.at("data").empty()) tell(SocialText::HowToBefriend, FADED_INK);
}

void FriendChooser::addFriendRow(const std::string& id, const std::string& name) {
    // Three heights are 168. FriendRow starts the label at 70, so it ends 98 before the right
    // edge, clear of the box, which begins 50 before it.
    const auto label = makeLabel(name, CONTENT_WIDTH - 3 * FriendRow::HEIGHT, FriendRow::HEIGHT);
    const auto row = make<FriendRow>(id, label, CONTENT_WIDTH, SHADED_PAPER, BLUE);
    row->setName("social_friend_" + name);
    row->setTicked(isListedIn("to", id));
    row->addEventListener(TouchEvent::TOUCH, this, [this](Event& event) {
        const auto touched = as<FriendRow>(event.getCurrentTarget());
        // Lifting the finger at the end of a scroll must not tick the row under it.
        if (dynamic_cast<TouchEvent&>(event).getTouch(touched, TouchPhase::Ended) && !mList->isScrolling()) {
            toggle(*touched);
        }
    });
    mList->addItem(row);
    mRows.push_back(row);
}

void FriendChooser::toggle(FriendRow& row) {
    // Taking a tick away is possible whatever the limit.
    if (row.isTicked()) return row.setTicked(false);

    const auto limit = parseInteger(mParameters.value("max_recipients", "")).value_or(MAX_RECIPIENTS);
    // With a limit of one the rows act like radio buttons: the old choice is cleared first, or the
    // count below would refuse the new one.
    if (limit == 1) {
        for (const auto& other : mRows) other->setTicked(false);
    }
    // The row is still unticked here and not in the count. With a limit of 3, two ticked rows
    // allow this one, and three leave it unticked.
    row.setTicked(std::ssize(getChosenIds()) < limit);
}

void FriendChooser::nameFriend() {
    const std::string name(trim(mNameInput->getText()));
    if (name.empty()) return tell(SocialText::HowToBefriend, FADED_INK);
    mClient.call("POST", "/graph/me/friends", {{"name", name}}, {this, &FriendChooser::onNamed});
}

void FriendChooser::onNamed(int status, const Json& answer) {
    if (isFinished()) return;
    // These two can be put right by typing another name, so the dialog stays open; any other error
    // ends it.
    if (status == SocialClient::NOT_FOUND || status == SocialClient::BAD_REQUEST) return tell(SocialText::NoSuchName);
    if (answer.contains("error")) return finish(answer);

    mNameInput->setText("");
    // The name was accepted, but the friendship is not mutual yet, so there is no new row to load.
    if (!answer.value("friends", false)) return tell(SocialText::AwaitingFriend, BLUE);
    tell(SocialText::NowFriends, BLUE);
    loadFriends();
}

void FriendChooser::send() {
    const std::vector<std::string> chosen = getChosenIds();
    // Checked before setBusy(), since a busy dialog can be neither used nor cancelled and no
    // answer would come to end it.
    if (chosen.empty()) return tell(SocialText::ChooseSomebody);
    setBusy(true);
    mClient.sendRequest(chosen, mParameters.value("message", ""), mParameters.value("data", ""),
                        {this, [this](const Json& answer) { finish(answer); }});
}

bool FriendChooser::isListedIn(const char* parameter, const std::string& id) const {
    // Whole ids are compared: "12,34" lists "12" but not "1". A missing parameter counts as an
    // empty text.
    return std::ranges::count(split(mParameters.value(parameter, ""), ','), id) > 0;
}

std::vector<std::string> FriendChooser::getChosenIds() const {
    std::vector<std::string> ids;
    for (const auto& row : mRows) {
        if (row->isTicked()) ids.push_back(row->getId());
    }
    return ids;
}

}  // namespace brackmoor
