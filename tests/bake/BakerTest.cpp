/*
 * Bakes tiny projects in a scratch folder and checks the output tree, the log and the error text.
 * The cases mostly write sources through the fixture, bake, then change a source, the target or
 * the output and bake again. Output and cache outlive a bake within a test, so the order of
 * writes, removals and bakes is part of what is tested. Pictures are checked by decoding the baked
 * files and reading single pixels; the packing case needs no project and calls the packer
 * directly.
 */
#include <cstring>

#include <SQLiteCpp/Database.h>
#include <pugixml.hpp>

#include "bake/BakeTest.h"
#include "bake/pictures/Image.h"
#include "bake/pictures/Packing.h"

namespace brackmoor::bake {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Key;
using testing::Not;

// Expects 4 bytes a pixel and rows without padding, as cairo lays out its 32-bit formats. The
// value is in native byte order with alpha on top and colours premultiplied, so opaque red reads
// 0xFFFF0000. Nothing checks the range: an x equal to the width reads the next row's first pixel.
std::uint32_t getPixel(const Image& image, int x, int y) {
    std::uint32_t pixel = 0;
    const auto* data = cairo_image_surface_get_data(image.getSurface());
    std::memcpy(&pixel, data + 4 * (y * image.getWidth() + x), sizeof pixel);
    return pixel;
}

// The smallest text file that declares one id, so two files given the same id clash.
std::string text(const std::string& id) {
    return "<data-set><record><TID>" + id + "</TID><EN>Go</EN></record></data-set>";
}

TEST_F(BakeTest, SizesAndPlacesPicturesForEachDevice) {
    write("art/a.py", table("Picture('field', 'battlegrounds', (W / 8 - 20, 30), JPG, red),"
                            "Picture('logo', 'menuScreen', (4, 4), PNG, red),"
                            "Picture('ok', 'common', (4, 4), ATLAS, red)"));

    // The picture's size is worked out from the device's W and then scaled: W = 1136 gives 1136 /
    // 8 - 20 = 122, which at 1.5 is 183, and the height of 30 becomes 45.
    options.target = {DEVICE_CLASSES[2], 1.5};
    bake();
    const auto field = Image::decode(
        readFile(output / "textures_on_demand/1.5x/ios/iPhone/specialScreens/iPhone5/battlegrounds/field.jpg"));
    EXPECT_EQ(field.getWidth(), 183);
    EXPECT_EQ(field.getHeight(), 45);

    // Baking for another device into the same folder must also clear away the first device's
    // files, since the matcher below lists the whole tree. It also pins that a PNG in menuScreen
    // goes to both texture folders, and that a JPG gets no unpacked form.
    options.target = {DEVICE_CLASSES[3], 1};
    bake();
    EXPECT_THAT(readTree(),
                testing::UnorderedElementsAre(Key(".baked"), Key("texts/texts.xml"),
                                              Key("textures/1x/android/common/atlas_common_1.png"),
                                              Key("textures/1x/android/common/atlas_common_1.png.pixels"),
                                              Key("textures/1x/android/common/atlas_common_1.xml"),
                                              Key("textures/1x/android/menuScreen/logo.png"),
                                              Key("textures/1x/android/menuScreen/logo.png.pixels"),
                                              Key("textures_on_demand/1x/android/menuScreen/logo.png"),
                                              Key("textures_on_demand/1x/android/menuScreen/logo.png.pixels"),
                                              Key("textures_on_demand/1x/android/battlegrounds/field.jpg")));
}

TEST_F(BakeTest, AnAtlasRegionKeepsItsPixelsRightToItsEdge) {
    write("art/a.py", table("Picture('solid', 'common', (9, 7), ATLAS, red),"
                            "Picture('veil', 'common', (5, 6), ATLAS,"
                            "        lambda w, h: rect(0, 0, w, h, '#0000ff', opacity=.6))"));
    bake();

    const auto folder = output / "textures/1x/ios/iPad/common";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((folder / "atlas_common_1.xml").c_str()));
    const auto atlas = document.child("atlas");
    const auto page = Image::decode(readFile(folder / atlas.attribute("image").value()));
    // A region's edge pixels are repeated outside it, so that smoothing at the border does not mix
    // in a neighbour or the empty page. The veil's colour is premultiplied: .6 * 255 = 153 = 0x99,
    // in alpha and in blue alike.
    for (const auto& [name, colour] : {std::pair{"solid", 0xFFFF0000}, {"veil", 0x99000099}}) {
        const auto region = atlas.find_child_by_attribute("name", name);
        const auto get = [&](const char* attribute) { return region.attribute(attribute).as_int(); };
        // The two probes lie diagonally just outside the region, at its top left and bottom right
        // corners, so they fail unless the border covers the corners too.
        EXPECT_EQ(getPixel(page, get("x") - 1, get("y") - 1), colour);
        EXPECT_EQ(getPixel(page, get("x") + get("width"), get("y") + get("height")), colour);
    }
}

