// Frames of a battle with a full board and its effects running. Give a file name to get a picture of the board too.

#include <algorithm>
#include <chrono>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "drive/Battles.h"
#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/LevelDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/anims/CardAnimation.h"
#include "platform/display/Stage.h"

namespace brackmoor {
namespace {

// This level's unit list fills both sides of the board, and its column count tells the lanes where
// to face each other.
constexpr const char* LEVEL = "level_98";
// Also fixes what the sorted times are read at: the median is entry 150 and the 99th percentile
// entry 297, with two slower frames above it.
constexpr int FRAMES = 300;

// Puts one card of the level's units into each socket of the map, for the given side. The unit
// list must not be empty, because the socket index is taken modulo its size.
void fillBattlefield(KDBattleScreen& screen, const Ref<UserBattleInfo>& side, const SocketMap& sockets) {
    const auto& units = screen.getBattleEngine()->getLevelDef()->getIAUnits();
    for (const auto& [index, socket] : sockets) {
        // Units repeat when there are more sockets than units: with five units, socket 7 gets the
        // one at position 2.
        const auto card =
            InstanceMng::getCardsMng()->createCard(std::next(units.begin(), index % std::ssize(units))->first);
        card->setParentUserBattleInfo(side);
        card->setBattleSceneParent(screen);
        card->setPlayableCardId(KDCard::NO_ID);
        screen.addChild(card);
        card->setAttachedToSocket(socket, {.reseat = true});
        // The card was added to the screen, so it takes its socket's size and place by hand.
        card->setSize(socket->getWidth(), socket->getHeight());
        card->setPosition(socket->getX(), socket->getY());
    }
}

/// Twelve units and a full hand, with the highlight running round every enemy.
void setUpBoard(drive::Driver& driver) {
    drive::enterBattle(driver, LEVEL);
    drive::awaitOwnerMoves(driver);
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    // The images are asked for before a card is made from the same unit list, and the wait below
    // gives them a second to arrive.
    InstanceMng::getResourcesMng()->loadCardImagesByCatalog(engine->getLevelDef()->getIAUnits());
    screen->loadAssets({});
    driver.wait(1);

    fillBattlefield(*screen, engine->getOwnerBattleInfo(), screen->getOwnerBFSocketCatalog());
    fillBattlefield(*screen, engine->getOpponentBattleInfo(), screen->getOpponentBFSocketCatalog());
    for (const auto& [index, socket] : screen->getOpponentBFSocketCatalog()) socket->activateHighlightTween();
    driver.wait(2);
    // Whatever the first draw of this board costs is spent here, outside the timed frames.
    driver.draw();
}

/// The attack lanes fire at each other, with the shots and the floating damage of a real exchange.
void fireVolley(const KDBattleScreen& screen) {
    // Either card may be null, as a socket can stand empty; then nothing is fired. Without an
    // animation to be had, the floating text still appears.
    const auto shoot = [](const Ref<KDCard>& shooter, const Ref<KDCard>& target) {
        if (!shooter || !target) return;
        if (const auto shots = InstanceMng::getCardAnimsMng()->requestCardAnimDamageDealed(shooter)) {
            shots->setup(target);
            target->addCardAnim(shots);
        }
        InstanceMng::getTextParticlesMng()->showTextParticle("-3", TextParticlesMng::COLOR_DAMAGE_RECEIVED_STD, target);
    };
    // The owner's attack lane is its first row, the opponent's its second.
    const int columns = screen.getBattleEngine()->getLevelDef()->getColumnsAmount();
    // With four columns, the owner's sockets 0 to 3 face the opponent's 4 to 7.
    for (int column = 0; column < columns; ++column) {
        const auto own = KDBattleScreen::getCardSocketByIndex(column, screen.getOwnerBFSocketCatalog());
        const auto facing = KDBattleScreen::getCardSocketByIndex(columns + column, screen.getOpponentBFSocketCatalog());
        if (!own || !facing) continue;
        shoot(own->getParentCard(), facing->getParentCard());
        shoot(facing->getParentCard(), own->getParentCard());
    }
}

// Times step, draw and GL's completion together. There is no sleep between frames, so the figures
// are the cost of a frame and not its pace.
void measure(drive::Driver& driver, std::string_view title, const std::function<void()>& draw) {
    std::vector<double> milliseconds;
    int drawCalls = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        driver.step();
        draw();
        // Waits until GL has carried out its commands; without it the clock would stop while work
        // was still queued.
        glFinish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls = std::max(drawCalls, Stage::current()->getDrawCallCount());
    }
    std::ranges::sort(milliseconds);
    fmt::print("{}: median {:.2f} ms, 99th percentile {:.2f} ms, at most {} draw calls\n", title,
               milliseconds[FRAMES / 2], milliseconds[FRAMES * 99 / 100], drawCalls);
}

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    using namespace brackmoor;
    drive::Driver driver;
    setUpBoard(driver);
    // The picture is taken before the first measurement, so its cost is in none of the figures.
    if (argc > 1) driver.shot(argv[1]);

    const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
    // Wraps a way of drawing so that a volley goes off in frames 0, 60, 120, 180 and 240 of a run.
    // The shots start inside the timed part, after the step. Each wrapper has its own counter and
    // its own copy of `draw`, as the parameter may refer to a temporary.
    const auto firing = [&screen](const std::function<void()>& draw) {
        return [&screen, draw, frame = 0]() mutable {
            constexpr int VOLLEY_FRAMES = 60;
            if (frame++ % VOLLEY_FRAMES == 0) fireVolley(*screen);
            draw();
        };
    };
    const auto whole = [&] { driver.draw(); };
    measure(driver, "whole frames", whole);
    measure(driver, "whole frames, the attack lanes firing", firing(whole));

    // GL drops what is drawn into a framebuffer without attachments, which leaves our own share of the frame.
    GLuint nowhere = 0;
    // The binding is not undone here, so the whole frames have to be measured before it.
    glGenFramebuffers(1, &nowhere);
    glBindFramebuffer(GL_FRAMEBUFFER, nowhere);
    const auto ours = [] { Stage::current()->draw({0, 0, 1024, 768}); };
    driver.wait(3);  // till the last volley is over
    measure(driver, "our own work", ours);
    measure(driver, "our own work, the attack lanes firing", firing(ours));
}
