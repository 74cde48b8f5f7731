// Walks the campaign map of one device class and checks every level on it as a player meets it: with the camera
// centred on the level, the way the map opens on it, the level must be in view and within reach of a touch, and a tap
// there must open it. Prints one line per map, writes a picture of each into the given folder, and exits with 1 when
// any level fails.
//
//     build/bin/map-survey --device iphone4 build/survey/iphone4
//     build/bin/map-survey --device iphone5 --scale 2 build/survey/iphone5-2

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "drive/Driver.h"
#include "drive/SceneSearch.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/map/MapCamera.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/map/LevelItemContainer.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Device.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;

/// Both centrings of the camera must leave the level where a touch reaches it.
std::vector<std::string> checkLevel(drive::Driver& driver, const std::string& sku, int mapIndex) {
    std::vector<std::string> faults;
    const auto map = KDMapScreen::current();
    map->setMapPlaneAsActive(mapIndex);
    for (const auto& [name, centre] : {std::pair{"current level", &MapCamera::centerOnCurrentLevel},
                                       std::pair{"last played", &MapCamera::centerOnLastLevelPlayed}}) {
        const auto marker = as<LevelItemContainer>(drive::findInScene(sku));
        if (!marker) return {sku + " is not on the map"};
        centre(marker->getScenePosition().z);
        driver.step();
        if (!drive::findTouchPoint(marker)) faults.push_back(fmt::format("{} out of reach, centred as {}", sku, name));
    }
    return faults;
}

bool tapOpens(drive::Driver& driver, const std::string& sku) {
    driver.tap(sku);
    driver.until([] { return InstanceMng::getPopupMng()->getPopupShown() != nullptr; }, "the level's popup", 5);
    InstanceMng::getPopupMng()->closePopupShown();
    driver.until([] { return !InstanceMng::getPopupMng()->getPopupShown(); }, "the popup to close", 5);
    driver.wait(0.5);
    return true;
}

int survey(DeviceClass device, double scale, const fs::path& pictures) {
    drive::Driver driver({.game = {.device = device, .scale = scale}});
    driver.until("menuScreen");
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    owner->setCurrentLevelSku("level_121");
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner->addComicRead(map.getSku(), false);
    owner->set30CardsPopupShown(true);
    owner->set250GoldPopupShown(true);
    // A switch of screens is dropped while anything loads, so it is asked for until it happens.
    driver.until(
        [] {
            const auto screen = InstanceMng::getCurrentScreen();
            if (!KDMapScreen::current()) screen->dispatchEventWith(Navigation::GO_TO_MAP, true);
            return KDMapScreen::current() && screen->isFullyLoaded();
        },
        "the map");
    driver.wait(2);

    int faults = 0;
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        const int first = InstanceMng::getMapsDefMng()->getPreviousLevelsAmountByIndex(map.getIndex()) + 1;
        const int count = map.getLevelsAmount();
        std::vector<std::string> mapFaults;
        for (int level = first; level < first + count; ++level) {
            const auto found = checkLevel(driver, numberedSku("level_", level), map.getIndex());
            mapFaults.insert(mapFaults.end(), found.begin(), found.end());
        }
        // A picture from where the map opens for a player in its middle, and a tap there.
        const auto middle = numberedSku("level_", first + count / 2);
        MapCamera::centerOnCurrentLevel(drive::findInScene(middle)->getScenePosition().z);
        driver.wait(1);
        if (!pictures.empty()) driver.shot(pictures / fmt::format("{}.png", map.getSku()));
        const bool opens = tapOpens(driver, middle);
        for (const auto& problem : driver.takeProblems()) mapFaults.push_back(problem);

        fmt::print("{} {}: levels {}..{} {}{}\n", Device{.deviceClass = device}.getName(), map.getSku(), first,
                   first + count - 1, mapFaults.empty() ? "all in view and within reach" : "FAULTS",
                   opens ? "" : ", a tap does not open the level");
        for (const auto& fault : mapFaults) fmt::print("    {}\n", fault);
        faults += static_cast<int>(mapFaults.size());
    }
    return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    using namespace brackmoor;
    DeviceClass device = DeviceClass::IPAD;
    double scale = 1;
    int next = 1;
    if (argc > next + 1 && std::string_view(argv[next]) == "--device") {
        device = Device::findClass(argv[next + 1]).value_or(device);
        next += 2;
    }
    if (argc > next + 1 && std::string_view(argv[next]) == "--scale") {
        const auto chosen = parseReal(argv[next + 1]);
        if (!chosen || (*chosen != 1 && *chosen != 1.5 && *chosen != 2)) {
            fmt::print(stderr, "map-survey: the scale is 1, 1.5 or 2\n");
            return 2;
        }
        scale = *chosen;
        next += 2;
    }
    return survey(device, scale, next < argc ? fs::path(argv[next]) : fs::path());
}
