#pragma once
// Multicast events: handlers run synchronously, in the order they were added.
//
// Raising is re-entrant and tolerates changes to the handler list:
// - a handler added while the event is being raised first runs on the next raise;
// - a handler removed while the event is being raised does not run afterwards,
//   not even later in the same raise;
// - a handler bound to a component never runs once that component is removed.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace platform {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    // Adds a free-standing handler; keep the id to remove it.
    HandlerId add(std::function<void(Args...)> handler) {
        return push(std::move(handler), {}, nullptr, MethodKey{});
    }

    // Adds `object.method` as a handler. A component's handler is tied to the
    // component's life and is skipped once it is removed.
    template <class C>
    HandlerId add(C* object, void (C::*method)(Args...)) {
        std::weak_ptr<const ComponentLife> life;
        if constexpr (std::is_base_of_v<Component, C>) life = object->lifeToken();
        return push([object, method](Args... args) { (object->*method)(args...); }, std::move(life),
                    object, keyOf(method));
    }

    // Removes the most recently added handler `object.method` (one of them when
    // it was added several times). Removing what was never added does nothing.
    template <class C>
    void remove(C* object, void (C::*method)(Args...)) {
        const MethodKey key = keyOf(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->live && it->object == object && it->key == key) {
                it->live = false;
                break;
            }
        }
        if (raising_ == 0) compact();
    }

    void remove(HandlerId id) {
        for (auto& h : handlers_)
            if (h.id == id) h.live = false;
        if (raising_ == 0) compact();
    }

    // Removes every handler (tests reset the static events between cases).
    void clear() {
        for (auto& h : handlers_) h.live = false;
        // Called from a handler, raise() still walks the list: it shrinks afterwards.
        if (raising_ == 0) compact();
    }

    void raise(Args... args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy what is needed first: a handler may add handlers and grow the vector.
            if (!handlers_[i].live) continue;
            if (handlers_[i].bound && isRemovedComponent(handlers_[i])) {
                handlers_[i].live = false;
                continue;
            }
            // Hold the callable itself: a handler may add handlers and move the list.
            const auto fn = handlers_[i].fn;
            (*fn)(args...);
        }
        if (--raising_ == 0) compact();
    }

    [[nodiscard]] std::size_t handlerCount() const {
        std::size_t n = 0;
        for (auto& h : handlers_)
            if (h.live && !(h.bound && isRemovedComponent(h))) ++n;
        return n;
    }

  private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const MethodKey& a, const MethodKey& b) {
            for (std::size_t i = 0; i < sizeof(bytes); ++i)
                if (a.bytes[i] != b.bytes[i]) return false;
            return true;
        }
    };
    struct Handler {
        HandlerId id;
        std::shared_ptr<const std::function<void(Args...)>> fn;
        std::weak_ptr<const ComponentLife> life;
        bool bound;
        const void* object;
        MethodKey key;
        bool live;
    };

    template <class M>
    static MethodKey keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    static bool isRemovedComponent(const Handler& h) {
        auto life = h.life.lock();
        return !life || life->removed;
    }

    HandlerId push(std::function<void(Args...)> fn, std::weak_ptr<const ComponentLife> life,
                   const void* object, MethodKey key) {
        const bool bound = !life.expired();
        handlers_.push_back({++nextId_,
                             std::make_shared<const std::function<void(Args...)>>(std::move(fn)),
                             std::move(life), bound, object, key, true});
        return nextId_;
    }

    void compact() {
        std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
    }

    std::vector<Handler> handlers_;
    HandlerId nextId_ = 0;
    int raising_ = 0;
};

}  // namespace platform
