#pragma once
// Resources by name: text, the game's packaged data (`assets/`) or a file on
// disk standing in for one (level designers); and values made by code,
// made once and kept for the world's life (made_values.h).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/made_values.h"

namespace platform {

class Resources {
  public:
    void addText(std::string name, std::string content) {
        texts_[std::move(name)] = std::move(content);
    }
    [[nodiscard]] std::optional<std::string> text(std::string_view name) const {
        auto it = texts_.find(name);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }

    // Generated images, sounds and looks, shared by every scene that asks.
    MadeValues& values() { return values_; }
    template <class T, class Make>
    const T& made(std::string_view name, Make&& make) {
        return values_.made<T>(name, std::forward<Make>(make));
    }
    template <class T, class Make>
    void prepare(std::string_view name, Make&& make) {
        values_.prepare<T>(name, std::forward<Make>(make));
    }

  private:
    MadeValues values_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace platform
