#pragma once
// Text resources read by name: the game's packaged data (`assets/`), or a
// file on disk standing in for one (level designers).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Resources {
  public:
    void addText(std::string name, std::string content) {
        texts_[std::move(name)] = std::move(content);
    }
    std::optional<std::string> text(std::string_view name) const {
        auto it = texts_.find(name);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace platform
