#pragma once
// The registry of scenes. A scene is built by a function that creates its
// objects; its build index is its place in the registry.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneRegistry {
  public:
    using Builder = std::function<void(World&)>;

    // Adds a scene; returns its build index.
    int add(std::string name, Builder builder) {
        scenes_.push_back({std::move(name), std::move(builder)});
        return static_cast<int>(scenes_.size()) - 1;
    }
    [[nodiscard]] std::optional<int> indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < scenes_.size(); ++i)
            if (scenes_[i].name == name) return static_cast<int>(i);
        return std::nullopt;
    }
    [[nodiscard]] int count() const { return static_cast<int>(scenes_.size()); }
    [[nodiscard]] const std::string& name(int index) const { return scenes_.at(index).name; }
    [[nodiscard]] const Builder& builder(int index) const { return scenes_.at(index).builder; }

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace platform
