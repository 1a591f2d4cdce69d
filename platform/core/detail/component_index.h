#pragma once
// The world's lists of live components by the type asked for, so that a query
// of all active components of one type costs what it returns, not the size of
// the world.
//
// A list is made on the first query of its type (one scan of the world) and
// kept from then on: components join it as they are added; removals and
// activation changes mark the active subset stale, to be filtered again from
// that type's list alone on the next query. Results keep the world's order:
// objects in creation order, each object's components in the order added.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace platform::detail {

class ComponentIndex {
  public:
    // The component seen as the queried type, or null when it is not one.
    using Cast = void* (*)(Component&);

    // Pointers (as the queried type) to the components of that type whose
    // object is active in the hierarchy and not removed.
    const std::vector<void*>& active(std::type_index type, Cast cast,
                                     const std::vector<std::shared_ptr<GameObject>>& objects);

    void added(Component& c);
    // A component was removed or an object's activity changed.
    void changed();
    // Forgets removed components (after the world swept them).
    void sweep();

  private:
    struct Entry {
        Component* component;
        void* asType;
        std::uint64_t objectSerial;
        std::uint64_t componentSerial;
    };
    struct List {
        Cast cast;
        std::vector<Entry> all;
        bool sorted = true;
        std::vector<void*> active;
        bool activeValid = false;
    };
    static Entry entryFor(Component& c, void* asType);
    void refresh(List& list);

    std::unordered_map<std::type_index, List> lists_;
};

}  // namespace platform::detail
