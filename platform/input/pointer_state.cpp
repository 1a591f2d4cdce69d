/*
 * Gathers the pointer, touches, other mouse buttons and wheel of a frame from its input events.
 * The mouse is also entered as a touch under its own id, so code that reads touches serves both.
 * After beginFrame and the apply calls, endEvents publishes the touches; a later claimPress takes
 * the one behind the press out of the visible list.
 */
#include "platform/input/detail/pointer_state.h"

#include <algorithm>

#include "platform/input/input.h"

namespace platform::detail {

void PointerState::beginFrame() {
    touches_.beginFrame();
    pointer_.beginFrame();
    otherButtonPressed_ = false;
    wheelSteps_ = 0.0f;
}

// True is returned for the start of a press, by touch or by pointer, and false for all else, even
// when the event changed something.
bool PointerState::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            touches_.down(e.id, e.position);
            return true;
        case K::TouchMove:
            touches_.move(e.id, e.position);
            return false;
        case K::TouchUp:
        case K::TouchCancel:
            touches_.end(e.id, e.position, e.kind == K::TouchCancel);
            return false;
        case K::PointerMove:
            position_ = e.position;
            // A pointer event made from a touch is not entered again, since the finger already has
            // its own touch events and would count twice.
            if (!e.fromTouch) touches_.move(Input::kMouseTouchId, e.position);
            return false;
        case K::PointerDown:
            position_ = e.position;
            pointer_.down();
            if (!e.fromTouch) touches_.down(Input::kMouseTouchId, e.position);
            return true;
        case K::PointerUp:
            position_ = e.position;
            pointer_.up();
            if (!e.fromTouch) touches_.end(Input::kMouseTouchId, e.position, false);
            return false;
        case K::OtherButtonDown:
            position_ = e.position;
            ++otherButtonsHeld_;
            otherButtonPressed_ = true;
            return false;
        case K::OtherButtonUp:
            otherButtonsHeld_ = std::max(0, otherButtonsHeld_ - 1);
            return false;
        case K::Wheel:
            // Adds up over the frame: turns of 1 and 0.5 give 1.5.
            wheelSteps_ += e.value;
            return false;
        default:
            return false;
    }
}

void PointerState::endEvents() {
    pressClaimed_ = false;
    publishVisible();
}

void PointerState::claimPress() {
    // One press can be claimed once; a second claim could otherwise hide another finger that began
    // in the same frame.
    if (!pointer_.pressed || pressClaimed_) return;
    pressClaimed_ = true;
    // The mouse's stand-in touch, or on a touch screen the finger that began
    // nearest the pointer.
    const Touch* carrier = nullptr;
    float best = 0.0f;
    for (const Touch& t : touches_.touches()) {
        if (t.phase != TouchPhase::Began) continue;
        if (t.id == Input::kMouseTouchId) {
            carrier = &t;
            break;
        }
        const Vec2 d = t.position - position_;
        // The squared distance is enough to compare: an offset of (3, 4) gives 25.
        const float distance = d.x * d.x + d.y * d.y;
        if (!carrier || distance < best) {
            carrier = &t;
            best = distance;
        }
    }
    // The id is kept beyond this frame, so the touch stays hidden for the rest of its life.
    if (carrier) claimedTouches_.push_back(carrier->id);
    publishVisible();
}

void PointerState::publishVisible() {
    const auto& all = touches_.touches();
    // Claims on touches that are gone must be dropped: finger ids are used again, and a new finger
    // with an old id would be hidden.
    std::erase_if(claimedTouches_, [&](int id) {
        return std::none_of(all.begin(), all.end(), [id](const Touch& t) { return t.id == id; });
    });
    visible_.clear();
    for (const Touch& t : all)
        if (std::find(claimedTouches_.begin(), claimedTouches_.end(), t.id) ==
            claimedTouches_.end())
            visible_.push_back(t);
}

}  // namespace platform::detail
