// The canvas keepers: the first canvas tagged "Canvas" lives for the rest of
// the run; a later copy goes before it is drawn or takes a click, and of two
// copies in one scene the first stays.

#include <memory>

#include "frontend/canvas_keeper.h"
#include "frontend_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using platform::GameObject;
using platform::ObjectRef;
using testing_frontend::FrontendWorld;

// A button of 400 × 400 reference pixels centred at `at` (fractions of the canvas).
void addButton(platform::World& w, GameObject& canvas, platform::Vec2 at, int& clicks) {
    GameObject& o = w.createObject("Button", &canvas);
    o.addComponent<platform::RectTransform>().place(at, {0.0f, 0.0f}, {400.0f, 400.0f});
    o.addComponent<platform::Button>([&clicks] { ++clicks; });
}

template <class Keeper>
GameObject& keptCanvas(platform::World& w, const char* name) {
    GameObject& o = w.createObject(name);
    o.setTag("Canvas");
    o.addComponent<platform::Canvas>();
    o.addComponent<Keeper>();
    return o;
}

class Keepers : public FrontendWorld {
  public:
    void SetUp() override {
        FrontendWorld::SetUp();
        world.scenes().add("First", [](platform::World& w) {
            keptCanvas<frontend::DontDestroyTHIS>(w, "FirstCanvas");
        });
        world.scenes().add("Later", [this](platform::World& w) {
            GameObject& copy = keptCanvas<frontend::DontDestroyTHIS>(w, "LaterCanvas");
            addButton(w, copy, {0.5f, 0.5f}, copyClicks);
            GameObject& own = w.createObject("SceneCanvas");
            own.addComponent<platform::Canvas>();
            addButton(w, own, {0.5f, 0.15f}, ownClicks);
        });
        world.scenes().add("Twice", [](platform::World& w) {
            keptCanvas<frontend::DontDestroyTHIS>(w, "One");
            keptCanvas<frontend::Jexs::DontDestroyTHIS>(w, "Two");
        });
    }
    // A click at a point given in fractions of the screen.
    void clickAt(platform::Vec2 at) {
        const platform::Vec2 p{at.x * world.screen().width, at.y * world.screen().height};
        input->injectPointer(p, true);
        frames(1);
        input->injectPointer(p, false);
        frames(1);
    }
    int copyClicks = 0;
    int ownClicks = 0;
};

TEST_F(Keepers, LaterSceneCopyGoesAtOnceAndTheFirstStays) {
    addRenderer();
    ASSERT_TRUE(world.loadSceneNow("First"));
    ObjectRef first(world.findActiveByName("FirstCanvas"));
    frames(1);
    world.loadScene("Later");
    frames(1);  // "Later" is built at the end of this frame
    EXPECT_EQ(world.findActiveByName("LaterCanvas"), nullptr);
    EXPECT_TRUE(first);
    EXPECT_EQ(world.findActiveWithTag("Canvas").size(), 1u);

    clickAt({0.5f, 0.5f});  // where the copy's button would have been
    clickAt({0.5f, 0.15f});
    EXPECT_EQ(copyClicks, 0);
    EXPECT_EQ(ownClicks, 1);

    world.loadScene("First");  // back to the scene that made it: still one
    frames(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(world.findActiveWithTag("Canvas").size(), 1u);
}

TEST_F(Keepers, TwoCopiesInTheFirstSceneKeepTheFirstOnly) {
    ASSERT_TRUE(world.loadSceneNow("Twice"));
    frames(1);
    const auto canvases = world.findActiveWithTag("Canvas");
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0]->name(), "One");
    EXPECT_TRUE(canvases[0]->keptAcrossSceneLoads());
    world.loadScene("Later");
    frames(2);
    EXPECT_NE(world.findActiveByName("One"), nullptr);
}

}  // namespace
