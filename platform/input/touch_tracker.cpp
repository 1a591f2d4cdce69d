/*
 * Keeps one record per finger and turns down, move and end calls into a phase for each frame.
 * beginFrame must run before a frame's events, since it drops finished touches and resets the
 * rest. Changes are made in tracked_ and then copied by publish into touches_.
 */
#include "platform/input/detail/touch_tracker.h"

#include <algorithm>

namespace platform::detail {

namespace {
bool finished(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}
}  // namespace

void TouchTracker::beginFrame() {
    // Erasing comes before the pending ends are applied; the other way round, a touch would vanish
    // before its Ended was listed.
    std::erase_if(tracked_, [](const Tracked& t) { return finished(t.touch.phase); });
    for (Tracked& t : tracked_) {
        if (t.endPending) {
            t.endPending = false;
            t.touch.phase = t.endPhase;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    publish();
}

TouchTracker::Tracked* TouchTracker::findLive(int id) {
    for (Tracked& t : tracked_)
        if (t.touch.id == id && !t.endPending && !finished(t.touch.phase)) return &t;
    return nullptr;
}

bool TouchTracker::isDown(int id) const {
    return std::any_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) {
        return t.touch.id == id && !t.endPending && !finished(t.touch.phase);
    });
}

void TouchTracker::down(int id, Vec2 position) {
    if (findLive(id)) {
        move(id, position);
        return;
    }
    tracked_.push_back({Touch{id, TouchPhase::Began, position}});
    publish();
}

void TouchTracker::move(int id, Vec2 position) {
    Tracked* t = findLive(id);
    if (!t || t->touch.position == position) return;
    t->touch.position = position;
    // A touch that began in this frame stays Began even when it moves.
    if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
    publish();
}

void TouchTracker::end(int id, Vec2 position, bool cancelled) {
    Tracked* t = findLive(id);
    if (!t) return;
    t->touch.position = position;
    const TouchPhase phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    // A tap within one frame shows Began now, Ended in the next frame, and is gone in the one
    // after.
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        t->endPhase = phase;
    } else {
        t->touch.phase = phase;
    }
    publish();
}

void TouchTracker::publish() {
    touches_.clear();
    for (const Tracked& t : tracked_) touches_.push_back(t.touch);
}

}  // namespace platform::detail