TEST(BakePacking, SpillsOntoMorePagesWithoutOverlap) {
    std::vector<Size> sizes;
    sizes.reserve(90);
    // Spreads the sizes without randomness, so a failure repeats. For i = 7 the width is 10 + 259
    // % 245 = 24 and the height 5 + 371 % 90 = 16. The widest is 252, which still fits a page of
    // 256, while the areas together far exceed one page.
    for (int i = 0; i < 90; ++i) sizes.push_back({10 + i * 37 % 245, 5 + i * 53 % 90});

    std::size_t placed = 0;
    for (const Page& page : pack(sizes, 256)) {
        ASSERT_LE(std::max(page.size.width, page.size.height), 256);
        std::set<std::pair<int, int>> taken;
        for (const auto& [index, left, top] : page.placements) {
            // Strictly less, so at least one column stays free to the right of the picture for its
            // margin; the next check does the same for the row below.
            ASSERT_LT(left + sizes[index].width, page.size.width);
            ASSERT_LT(top + sizes[index].height, page.size.height);
            for (int x = left - PACKING_MARGIN; x < left + sizes[index].width + PACKING_MARGIN; ++x) {
                for (int y = top - PACKING_MARGIN; y < top + sizes[index].height + PACKING_MARGIN; ++y) {
                    // Pixels are claimed with their margins, and emplace answers false for one
                    // already claimed. Two pictures whose margins merely overlap therefore fail as
                    // well.
                    ASSERT_TRUE(taken.emplace(x, y).second);
                }
            }
        }
        placed += page.placements.size();
    }
    // Without this total, a packer that dropped the pictures it could not fit would pass the
    // checks above.
    EXPECT_EQ(placed, sizes.size());
}

TEST_F(BakeTest, RedoesOnlyWhatAChangeReaches) {
    write("art/paints/tins.py", "BLUE = '#0000ff'\n");
    // The import runs over two lines and names a second module, so the search for what a picture
    // depends on has to follow more than simple one-line imports. painted.py reaches tins.py only
    // through this file.
    write("art/paints/mixed.py", "from . import (absent,\n    tins)\n");
    write("art/paints/absent.py", "");
    write("data/layouts/size.txt", "3");
    write("art/plain.py", table("Picture('plain', 'popups', (4, 4), PNG, red)"));
    write("art/painted.py",
          "from paints.mixed import tins\n" +
              table("Picture('steady', 'popups', (5, 5), PNG, red),"
                    "Picture('painted', 'popups', (6, 6), PNG, lambda w, h: rect(0, 0, w, h, tins.BLUE)),"
                    "Picture('sized', 'popups', (int(data_path('data/layouts/size.txt').read_text()), 2), PNG, red)"));
    EXPECT_THAT(bake(), HasSubstr("rendering 4/4"));
    // Each picture has its unpacked form beside it, made again with it.
    EXPECT_EQ(bake(), "ipad-1: 9 files, 0 written\n");

    // One picture redone means two files written, the PNG and its unpacked form. The pictures
    // steady and sized share a module with painted, yet must not be rendered again when their
    // drawings come out the same.
    const auto oneRedone =
        AllOf(HasSubstr("drawing 1/1"), HasSubstr("rendering 1/1"), HasSubstr("unpacking 1/1"), HasSubstr("2 written"));
    write("art/paints/tins.py", "BLUE = '#000080'\n");
    EXPECT_THAT(bake(), oneRedone);
    // The size is read through data_path while the module loads, so a data file counts as a source
    // too: the width of sized goes from 3 to 8.
    write("data/layouts/size.txt", "8");
    EXPECT_THAT(bake(), oneRedone);

    // Moving the project must not spoil the cache, so nothing in it may hang on the absolute path.
    // The exact log shows that the lost picture comes back without being drawn or rendered, and
    // that its unpacked form, still in place, is not written again.
    fs::rename(options.root, scratch.getPath() / "moved");
    options.root = scratch.getPath() / "moved";
    fs::remove(output / "textures_on_demand/1x/ios/iPad/popups/plain.png");
    EXPECT_EQ(bake(), "ipad-1: 9 files, 1 written\n");
}

