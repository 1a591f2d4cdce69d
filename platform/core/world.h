#pragma once
// The world: scene objects, their components, the frame loop, scenes, clocks
// and the engine modules.
//
// One frame (World::runFrame), in this order:
// (modules take each call in the order they were added: Input, physics,
// Renderer, Ui, Audio in the game)
//   1. modules' beginFrame: input is read; the renderer measures the window
//      and places the user interface's canvases in it;
//   2. clocks advance; fixed steps due by the step accumulator run, each one
//      being a modules' fixedStep (physics steps and delivers the contact and
//      trigger calls of that step), then modules' afterFixedSteps (physics
//      interpolates drawn positions; the Ui module routes the pointer, focus
//      and typed text to the canvases' elements, so their callbacks run
//      before the updates);
//   3. first-frame calls (onStart) of components that are active and enabled
//      and have not started, in the order they were created;
//   4. updates (onUpdate), in creation order; components created during
//      updates get their first frame and update in the next frame;
//   5. sequences waiting for seconds or for the next frame resume;
//   6. late updates (onLateUpdate);
//   7. modules' draw: the renderer draws the cameras, then the canvases;
//   8. sequences waiting for the end of the frame resume;
//   9. pending removals (delayed ones whose time has come, and those asked
//      for during the frame) take effect: onDisable, then onDestroy, children
//      with their parent;
//  10. a pending scene load takes effect: modules' beforeSceneLoad, then
//      every object not kept across loads is removed, then the new scene is
//      built; the next frame, whose real time is what the load took, counts
//      no longer than this one (Clock);
//  11. modules' endFrame.
// An object whose removal (without delay) is asked for before it has been
// through a frame never gets a first-frame call, an update or a draw: such
// removals take effect before first-frame calls, before the draw, and right
// after a scene is built. So a duplicate that removes itself at creation
// (a second singleton, a second kept canvas) never acts or shows.
// A component whose call throws is reported in the log; the frame goes on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/detail/component_index.h"
#include "platform/core/files.h"
#include "platform/core/game_object.h"
#include "platform/core/module.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/sequence.h"
#include "platform/core/settings_store.h"
#include "platform/core/template.h"

namespace platform {

// Size of the screen (or offscreen target) in pixels, kept by the window.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
};

class World {
  public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects -----------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template at a world position and rotation, optionally under a
    // parent (keeping that world position).
    GameObject& instantiate(const Template& t, Vec3 position, Quat rotation = identityRotation(),
                            GameObject* parent = nullptr);
    // Removal at the end of this frame (delay 0) or after `delaySeconds` of game time.
    void remove(GameObject& object, float delaySeconds = 0.0f);
    // Removal at once: disable and destroy calls run now; memory is freed at
    // the end of the frame, so code still running on the object is safe.
    void removeNow(GameObject& object);

