/*
 * Checks the folder names, screen shapes and font values that follow from the device class, the
 * scale and a given screen size. Each test builds a Runtime for a chosen device and holds it in a
 * local while AssetPaths, Layout, Utils and the font fields are read. The scale also lives in the
 * static Main::smScaleFactor, so a check depends on the device that was set up last.
 */
#include <gmock/gmock.h>

#include "game/Main.h"
#include "game/resources/AssetPaths.h"
#include "game/resources/ResourceMng.h"
#include "game/utils/Layout.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

// Sets the scale in both places, the static of Main and the device's own, so that they agree. The
// static outlives the returned Runtime and keeps its value until it is set again.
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
    // The phones share the iPhone folder and differ in the folder for special screens; IPAD and
    // ANDROID have none, so specialFile() gives the plain path for them. The phone packs carry no
    // scale in their names: IPHONE5 at 1.5 gives ios_iphone5/.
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
        // Sounds depend on neither device nor scale, so each row expects the same path.
        EXPECT_EQ(AssetPaths::file("fx/shot", ResourceType::TYPE_AUDIO), "audio_on_demand/fx/shot.mp3");
        EXPECT_EQ(Layout::getMediaOnDemandResourcesPrefix(), texturePack);
    }
}

TEST(Layout, ARatioOnABorderBelongsToTheSquarerClass) {
    const auto runtime = runOn(DeviceClass::ANDROID, 1);
    // The borders are the ratios 1.42 and 1.6, and both belong to the lower class: 1420 by 1000 is
    // still IPAD, 1421 by 1000 is IPHONE4.
    EXPECT_EQ(Layout::getAppleDevice({1420, 1000}), Layout::IPAD);
    EXPECT_EQ(Layout::getAppleDevice({1421, 1000}), Layout::IPHONE4);
    EXPECT_EQ(Layout::getAppleDevice({1600, 1000}), Layout::IPHONE4);
    EXPECT_EQ(Layout::getAppleDevice({1601, 1000}), Layout::IPHONE5);
    EXPECT_EQ(Layout::getResourcesOnDemandPrefix({1024, 768}), "1x/ios/");
    // The shape of an iPhone 5 is not enough for the phone multiplier of 1.4; on an Android device
    // the value stays 1.05.
    EXPECT_EQ(Layout::getFontMultiplier({1136, 640}), 1.05);
}

TEST(Layout, EachDeviceClassHasItsShapeFoldersAndFonts) {
    struct Case {
        DeviceClass device;
        double scale;
        std::string type;
        Layout::AppleDevice shape;
        std::string suffix;
        std::string perModelSuffix;
        std::string packId;
        std::string packFile;
        double fontReduced;
        double fontMultiplier;
        int titleSize;
        int smallestSize;
        bool slow;
    };
    // ANDROID gets the shape IPHONE4 yet the same fonts as IPAD, so the shape alone does not
    // decide them.
    const Case cases[] = {
        {DeviceClass::IPAD, 2, "/ios", Layout::IPAD, "/ios/iPad/", "/ios/iPad/", "ipad_2x", "ios_ipad_2x", 1.05, 1.05,
         42, 15, false},
        {DeviceClass::IPHONE4, 1, "/ios", Layout::IPHONE4, "/ios/iPhone/", "/ios/iPhone4/", "iphone4", "ios_iphone4",
         0.9, 1.4, 36, 13, false},
        {DeviceClass::IPHONE5, 1.5, "/ios", Layout::IPHONE5, "/ios/iPhone/", "/ios/iPhone5/", "iphone5", "ios_iphone5",
         0.9, 1.4, 36, 13, false},
        {DeviceClass::ANDROID, 1.5, "/android", Layout::IPHONE4, "/android/", "/android/", "ipad_1.5x",
         "android_ipad_1.5x", 1.05, 1.05, 42, 15, true},
    };
    for (const auto& expected : cases) {
        const auto runtime = runOn(expected.device, expected.scale);
        SCOPED_TRACE(runtime->getDevice().getName());
        EXPECT_EQ(Layout::getType(), expected.type);
        EXPECT_EQ(Layout::getAppleDevice(), expected.shape);
        EXPECT_EQ(Layout::getResourcesSuffix(), expected.suffix);
        EXPECT_EQ(Layout::getResourcesSuffix(ScreenSize::ofDevice(), true), expected.perModelSuffix);
        EXPECT_EQ(Layout::getTexturesDownloadedId(), expected.packId);
        EXPECT_EQ(Layout::getTexturesDownloadedPrefix(), expected.packFile + "_v" + Utils::getAppVersion() + ".zip");
        EXPECT_EQ(Layout::getFontReducedFactor(), expected.fontReduced);
        EXPECT_EQ(Layout::getFontMultiplier(), expected.fontMultiplier);
        EXPECT_EQ(Utils::isLowPerformanceDevice(), expected.slow);

        // The manager is dropped at once; it is built for the static font fields it fills for the
        // current device, which is why each row builds a new one.
        make<ResourceMng>(nullptr);
        EXPECT_EQ(KDResourceMng::FONT_STD, "game_font_white" + Layout::getScaleName());
        EXPECT_EQ(KDResourceMng::FONT_STD_TITLE_SIZE, expected.titleSize);
        EXPECT_EQ(KDResourceMng::FONT_STD_XSMALL_SIZE, expected.smallestSize);
    }
}

TEST(Layout, AGivenSizeIsTakenAsItIsButThePlatformStaysTheDevices) {
    {
        // The block ends the iPhone runtime before the Android one is made.
        const auto iphone = runOn(DeviceClass::IPHONE5, 1);
        EXPECT_FALSE(Utils::isIphone({1024, 768}));
        EXPECT_EQ(Layout::getFontReducedFactor({1024, 768}), 1.05);
        EXPECT_EQ(Layout::getResourcesOnDemandPrefix({1024, 768}), "1x/ios/iPad/");
        EXPECT_EQ(Layout::getType({1136, 640}), "/ios");
    }
    const auto android = runOn(DeviceClass::ANDROID, 2);
    EXPECT_FALSE(Utils::isIphone({1136, 640}) || Utils::isIphone4({960, 640}) || Utils::isIphone5({1136, 640}));
    EXPECT_EQ(Layout::getType({1136, 640}), "/android");
    EXPECT_EQ(Layout::getResourcesSuffix({1136, 640}, true), "/android/");
    EXPECT_EQ(Layout::getScaleName(), "2x");
}

}  // namespace
}  // namespace brackmoor
