/*
 * Answers queries for active components from one list per queried type. Each list keeps its known
 * components in "all" and filters "active" from it when a query finds it stale, so many changes
 * between two queries cost one pass. Entries are raw pointers that sweep() still follows, so it
 * has to run before removed components are freed.
 */
#include "platform/core/detail/component_index.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform::detail {

ComponentIndex::Entry ComponentIndex::entryFor(Component& c, void* asType) {
    return {&c, asType, c.gameObject().serial_, c.serial_};
}

const std::vector<void*>& ComponentIndex::active(
    std::type_index type, Cast cast, const std::vector<std::shared_ptr<GameObject>>& objects) {
    auto [it, made] = lists_.try_emplace(type);
    List& list = it->second;
    if (made) {
        list.cast = cast;
        // The list stays marked sorted after this scan, so the objects must come in ascending
        // serial order, and their components too.
        for (const auto& o : objects)
            for (const auto& c : o->components())
                if (void* t = cast(*c); t && !c->isRemoved()) list.all.push_back(entryFor(*c, t));
    }
    if (!list.activeValid) refresh(list);
    return list.active;
}

void ComponentIndex::refresh(List& list) {
    if (!list.sorted) {
        std::sort(list.all.begin(), list.all.end(), [](const Entry& a, const Entry& b) {
            if (a.objectSerial != b.objectSerial) return a.objectSerial < b.objectSerial;
            return a.componentSerial < b.componentSerial;
        });
        list.sorted = true;
    }
    list.active.clear();
    for (const Entry& e : list.all) {
        const GameObject& o = e.component->gameObject();
        if (!e.component->isRemoved() && !o.isRemoved() && o.activeInHierarchy())
            list.active.push_back(e.asType);
    }
    list.activeValid = true;
}

void ComponentIndex::added(Component& c) {
    for (auto& [type, list] : lists_) {
        void* t = list.cast(c);
        if (!t) continue;
        const Entry e = entryFor(c, t);
        // A component added late to an older object breaks the order: with (2, 5) last, serials
        // (1, 6) compare 1 < 2, so the next refresh sorts.
        if (!list.all.empty()) {
            const Entry& last = list.all.back();
            if (e.objectSerial < last.objectSerial ||
                (e.objectSerial == last.objectSerial && e.componentSerial < last.componentSerial))
                list.sorted = false;
        }
        list.all.push_back(e);
        list.activeValid = false;
    }
}

void ComponentIndex::changed() {
    for (auto& [type, list] : lists_) list.activeValid = false;
}

void ComponentIndex::sweep() {
    for (auto& [type, list] : lists_)
        std::erase_if(list.all, [](const Entry& e) { return e.component->isRemoved(); });
}

}  // namespace platform::detail
