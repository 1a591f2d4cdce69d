#pragma once
// Non-owning references to components and scene objects that know when their
// target is gone. Reaching through a gone reference throws MissingReference,
// which the world reports in the log and survives.

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class GameObject;

struct MissingReference : std::logic_error {
    explicit MissingReference(const std::string& what) : std::logic_error(what) {}
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) {  // NOLINT: implicit from a pointer keeps scene wiring terse
        if (target) ptr_ = std::static_pointer_cast<T>(sharedOf(*target));
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    [[nodiscard]] T* get() const {
        auto locked = ptr_.lock();
        if (!locked || isGone(*locked)) return nullptr;
        return locked.get();
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    [[nodiscard]] T* require() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a removed or unset object");
        return p;
    }
    template <class U>
    static auto sharedOf(U& t) {
        return t.shared_from_this();
    }
    template <class U>
    static bool isGone(const U& t) {
        return t.isRemoved();
    }
    std::weak_ptr<T> ptr_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace platform
