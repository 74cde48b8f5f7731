/*
 * Builds small scenes under one fixed camera and checks what is drawn, which mesh the pointer
 * reaches, how clones share their parts and how groups of model files load. Drawing tests render
 * the view into a headless window and compare pixels at projected scene points; pointer tests
 * press and move at such points through the runtime. The fixture owns the runtime and the view,
 * and its helpers place planes and tap on them. A test that opens a window must dispose of the
 * view before the window goes out of scope.
 */
#include <chrono>
#include <thread>
#include <vector>

#include <GLES2/gl2.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/core/Error.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"
#include "platform/scene3d/GroupLoader.h"
#include "platform/scene3d/MapLayout.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshGeometry.h"
#include "platform/scene3d/Model.h"
#include "platform/scene3d/View3D.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
namespace {

constexpr Pixel RED = Pixel::of(0xFF0000, 1);
constexpr Pixel GREEN = Pixel::of(0x00FF00, 1);
constexpr Pixel BLUE = Pixel::of(0x0000FF, 1);

/// The campaign map's camera over an empty scene.
struct Scene3DTest : testing::Test {
    Scene3DTest() { view->getCamera().hover(180, 45, 500); }

    // The view and any stage a test has made are disposed of while the runtime still runs;
    // shutting it down comes last.
    ~Scene3DTest() override {
        view->dispose();
        if (const auto stage = Stage::current()) stage->dispose();
        runtime->shutDown();
    }

    // The position is relative to the parent, so a plane added to another plane moves with it and
    // lets its events bubble there.
    Ref<Mesh> addPlane(const Ref<Node3D>& parent, double size, const Vector3& position, Material material = {}) {
        auto plane = Mesh::plane(size, size, std::move(material));
        plane->setPosition(position);
        parent->addChild(plane);
        return plane;
    }

    // The projection is dereferenced unchecked, so the point must be one the camera can project.
    // The closing step lets a frame pass, so that hover changes are settled before the next tap.
    void tap(const Vector3& scenePoint) {
        runtime->pressPointer(*view->project(scenePoint));
        runtime->releasePointer(*view->project(scenePoint));
        runtime->step();
    }

