#include <algorithm>
#include <array>
#include <set>

#include "content/ContentTest.h"
#include "platform/display/Bitmap.h"
#include "platform/runtime/Environment.h"
#include "platform/runtime/Options.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;

constexpr std::array ASSET_ATTRIBUTES = {"backgroundSku", "bg",          "bgBack",       "bgBuy", "bgLevel",
                                         "bgPack",        "bgRankFrame", "bgShopSocket", "bgXL",  "comicThumbnail",
                                         "iconBGName",    "path",        "sound"};
/// These may name an animation, by what the names of its frames begin with.
constexpr std::array PREFIX_ATTRIBUTES = {"anim_bg", "animIcon"};

struct ContentAssets : ContentTest {
    /// The base names of the baked files and of the regions of their atlases.
    static std::set<std::string> listBakedNames() {
        const TemporaryFolder storage;
        const auto baked = Environment::discover({.storage = storage.getPath()}).applicationFolder;
        std::set<std::string> names;
        for (const fs::path& file : fs::recursive_directory_iterator(baked)) {
            if (file.has_extension()) names.insert(file.stem());
            if (file.extension() != ".xml") continue;
            for (const auto& region : readXml(file).getChildren("region")) names.insert(region.getAttribute("name"));
        }
        return names;
    }
};

TEST_F(ContentAssets, EveryPictureAndSoundThatADefinitionNamesIsBaked) {
    const auto names = listBakedNames();
    for (const auto& file : definitionFiles()) {
        for (const auto& element : readXml(file).getChildren("definition")) {
            const auto where = [&](const char* attribute) {
                return at(file.stem().string(), element.getAttribute("sku"), attribute) +
                       element.getAttribute(attribute);
            };
            for (const char* attribute : ASSET_ATTRIBUTES) {
                const std::string name = fs::path(element.getAttribute(attribute)).stem();
                EXPECT_TRUE(name.empty() || names.contains(name)) << where(attribute);
            }
            // A PvP battle draws any battleground by its sku, which is the name of its picture.
            if (file.stem() == "backgrounds") {
                EXPECT_TRUE(names.contains(element.getAttribute("sku"))) << where("sku");
            }
            for (const char* attribute : PREFIX_ATTRIBUTES) {
                const auto prefix = element.getAttribute(attribute);
                const auto first = names.lower_bound(prefix);
                EXPECT_TRUE(first != names.end() && first->starts_with(prefix)) << where(attribute);
            }
        }
    }
}

// The game reads each PNG's unpacked form in its stead, several times as fast, so each must be there and give the PNG's
// own pixels.
TEST_F(ContentAssets, EveryBakedPngHasAnUnpackedFormWithItsVeryPixels) {
    const TemporaryFolder storage;
    const auto baked = Environment::discover({.storage = storage.getPath()}).applicationFolder;
    const TemporaryFolder alone;
    int pictures = 0;
    for (const fs::path& file : fs::recursive_directory_iterator(baked)) {
        if (file.extension() != ".png") continue;
        ++pictures;
        auto form = file;
        ASSERT_TRUE(fs::exists(form += ".pixels")) << file;
        fs::copy_file(file, alone / "picture.png", fs::copy_options::overwrite_existing);
        const Bitmap fromPng = Bitmap::load(alone / "picture.png");
        const Bitmap unpacked = Bitmap::load(file);
        ASSERT_EQ(unpacked.getWidth(), fromPng.getWidth()) << file;
        EXPECT_TRUE(std::ranges::equal(unpacked.getPixels(), fromPng.getPixels())) << file;
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace brackmoor
