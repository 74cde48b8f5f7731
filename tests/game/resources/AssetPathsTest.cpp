#include <gmock/gmock.h>

#include "game/Main.h"
#include "game/resources/AssetPaths.h"
#include "game/utils/Layout.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

Ref<Runtime> runOn(DeviceClass device, double scale) {
    Main::smScaleFactor = scale;
    return make<Runtime>(Environment{.device = {.deviceClass = device, .scale = scale}});
}

TEST(AssetPaths, FollowTheDeviceAndTheScale) {
    struct Case {
        DeviceClass device;
        double scale;
        std::string folder;
        std::string specialFolder;
        std::string texturePack;
    };
    const Case cases[] = {
        {DeviceClass::IPAD, 2, "2x/ios/iPad/", "", "ios_ipad_2x/"},
        {DeviceClass::IPHONE4, 1, "1x/ios/iPhone/", "specialScreens/iPhone4/", "ios_iphone4/"},
        {DeviceClass::IPHONE5, 1.5, "1.5x/ios/iPhone/", "specialScreens/iPhone5/", "ios_iphone5/"},
        {DeviceClass::ANDROID, 1.5, "1.5x/android/", "", "android_ipad_1.5x/"},
    };
    for (const auto& [device, scale, folder, specialFolder, texturePack] : cases) {
        const auto runtime = runOn(device, scale);
        const auto root = "textures_on_demand/" + folder;
        EXPECT_EQ(AssetPaths::file("cards/tank", ResourceType::TYPE_TEXTURE_JPG), root + "cards/tank.jpg");
        EXPECT_EQ(AssetPaths::specialFile("bg", "battlegrounds", ResourceType::TYPE_TEXTURE_PNG),
                  root + specialFolder + "battlegrounds/bg.png");
        EXPECT_EQ(AssetPaths::file("fx/shot", ResourceType::TYPE_AUDIO), "audio_on_demand/fx/shot.mp3");
        EXPECT_EQ(Layout::getMediaOnDemandResourcesPrefix(), texturePack);
    }
}

TEST(Layout, ARatioOnABorderBelongsToTheSquarerClass) {
    const auto runtime = runOn(DeviceClass::ANDROID, 1);
    EXPECT_EQ(Layout::getAppleDevice({1420, 1000}), Layout::IPAD);
    EXPECT_EQ(Layout::getAppleDevice({1421, 1000}), Layout::IPHONE4);
    EXPECT_EQ(Layout::getAppleDevice({1600, 1000}), Layout::IPHONE4);
    EXPECT_EQ(Layout::getAppleDevice({1601, 1000}), Layout::IPHONE5);
    EXPECT_EQ(Layout::getResourcesOnDemandPrefix({1024, 768}), "1x/ios/");
    EXPECT_EQ(Layout::getFontMultiplier({1136, 640}), 1.05);
}

}  // namespace
}  // namespace brackmoor