    // Members are made in this order and destroyed in reverse: the runtime needs the folder's
    // path, and the view is made once the runtime exists.
    TemporaryFolder folder;
    Ref<Runtime> runtime = make<Runtime>(Environment{.storageFolder = folder.getPath()});
    Ref<View3D> view = make<View3D>(Device{}.getFullScreenWidth(), Device{}.getFullScreenHeight());
};

TEST_F(Scene3DTest, DrawsPicturesUprightHidesWhatIsBehindAndBlendsBackToFront) {
    Window window(Device{}, Window::Mode::Headless);
    Bitmap picture(16, 16, BLUE);
    // Paints the upper left quarter red: i = 9 gives the pixel (1, 1), i = 63 gives (7, 7).
    for (int i = 0; i < 64; ++i) picture.at(i % 8, i / 8) = RED;
    // The ground reaches from -200 to 200 both ways, so the points at 100 and -100 are the centres
    // of the picture's quarters.
    addPlane(view->getScene(), 400, {0, 0, 0}, {.texture = Texture::fromBitmap(picture)});
    addPlane(view->getScene(), 100, {100, -10, 100}, {.color = 0x00FF00});
    // The upper plane is added before the lower one. Blended in the order of adding, the red one
    // would end on top; only sorting by depth leaves green.
    addPlane(view->getScene(), 100, {-100, 20, -100}, {.color = 0x00FF00, .alphaBlending = true});
    addPlane(view->getScene(), 100, {-100, 10, -100}, {.color = 0xFF0000, .alphaBlending = true});
    // Turned over, this plane shows its back to the camera and must not be drawn, so the ground's
    // blue appears in its place.
    addPlane(view->getScene(), 100, {100, 10, -100}, {.color = 0x00FF00})->turn(Axis::X, 180);

    runtime->addEventListener(Runtime::DRAW, [&](Event& event) { view->render(event.getData<PixelArea>()); });
    window.draw(*runtime);
    const Bitmap screen = window.capture();
    const auto pixelAt = [&](const Vector3& scenePoint) {
        const Point point = *view->project(scenePoint);
        return screen.at(static_cast<int>(point.x), static_cast<int>(point.y));
    };

    EXPECT_EQ(pixelAt({-100, 0, 100}), RED);
    // The red quarter must lie to the left of the centre and above it on the screen, which rules
    // out a mirrored or upside-down picture.
    EXPECT_LT(view->project({-100, 0, 100})->x, view->project({0, 0, 0})->x);
    EXPECT_LT(view->project({-100, 0, 100})->y, view->project({0, 0, 0})->y);
    EXPECT_EQ(pixelAt({100, -10, 100}), BLUE) << "under the ground";
    EXPECT_EQ(pixelAt({-100, 20, -100}), GREEN) << "the upper of two blended planes";
    EXPECT_EQ(pixelAt({100, 10, -100}), BLUE) << "seen from its back";
    // The window is a local and is gone before the fixture's destructor runs, so the view is
    // disposed of here, while the window still exists.
    view->dispose();
    releaseUnreferencedObjects();
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool HEAP_IS_GLIBCS = false;  // the sanitizer's keeps freed blocks aside, and its new ones are fresh pages
#else
constexpr bool HEAP_IS_GLIBCS = true;
#endif

/// The frame thread's page faults so far.
long faultsOfThisThread() {
    // Counts the calling thread alone, so memory touched by GL's own drawing threads is left out.
    // Fresh memory shows up as minor faults, one when a page is first touched.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// A model as large as the map's markers, a grid of squares each made like a plane: every triangle must show, and once
// software GL has built its code, drawing it again must not set fresh memory aside for its vertices.
TEST_F(Scene3DTest, ALargeModelShowsWholeAndIsDrawnAgainWithoutNewMemory) {
    constexpr int CELLS = 40;  // a side, so 9,600 vertices
    constexpr double CELL = 5;
    std::vector<MeshGeometry::Vertex> vertices;
    for (int row = 0; row < CELLS; ++row) {
        for (int column = 0; column < CELLS; ++column) {
            // Anticlockwise as seen from above, as `MeshGeometry::plane` makes them.
            const auto corner = [&](int right, int back) {
                // The grid is centred on the origin: column 0 starts at (0 - 20) * 5 = -100 and
                // column 39 ends at (39 - 20 + 1) * 5 = 100.
                return MeshGeometry::Vertex{{(column - CELLS / 2 + right) * CELL, 0, (row - CELLS / 2 + back) * CELL},
                                            {0, 0}};
            };
            // Two triangles for a square, both using the diagonal from corner (0, 0) to corner (1,
            // 1).
            for (const auto& vertex :
                 {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)})
                vertices.push_back(vertex);
        }
    }
    const auto model = make<Mesh>(make<MeshGeometry>(vertices), Material{.color = 0x00FF00});
    view->getScene()->addChild(model);

    Window window(Device{}, Window::Mode::Headless);
    runtime->addEventListener(Runtime::DRAW, [&](Event& event) { view->render(event.getData<PixelArea>()); });
    window.draw(*runtime);
    const Bitmap screen = window.capture();
    int missing = 0;
    // Three vertices in a row make one triangle. Its centroid lies well inside it, so the pixel
    // tested does not depend on how edges are rounded.
    for (std::size_t corner = 0; corner < vertices.size(); corner += 3) {
        const auto centroid =
            (vertices[corner].position + vertices[corner + 1].position + vertices[corner + 2].position) / 3.0F;
        const Point point = *view->project(centroid);
        if (screen.at(static_cast<int>(point.x), static_cast<int>(point.y)) != GREEN) ++missing;
    }
    EXPECT_EQ(missing, 0) << "triangles not drawn";

    // The check for missing triangles has already run by now, so it counts with the sanitizer too;
    // only the counting of faults is skipped.
    if (!HEAP_IS_GLIBCS) GTEST_SKIP() << "the sanitizer's heap";
    // Seen from its back, GL draws none of it and has nothing to set aside for the drawing threads, only for the
    // vertices.
    // Where its code was just built rather than read from its cache (a fresh machine's first run), software GL sets
    // memory aside once more on the fourth drawing, so the drawings counted come after a few uncounted ones.
    model->turn(Axis::X, 180);
    constexpr int UNCOUNTED = 4;
    for (int drawing = 0; drawing < UNCOUNTED; ++drawing) {
        window.draw(*runtime);
        // Waits until GL is done, so that work left from one drawing does not run into the next.
        glFinish();
    }
    // The positions alone, three floats for each of 9,600 vertices, fill 115,200 bytes or about 28
    // pages of 4 KiB, so a fresh block for them would go over this limit.
    constexpr long FAULTS_OF_A_FRESH_BLOCK = 16;
    for (int drawing = 0; drawing < 3; ++drawing) {
        const long before = faultsOfThisThread();
        window.draw(*runtime);
        // Read before glFinish, so only the drawing call itself is measured. The number in the
        // message counts the first drawing and the uncounted ones: the first measured here is 0 +
        // 4 + 2, the sixth.
        EXPECT_LT(faultsOfThisThread() - before, FAULTS_OF_A_FRESH_BLOCK) << "drawing " << UNCOUNTED + drawing + 2;
        glFinish();
    }
    view->dispose();
    releaseUnreferencedObjects();
}

TEST_F(Scene3DTest, TouchesGoToTheNearestMeshAndBubbleUnlessTheStageIsInTheWay) {
    const auto ground = addPlane(view->getScene(), 400, {0, 0, 0});
    const auto marker = addPlane(ground, 50, {0, 10, 0});
    // Lies above the marker and covers it, but must let the pointer through because it is not
    // pickable.
    addPlane(ground, 100, {0, 20, 0})->setPickable(false);

    std::vector<std::string> heard;
    for (const auto type : {Node3D::RELEASE, Node3D::DOUBLE_TAP, Node3D::POINTER_OUT}) {
        // Only the ground listens, so whatever is heard from the marker has bubbled up; the target
        // tells which mesh was hit.
        ground->addEventListener(type, [&](Event& event) {
            heard.push_back(std::string(event.getType()) + (marker == &event.getTarget() ? " marker" : " ground"));
        });
    }
    tap({0, 10, 0});
    tap({0, 10, 0});
    // Leaves the marker first, then releases on the ground. It is no double tap, although it
    // follows the others at once.
    tap({150, 0, 0});
    const auto stage = make<Stage>(1024, 768);
    // The quad fills the stage and takes the last tap, so the scene hears nothing but the pointer
    // leaving the ground.
    stage->addChild(make<Quad>(1024, 768));
    tap({0, 10, 0});
    EXPECT_THAT(heard, testing::ElementsAre("release3d marker", "release3d marker", "doubleTap3d marker",
                                            "out3d marker", "release3d ground", "out3d ground"));
}

TEST_F(Scene3DTest, PressAndHoverGoToTheNearestMeshAndBubbleUnlessTheStageIsInTheWay) {
    const auto ground = addPlane(view->getScene(), 400, {0, 0, 0});
    const auto marker = addPlane(ground, 50, {0, 10, 0});
    addPlane(ground, 100, {0, 20, 0})->setPickable(false);

    std::vector<std::string> heard;
    for (const auto type : {Node3D::PRESS, Node3D::POINTER_OVER, Node3D::POINTER_OUT}) {
        ground->addEventListener(type, [&](Event& event) {
            heard.push_back(std::string(event.getType()) + (marker == &event.getTarget() ? " marker" : " ground"));
        });
    }
    // The step is part of the move, since hovering is brought up to date with the frame.
    const auto moveTo = [&](Point point) {
        runtime->movePointer(point);
        runtime->step();
    };
    const Point onMarker = *view->project({0, 10, 0});
    const Point onGround = *view->project({150, 0, 0});
    const Point onNothing{0, 0};

    // No move came before this press, yet the marker hears that the pointer is over it before it
    // hears the press.
    runtime->pressPointer(onMarker);
    runtime->releasePointer(onMarker);
    // The pointer is over the marker already, so this move must not report it a second time.
    moveTo(onMarker);
    moveTo(onGround);
    // A press beside all meshes still takes the pointer off the ground.
    runtime->pressPointer(onNothing);
    runtime->releasePointer(onNothing);
    moveTo(onMarker);
    // Leaving the window reports the marker's pointer out without waiting for a step.
    runtime->leavePointer();
    EXPECT_THAT(heard, testing::ElementsAre("over3d marker", "press3d marker", "out3d marker", "over3d ground",
                                            "out3d ground", "over3d marker", "out3d marker"));

    heard.clear();
    moveTo(onGround);
    const auto stage = make<Stage>(1024, 768);
    stage->addChild(make<Quad>(1024, 768));
    // Under the quad the marker gets neither the hover nor the press after it; only the ground is
    // told that the pointer has left.
    moveTo(onMarker);
    runtime->pressPointer(onMarker);
    EXPECT_THAT(heard, testing::ElementsAre("over3d ground", "out3d ground"));
}

TEST_F(Scene3DTest, LocalMovesFollowTheNodesOwnAxesAndScale) {
    const auto star = Mesh::plane(1, 1);
    star->setScale(5);
    star->turn(Axis::X, -90);
    const auto clone = star->clone();
    // The clone has taken over the scale and the turn: x is 2 * 5 = 10, and the 5 along its own y
    // axis, turned by -90 degrees about x, becomes z = -5. The original stays where it was.
    clone->move({2, 1, 0});
    EXPECT_NEAR(glm::distance(clone->getPosition(), Vector3(10, 0, -5)), 0, 1e-9);
    EXPECT_EQ(star->getPosition(), Vector3(0));
}

TEST_F(Scene3DTest, ClonesShareGeometryAndMaterialUntilGivenTheirOwn) {
    const auto star = Mesh::plane(1, 1, Material{.color = 0xFFFF00});
    const auto follower = star->clone();
    const auto loner = star->clone();
    // A material of its own separates this clone from the changes made below.
    loner->setMaterial(Material{.color = 0x15161A});

    // One change goes through the original and the other through a clone; both must be seen on
    // either side, because the two hold the same material.
    star->getMaterial()->alpha = 0.5;
    follower->getMaterial()->color = 0xFF0000;
    EXPECT_EQ(follower->getGeometry(), star->getGeometry());
    EXPECT_EQ(follower->getMaterial()->alpha, 0.5);
    EXPECT_EQ(star->getMaterial()->color, 0xFF0000U);
    EXPECT_EQ(loner->getMaterial()->color, 0x15161AU);
    EXPECT_EQ(loner->getMaterial()->alpha, 1);

    follower->dispose();
    // Cloned after the shared material was changed and before the original gets a new one, so it
    // must keep the changed red.
    const auto late = star->clone();
    star->setMaterial(Material{.color = 0x00FF00});
    EXPECT_EQ(late->getMaterial()->color, 0xFF0000U) << "a disposed clone or a new reference material changes it";
    star->setMaterial(std::nullopt);
    EXPECT_TRUE(late->getMaterial());
}

TEST_F(Scene3DTest, AGroupCompletesOnceWithoutItsDamagedFiles) {
    // Three vertices, which OBJ files number from 1. The face "1 2 3" is therefore whole, while "1
    // 2 9" names a vertex that does not exist.
    const std::string corners = "o level\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    writeFile(folder / "good.obj", corners + "f 1 2 3\n");
    writeFile(folder / "cut.obj", corners + "f 1 2 9\n");
    // The point has a name and an x but nothing more, and reading it must throw instead of filling
    // in the rest.
    writeFile(folder / "layout.xml", R"(<layout><point name="level_01" x="3"/></layout>)");
    EXPECT_THROW(MapLayout::read(folder / "layout.xml"), Error);

    std::vector<std::string> loaded;
    GroupLoader<Model> loader;
    // The second load follows before any frame has passed and takes this one's place, so this
    // callback must never run.
    loader.load({{"replaced", folder / "good.obj"}}, [&] { loaded.emplace_back("replaced"); });
    loader.load({{"good", folder / "good.obj"}, {"cut", folder / "cut.obj"}, {"absent", folder / "absent.obj"}},
                [&](const GroupLoader<Model>::Contents& models) {
                    // Joins the key of the group to the name of the mesh: "good" and "level" give
                    // "goodlevel". The cut and the absent file simply do not appear among the
                    // contents.
                    for (const auto& [name, model] : models) loaded.push_back(name + model.getMesh("level")->getName());
                });
    EXPECT_TRUE(loaded.empty());
    // In real time the files are read on a thread of their own, and the first frame that finds them read completes.
    constexpr int MOST_FRAMES = 1000;
    // The sleep gives the reading thread real time, and the limit ends the test with a failure
    // instead of a hang if nothing arrives.
    for (int frame = 0; frame < MOST_FRAMES && loaded.empty(); ++frame) {
        runtime->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more frame, in which a second completion would add another entry.
    runtime->step();
    EXPECT_THAT(loaded, testing::ElementsAre("goodlevel"));
}

}  // namespace
}  // namespace brackmoor
