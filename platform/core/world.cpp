/*
 * Drives the frame and the life of objects, components and sequences. A component goes through
 * creation, enabling, its first frame, updates, disabling and destruction, with flags on it
 * recording which calls it has had so that none is repeated or left unpaired. Removal happens in
 * two stages: destroyObject() makes the calls and marks things removed, while collectGarbage()
 * frees the memory at the end of the frame, because the work lists hold plain pointers. Component
 * code may create, remove or start things at nearly any point, so lists are walked by index,
 * copied or moved out first.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

World::World(std::uint64_t seed) : random_(seed), settings_(std::make_unique<SettingsStore>()) {}

// The walk uses a copy because destroy calls may create objects and so grow objects_. Starting
// from the roots takes every child along with its parent.
World::~World() {
    // Components may still talk to modules while they go, so objects go first.
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_))
        if (!o->transform().parent()) destroyObject(*o);
    // Sequence entries point to their owners with plain pointers, so they are released while the
    // objects still exist.
    for (auto& e : sequences_) e->sequence = Sequence();
    sequences_.clear();
    objects_.clear();
    graveyard_.clear();
    pendingCreation_.clear();
    // The index holds plain pointers to the modules, so it is emptied first. Modules then go one
    // by one, last added first, an order that clear() would not promise.
    moduleIndex_.clear();
    while (!modules_.empty()) modules_.pop_back();
}

// --- Objects -------------------------------------------------------------------

World::BuildScope::BuildScope(World& w) : world_(w) {
    ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
    // Nested scopes only lower the depth; the outermost one, which brings it to 0, runs the
    // waiting calls.
    if (--world_.buildDepth_ > 0) return;
    // Creation calls may create further objects; those are created at once.
    auto pending = std::move(world_.pendingCreation_);
    // The list must be empty before the calls run: one of them may open a scope of its own, which
    // fills and drains this same member.
    world_.pendingCreation_.clear();
    for (auto& c : pending) world_.runCreation(*c);
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    ref.serial_ = ++objectSerial_;
    // unborn() compares this stamp with the current pass count: while they are equal, no
    // first-frame pass has ended since the object was made.
    ref.passesAtCreation_ = firstFramePasses_;
    objects_.push_back(std::move(o));
    if (parent) {
        // Without keepWorld the new object's local values stay at their defaults, so it sits at
        // the parent's origin. setParent() turns a removed parent into none, which is why the next
        // test asks the parent passed in.
        ref.transform().setParent(parent, false);
        // A child of an object that is already gone goes with it.
        if (parent->isRemoved()) destroyObject(ref);
    }
    return ref;
}

GameObject& World::instantiate(const Template& t, Vec3 position, Quat rotation,
                               GameObject* parent) {
    // Holds back onCreate until the object is built, placed and parented. Inside an outer scope,
    // such as a scene build, the calls wait for that one to end.
    BuildScope scope(*this);
    GameObject& o = createObject(t.name);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    if (t.build) t.build(o);
    if (parent) o.transform().setParent(parent, true);
    return o;
}

// Requests hold weak references, so an object that goes earlier by another way just drops out. The
// pending flag keeps an object from being queued twice for the end of the frame; delayed requests
// may repeat, and the earliest due one takes effect.
void World::remove(GameObject& object, float delaySeconds) {
    if (object.isRemoved()) return;
    if (delaySeconds > 0.0f) {
        delayedRemovals_.push_back({object.weak_from_this(), clock_.preciseTime() + delaySeconds});
    } else if (!object.removalPending_) {
        object.removalPending_ = true;
        pendingRemovals_.push_back(object.weak_from_this());
    }
}

void World::removeNow(GameObject& object) {
    destroyObject(object);
}

std::vector<GameObject*> World::findActiveWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // Removed objects stay in objects_ until the end of the frame, so they have to be skipped
    // here.
    for (auto& o : objects_)
        if (!o->isRemoved() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

GameObject* World::findActiveByName(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->isRemoved() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void World::componentAttached(Component& c) {
    c.serial_ = ++componentSerial_;
    unstarted_.push_back(&c);
    if (c.wantsFrameCalls_) frameCallers_.push_back(&c);
    componentIndex_.added(c);
    // The waiting list owns a share of the component, so it is still there when the scope ends,
    // even if removed meanwhile; runCreation() then skips it.
    if (buildDepth_ > 0) {
        pendingCreation_.push_back(c.shared_from_this());
    } else {
        runCreation(c);
    }
}

void World::runCreation(Component& c) {
    if (c.isRemoved() || c.created_) return;
    // A component added to an object that is already gone (from its own
    // onDisable or onDestroy, say) goes with it, unborn.
    if (c.gameObject().isRemoved()) {
        c.markRemoved();
        componentIndex_.changed();
        sweepNeeded_ = true;
        return;
    }
    // Set before the call, so a component whose onCreate throws still counts as created: it is not
    // created again, and it gets onDestroy later.
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
    syncEnabledState(c);
}

// Compares the wanted state with the last one delivered, so onEnable and onDisable alternate and
// calling this without a change does nothing. The flag flips before the call, so a nested call
// from inside it sees the new state.
void World::syncEnabledState(Component& c) {
    if (!c.created_) return;
    const bool should = c.isActiveAndEnabled();
    if (should && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        guarded(c, "onEnable", [&] { c.onEnable(); });
    } else if (!should && c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void World::destroyObject(GameObject& root) {
    if (root.isRemoved()) return;
    // The whole subtree, parent first; all of it counts as gone from here on.
    std::vector<GameObject*> subtree{&root};
    // The list grows while it is walked, level by level, so it is read by index; this is what puts
    // each parent before its children.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->transform().children()) subtree.push_back(child);
    // All objects are held and marked before any component call runs. The calls then see the whole
    // subtree as gone, and a further removal of any part of it returns at once.
    std::vector<std::shared_ptr<GameObject>> keepAlive;
    for (GameObject* o : subtree) {
        keepAlive.push_back(o->shared_from_this());
        o->removed_ = true;
    }
    componentIndex_.changed();
    for (GameObject* o : subtree) {
        // By index, with the size read each time, because onDisable may add a component to the
        // object. Such a component is never created, so it gets no onDestroy below.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                guarded(c, "onDisable", [&] { c.onDisable(); });
            }
        }
    }
    // A second pass, so every onDisable in the subtree comes before the first onDestroy, and a
    // component can still reach its disabled neighbours.
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
            c.markRemoved();
            killSequencesOf(c);
        }
    }
    // Only the root leaves its parent; links inside the subtree stay as they were until the memory
    // goes.
    root.transform().detachFromParent();
    sweepNeeded_ = true;
}

// --- Scenes --------------------------------------------------------------------

void World::loadScene(std::string_view name) {
    if (auto index = scenes_.indexOf(name)) {
        // Only noted here; a later request in the same frame replaces it.
        pendingScene_ = *index;
    } else {
        log::warning("Scene \"" + std::string(name) + "\" is not in the build; load ignored");
    }
}

void World::loadScene(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < scenes_.count()) {
        pendingScene_ = buildIndex;
    } else {
        log::warning("No scene with build index " + std::to_string(buildIndex) + "; load ignored");
    }
}

bool World::loadSceneNow(std::string_view name) {
    auto index = scenes_.indexOf(name);
    if (!index) {
        log::error("Scene \"" + std::string(name) + "\" is not in the build");
        return false;
    }
    // Replaces any load still waiting. Since the load runs inside this call, old objects get their
    // destroy calls before it returns.
    pendingScene_ = *index;
    applySceneLoad();
    return true;
}

void World::applySceneLoad() {
    if (pendingScene_ < 0) return;
    // Cleared before the work starts, so a load asked for while the scene is being built is kept
    // for the end of the next frame.
    const int index = std::exchange(pendingScene_, -1);
    for (auto& m : modules_) m->beforeSceneLoad(*this);
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_))
        if (!o->isRemoved() && !o->transform().parent() && !o->keptAcrossSceneLoads())
            destroyObject(*o);
    activeScene_ = {scenes_.name(index), index};
    ++sceneLoads_;
    clock_.holdNextFrame();
    {
        // The block ends the scope before the removals below, so creation calls have run by then
        // and what they asked for is included.
        BuildScope scope(*this);
        scenes_.builder(index)(*this);
    }
    // What removed itself while the scene was built goes before the next frame.
    removeUnbornPending();
}

// --- Sequences -------------------------------------------------------------------

SequenceId World::startSequence(Component& owner, Sequence sequence, std::string_view name) {
    // 0 stands for no sequence; real ids start at 1 because the counter is raised before use.
    if (owner.isRemoved() || !sequence.valid()) return 0;
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = ++nextSequenceId_;
    entry->owner = &owner;
    entry->name = std::string(name);
    entry->sequence = std::move(sequence);
    // The entry lives on the heap, so this reference holds even if the sequence starts others and
    // sequences_ grows.
    SequenceEntry& e = *entry;
    sequences_.push_back(std::move(entry));
    ++owner.sequenceCount_;
    // Runs at once up to the first wait, so the caller sees the effects of that part on return.
    resumeSequence(e);
    return e.id;
}

void World::resumeSequence(SequenceEntry& e) {
    // Keeps the owner's memory while its code runs, even if it removes itself.
    auto keepOwner = e.owner->shared_from_this();
    // While this is set, markDead() leaves the sequence in place, as its own code is still on the
    // stack.
    e.running = true;
    WaitRequest wait;
    try {
        wait = e.sequence.resume();
    } catch (const std::exception& ex) {
        reportFault(*e.owner, "sequence", ex.what());
    } catch (...) {
        reportFault(*e.owner, "sequence", "unknown exception");
    }
    e.running = false;
    // Stopped by its own code during the call: markDead() has already lowered the owner's count,
    // so only the release is left to do.
    if (e.dead) {
        e.sequence = Sequence();
        return;
    }
    // No further wait means the sequence has ended. The entry itself stays in the list until
    // collectGarbage().
    if (wait.kind == WaitKind::None) {
        e.dead = true;
        --e.owner->sequenceCount_;
        e.sequence = Sequence();
        return;
    }
    e.kind = wait.kind;
    // At time 3.0 a wait of 0.5 seconds gives 3.5. The frame number and phase noted next keep a
    // sequence from resuming twice in the same phase of one frame.
    e.wakeTime = clock_.preciseTime() + wait.seconds;
    e.suspendFrame = clock_.frameCount();
    e.suspendedAtEnd = inEndOfFramePhase_;
}

void World::resumeDue(bool endOfFramePhase) {
    inEndOfFramePhase_ = endOfFramePhase;
    const std::int64_t frame = clock_.frameCount();
    const double now = clock_.preciseTime();
    // The count is fixed up front, so sequences started by those resumed here are not visited in
    // this pass.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceEntry& e = *sequences_[i];
        if (e.dead || e.running) continue;
        bool due = false;
        if (endOfFramePhase) {
            // A sequence that asks during the updates of frame 7 resumes at the end of frame 7. If
            // it then asks again, it was suspended in the end phase of frame 7 and waits for the
            // end of frame 8.
            due = e.kind == WaitKind::EndOfFrame && (e.suspendFrame < frame || !e.suspendedAtEnd);
        } else if (e.suspendFrame < frame) {
            due =
                e.kind == WaitKind::NextFrame || (e.kind == WaitKind::Seconds && now >= e.wakeTime);
        }
        if (due) resumeSequence(e);
    }
    inEndOfFramePhase_ = false;
}

// The early return keeps the owner's count from being lowered twice for one sequence.
void World::markDead(SequenceEntry& e) {
    if (e.dead) return;
    e.dead = true;
    --e.owner->sequenceCount_;
    if (!e.running) e.sequence = Sequence();
}

// Names need not be unique: every sequence of this owner with the name is stopped.
void World::stopSequences(Component& owner, std::string_view name) {
    if (owner.sequenceCount_ == 0) return;
    for (auto& e : sequences_)
        if (e->owner == &owner && e->name == name) markDead(*e);
}

void World::stopAllSequences(Component& owner) {
    killSequencesOf(owner);
}

void World::killSequencesOf(Component& c) {
    if (c.sequenceCount_ == 0) return;
    for (auto& e : sequences_)
        if (e->owner == &c) markDead(*e);
}

// --- Frame ---------------------------------------------------------------------------

void World::runFrame(double realSeconds) {
    for (auto& m : modules_) m->beginFrame(*this);

    // The clock may ask for no step or several; afterFixedSteps runs once either way.
    const int steps = clock_.advance(realSeconds);
    for (int s = 0; s < steps; ++s)
        for (auto& m : modules_) m->fixedStep(*this, clock_.fixedStep());
    for (auto& m : modules_) m->afterFixedSteps(*this);

    // First frames: components created by a first-frame call start in this
    // pass too (they join the end of the list while it is walked). Those that
    // cannot start yet keep their place.
    removeUnbornPending();
    // Components that must wait are packed to the front of the same list. With A, B and C, where B
    // is inactive, A and C start, B moves to slot 0 and the list is cut to 1. The write slot never
    // passes the read slot, so nothing unread is lost.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component& c = *unstarted_[i];
        if (c.isRemoved()) continue;
        if (!c.created_ || !c.isActiveAndEnabled()) {
            unstarted_[waiting++] = &c;
            continue;
        }
        // Set before the call, so a component whose onStart throws is not started again and still
        // gets updates.
        c.started_ = true;
        c.gameObject().firstFrameCalled_ = true;
        guarded(c, "onStart", [&] { c.onStart(); });
        // An onStart may have removed an object whose own turn is still to come; taking it out now
        // keeps it from starting.
        if (!pendingRemovals_.empty()) removeUnbornPending();
    }
    unstarted_.resize(waiting);
    // Raised after the pass, so an object made during the updates that follow carries the new
    // number and counts as unborn until the next pass.
    ++firstFramePasses_;

    // Read by index up to a fixed count: updates may add callers, which can move the vector's
    // storage, and the new ones have not started yet.
    std::size_t count = frameCallers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *frameCallers_[i];
        if (c.wantsFrameCalls_ && c.started_ && c.isActiveAndEnabled())
            guarded(c, "onUpdate", [&] { c.onUpdate(); });
    }

    resumeDue(false);

    count = frameCallers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *frameCallers_[i];
        if (c.wantsFrameCalls_ && c.started_ && c.isActiveAndEnabled())
            guarded(c, "onLateUpdate", [&] { c.onLateUpdate(); });
    }

    removeUnbornPending();
    for (auto& m : modules_) m->draw(*this);

    resumeDue(true);
    processRemovals();
    applySceneLoad();
    for (auto& m : modules_) m->endFrame(*this);
    // Comes last because lists and running code may hold plain pointers to removed components
    // throughout the frame.
    collectGarbage();
}

void World::processRemovals() {
    // Removals can ask for more removals; run until none is due.
    for (int guard = 0; guard < 64; ++guard) {
        bool any = false;
        // Moved out so that requests made by the destroy calls land in a fresh list for the next
        // round.
        auto pending = std::move(pendingRemovals_);
        pendingRemovals_.clear();
        for (auto& w : pending) {
            if (auto o = w.lock()) {
                o->removalPending_ = false;
                destroyObject(*o);
                any = true;
            }
        }
        const double now = clock_.preciseTime();
        // Due objects are collected first and destroyed after, because a destroy call may add to
        // delayedRemovals_ while erase_if is still walking it.
        std::vector<std::shared_ptr<GameObject>> due;
        std::erase_if(delayedRemovals_, [&](const DelayedRemoval& d) {
            auto o = d.object.lock();
            if (!o || o->isRemoved()) return true;
            if (d.dueTime > now) return false;
            due.push_back(std::move(o));
            return true;
        });
        for (auto& o : due) {
            destroyObject(*o);
            any = true;
        }
        if (!any) break;
    }
}

void World::removeUnbornPending() {
    // By index: removal calls may ask for further removals.
    bool any = false;
    for (std::size_t i = 0; i < pendingRemovals_.size(); ++i) {
        auto o = pendingRemovals_[i].lock();
        // Objects that have already been through a first-frame pass are left in the list for
        // processRemovals() at the end of the frame.
        if (!o || o->isRemoved() || !unborn(*o)) continue;
        o->removalPending_ = false;
        destroyObject(*o);
        any = true;
    }
    // Erasing waits until the loop is over, so the indexes above stay valid.
    if (any)
        std::erase_if(pendingRemovals_, [](const std::weak_ptr<GameObject>& w) {
            auto o = w.lock();
            return !o || o->isRemoved();
        });
}

void World::collectGarbage() {
    // Before the early return, since sequences end without setting sweepNeeded_.
    std::erase_if(sequences_,
                  [](const std::unique_ptr<SequenceEntry>& e) { return e->dead && !e->running; });
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    const auto removed = [](Component* c) { return c->isRemoved(); };
    // Plain pointers leave every list before the objects that own the components are freed below.
    std::erase_if(unstarted_, removed);
    std::erase_if(frameCallers_, removed);
    componentIndex_.sweep();
    // Moving an object out leaves a null slot, which is erased next. The graveyard is emptied only
    // after that, so destructors run when objects_ is whole again.
    for (auto& o : objects_)
        if (o->isRemoved()) graveyard_.push_back(std::move(o));
    std::erase(objects_, nullptr);
    graveyard_.clear();
}

// For an object named Brick the log line begins "Brick: onStart failed: ", followed by the
// exception's text.
void World::reportFault(Component& c, const char* what, const char* message) {
    log::error(c.gameObject().name() + ": " + what + " failed: " + message);
}

bool World::windowEventsRead() const {
    return std::any_of(modules_.begin(), modules_.end(),
                       [](const auto& m) { return m->readsWindowEvents(); });
}

}  // namespace platform