TEST_F(BakeTest, GivesTheSameBytesFromAnEmptyCache) {
    // Python's order for a set of strings normally changes from one run to the next, so the atlas
    // must not depend on the order in which pictures are declared.
    write("art/a.py", table("Picture(name, 'common', (8, 8), ATLAS, lambda w, h: disc(4, 4, 3, glow(RED, GOLD)))"
                            "for name in {'one', 'two', 'three', 'four'}") +
                          "MODELS = [Model('star', lambda: 'o star')]\n");
    // Wear on the letters and noise in the sound below call for chance, which has to fall the same
    // way in both bakes.
    write("art/fonts/fonts.xml",
          "<fonts><face family='PT Mono' style='Bold' size='9'><bitmap name='typed' wear='.1'/>"
          "</face></fonts>");
    write("art/sounds/a.sounds", "folder audio\nsound hiss\n  noise decay=.01 times=2 vary=.5\n  harp C4/.1");
    write("data/userdata/profile.sql", "CREATE TABLE main(gold TEXT); INSERT INTO main VALUES('7');");
    write("data/texts/a.xml", text("TID_A"));
    write("data/texts/b.xml", text("TID_B"));
    bake();
    const auto first = readTree();
    EXPECT_THAT(first, IsSupersetOf({Key("fonts/1x/typed1x.fnt"), Key("fonts/1x/typed1x.png")}));
    EXPECT_EQ(first.at("3D/models/obj/star.obj"), "o star");
    EXPECT_THAT(first.at("texts/texts.xml"), AllOf(HasSubstr("TID_A"), HasSubstr("TID_B")));
    EXPECT_EQ(SQLite::Database(output / "userdata/profile.db").execAndGet("SELECT gold FROM main").getInt(), 7);

    // With the cache and the output both gone, everything is made afresh, and with one job instead
    // of two, so neither leftovers nor the order in which jobs finish may show in the bytes.
    fs::remove_all(options.cache);
    fs::remove_all(output);
    options.jobs = 1;
    bake();
    // A plain comparison, as EXPECT_EQ would print the bytes of the whole tree on a failure.
    EXPECT_TRUE(readTree() == first);
}