    [[nodiscard]] std::vector<GameObject*> findActiveWithTag(std::string_view tag) const;
    [[nodiscard]] GameObject* findActiveByName(std::string_view name) const;
    // Components of type T (or derived from it) on active objects, enabled or
    // not, objects in creation order. Costs what it returns: the world keeps a
    // list per type asked for.
    template <class T>
    [[nodiscard]] std::vector<T*> findActiveComponents() const {
        const std::vector<void*>& found = componentIndex_.active(
            std::type_index(typeid(T)), [](Component& c) -> void* { return dynamic_cast<T*>(&c); },
            objects_);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* t : found) out.push_back(static_cast<T*>(t));
        return out;
    }
    [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

    // While a scope lives, creation calls of new components wait until the
    // outermost scope ends, so a whole scene or copy is wired first.
    class BuildScope {
      public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        World& world_;
    };

    // --- Scenes --------------------------------------------------------------
    SceneRegistry& scenes() { return scenes_; }
    // Takes effect at the end of the frame. An unknown name is logged and ignored.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Builds a scene now (start of a run, tests).
    [[nodiscard]] bool loadSceneNow(std::string_view name);
    [[nodiscard]] const SceneInfo& activeScene() const { return activeScene_; }
    // Scene loads that have taken effect since the world began.
    [[nodiscard]] std::int64_t sceneLoadCount() const { return sceneLoads_; }

    // --- Frame ---------------------------------------------------------------
    // Runs one whole frame of `realSeconds` of real time.
    void runFrame(double realSeconds);
    void requestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // --- Services ------------------------------------------------------------
    Clock& clock() { return clock_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    SettingsStore& settings() { return *settings_; }
    void useSettings(std::unique_ptr<SettingsStore> store) { settings_ = std::move(store); }
    // The application's data folder (settings, log); unset: defaultDataFolder().
    [[nodiscard]] std::filesystem::path dataFolder() const {
        return dataFolder_.empty() ? defaultDataFolder() : dataFolder_;
    }
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    ScreenInfo& screen() { return screen_; }
    [[nodiscard]] const ScreenInfo& screen() const { return screen_; }

    template <class M, class... A>
    M& addModule(A&&... args) {
        auto m = std::make_unique<M>(std::forward<A>(args)...);
        M& ref = *m;
        moduleIndex_[std::type_index(typeid(M))] = m.get();
        modules_.push_back(std::move(m));
        return ref;
    }
    // Takes a module made elsewhere (one whose factory can fail).
    template <class M>
    M& adoptModule(std::unique_ptr<M> m) {
        M& ref = *m;
        moduleIndex_[std::type_index(typeid(M))] = m.get();
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class M>
    [[nodiscard]] M* module() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // Whether a module reads the window system's events (Module::readsWindowEvents).
    [[nodiscard]] bool windowEventsRead() const;

    // --- Used by components and modules ------------------------------------
    SequenceId startSequence(Component& owner, Sequence sequence, std::string_view name);
    void stopSequences(Component& owner, std::string_view name);
    void stopAllSequences(Component& owner);
    [[nodiscard]] std::size_t sequenceCount() const { return sequences_.size(); }
    // Runs a component call, reporting (not propagating) what it throws.
    template <class F>
    void guarded(Component& c, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            reportFault(c, what, e.what());
        } catch (...) {
            reportFault(c, what, "unknown exception");
        }
    }

  private:
    friend class GameObject;
    friend class Component;

    struct SequenceEntry {
        SequenceId id;
        Component* owner;
        std::string name;
        Sequence sequence;
        WaitKind kind = WaitKind::None;
        double wakeTime = 0.0;
        std::int64_t suspendFrame = 0;
        bool dead = false;
        bool running = false;
        bool suspendedAtEnd = false;
    };
    struct DelayedRemoval {
        std::weak_ptr<GameObject> object;
        double dueTime;
    };

    void componentAttached(Component& c);
    void runCreation(Component& c);
    void syncEnabledState(Component& c);
    void destroyObject(GameObject& o);
    void resumeSequence(SequenceEntry& e);
    void resumeDue(bool endOfFramePhase);
    void killSequencesOf(Component& c);
    void markDead(SequenceEntry& e);
    void processRemovals();
    void removeUnbornPending();
    [[nodiscard]] bool unborn(const GameObject& o) const {
        return o.passesAtCreation_ == firstFramePasses_ && !o.firstFrameCalled_;
    }
    void collectGarbage();
    void applySceneLoad();
    void reportFault(Component& c, const char* what, const char* message);

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::uint64_t objectSerial_ = 0;
    std::uint64_t componentSerial_ = 0;
    mutable detail::ComponentIndex componentIndex_;
    // Components in creation order that have not had their first frame, and
    // those that take frame calls; removed ones are swept at the end of a
    // frame. Components that need neither (sprites, colliders, standing
    // bricks) cost the frame loop nothing.
    std::vector<Component*> unstarted_;
    std::vector<Component*> frameCallers_;
    std::vector<std::shared_ptr<Component>> pendingCreation_;
    int buildDepth_ = 0;
    std::vector<std::weak_ptr<GameObject>> pendingRemovals_;
    std::vector<DelayedRemoval> delayedRemovals_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    SequenceId nextSequenceId_ = 0;
    bool sweepNeeded_ = false;
    bool inEndOfFramePhase_ = false;
    std::int64_t firstFramePasses_ = 0;

    SceneRegistry scenes_;
    SceneInfo activeScene_;
    int pendingScene_ = -1;
    std::int64_t sceneLoads_ = 0;

    Clock clock_;
    Random random_;
    Resources resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::filesystem::path dataFolder_;
    ScreenInfo screen_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::unordered_map<std::type_index, Module*> moduleIndex_;
    bool quitRequested_ = false;
};

}  // namespace platform