TEST_F(BakeTest, BadInputNamesItsFileAndLeavesTheTreeAsItWas) {
    struct Fault {
        std::string file;
        std::string content;
        std::string complaint;
    };
    // Each row is one bad file laid beside the good a.py and a.xml. Where a name is used twice,
    // the later file is blamed and the message points to the earlier. The sound misc/ok is refused
    // although a picture is called ok, so a picture does not stand in for a sound; oka fails
    // because no frame's name begins with it.
    const Fault faults[] = {
        {"art/b.py", "PICTURES = [", "SyntaxError"},
        {"art/b.py", table("Picture('x', 'popups', (4, 4), PNG, lambda w, h: 1 / 0)"), "ZeroDivisionError"},
        {"art/b.py", table("Picture('x', 'popups', (4, 4), PNG, lambda w, h: '<g>')"), "XML parse error"},
        {"art/b.py", table("Picture('ok', 'popups', (4, 4), PNG, red)"), "already used in art/a.py"},
        {"art/b.py", table("Picture('x', '../up', (4, 4), PNG, red)"), "plain name"},
        {"art/b.py", table("Picture('x', 'popups', (W - 2000, 4), PNG, red)"), "no area"},
        {"art/b.py", table("Picture('x', 'popups', (2048, 4), ATLAS, red)"), "too large"},
        {"art/b.py", "from catalogue import *\nMODELS = [Model('m', lambda: 1 / 0)]\n", "ZeroDivisionError"},
        {"art/fonts/b.xml", "<fonts><face family='Absent' style='Bold' size='9'><bitmap/></face></fonts>", "installed"},
        {"art/sounds/b.sounds", "folder audio\nsound x\n  noise decay=.1 pich=3", ":3: there is no option"},
        {"art/sounds/b.sounds", "folder audio\nsound x\n  x", "plays itself"},
        {"art/sounds/b.sounds", "folder audio\nsound x", "no sound"},
        {"art/music/b.score", "score audio tempo=90\npart p harp\nsection C\n  p C4/3 | D4/1", ":4: a bar line"},
        {"data/definitions/b.xml", "<definitions>\n<definition", ":2:"},
        {"data/definitions/b.xml", "<definitions><definition bg='ok' bgXL='ok_XL'/></definitions>", "made: ok_XL"},
        {"data/definitions/b.xml", "<definitions><definition sound='misc/ok'/></definitions>", "made: ok"},
        {"data/definitions/b.xml", "<definitions><definition animIcon='oka'/></definitions>", "made: oka"},
        {"data/texts/b.xml", text("TID_A"), "already used in data/texts/a.xml"},
        {"data/texts/b.xml", "<data-set><record>", ":1:"},
        {"data/layouts/b.xml", "<layout>\n<button", ":2:"},
        {"data/userdata/b.sql", "CREATE", "incomplete input"},
    };
    write("art/a.py", table("Picture('ok', 'popups', (4, 4), PNG, red)"));
    write("data/texts/a.xml", text("TID_A"));
    bake();
    const auto good = readTree();
    // Gives every bake below a valid change to make as well. If a failing bake wrote what it could
    // before stopping, the picture would turn 5 by 5 and the tree would no longer equal the good
    // one.
    write("art/a.py", table("Picture('ok', 'popups', (5, 5), PNG, red)"));

    for (const auto& [file, content, complaint] : faults) {
        write(file, content);
        // A bake that goes through answers "no error: ", which does not start with the file's
        // name, so a fault that goes unnoticed fails here.
        EXPECT_THAT(bakeAndCatch(), AllOf(testing::StartsWith(file), HasSubstr(complaint)));
        EXPECT_TRUE(readTree() == good) << content;
        // Taken away again, so that the next fault is the only one in the project.
        fs::remove(options.root / file);
    }
}

TEST_F(BakeTest, RemovesWhatIsNoLongerDeclaredButOnlyFromItsOwnFolder) {
    write("art/a.py", table("Picture('old', 'popups', (4, 4), PNG, red)"));
    bake();
    // No source accounts for this file, as a bake that was cut off would leave it, and the next
    // bake has to clear it with the pictures no longer declared.
    writeFile(temporaryBeside(output / "texts/texts.xml"), "left by an interrupted bake");
    fs::remove(options.root / "art/a.py");
    bake();
    EXPECT_THAT(readTree(), testing::ElementsAre(Key(".baked"), Key("texts/texts.xml")));

    // Pointed at the project itself, the baker must refuse before it removes anything, or the
    // sources would go as undeclared files.
    output = options.root;
    EXPECT_THAT(bakeAndCatch(), HasSubstr("not from a bake"));
    EXPECT_TRUE(fs::exists(options.root / "art/export.py"));
}

TEST_F(BakeTest, AFilterSkipsOtherPicturesButKeepsAnAtlasWhole) {
    write("art/a.py", table("Picture('ok_up', 'common', (4, 4), ATLAS, red),"
                            "Picture('tick', 'common', (4, 4), ATLAS, red),"
                            "Picture('panel', 'popups', (4, 4), PNG, red)"));
    std::ostringstream log;
    // The filter matches ok_up alone. Its neighbour tick must still be in the atlas, because the
    // page is one file and would otherwise lose a region that the game looks up.
    Baker(options, log).bakePictures(output, {"ok_*"});
    EXPECT_THAT(readTree().at("textures/1x/ios/iPad/common/atlas_common_1.xml"), HasSubstr("tick"));
    EXPECT_THAT(readTree(), Not(testing::Contains(Key(HasSubstr("panel")))));

    const auto sheet = scratch.getPath() / "sheet.png";
    // Here the filter is a folder's name, and it picks the panel inside. A filter that matches
    // nothing is an error rather than an empty sheet.
    Baker(options, log).drawSheet(sheet, {"popups"}, 100);
    EXPECT_EQ(getPixel(Image::decode(readFile(sheet)), 9, 9), 0xFFFF0000);
    EXPECT_THROW(Baker(options, log).drawSheet(sheet, {"nothing"}, 100), BakeError);
}

}  // namespace
}  // namespace brackmoor::bake
