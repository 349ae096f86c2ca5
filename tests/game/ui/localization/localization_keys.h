#pragma once
// Every localization key the game shows, with its default text and where it comes from: the
// localized texts of the UI templates (windows, widgets, tutorials) and those fixed in code (the
// spec names, the catalogue items' names).
#include <string>
#include <vector>

namespace engine {
class ResourceStore;
}

namespace test {

struct KeyUse {
  std::string key;
  std::string defaultText;
  std::string where;  // a template path, or what in code holds it
};

std::vector<KeyUse> CollectLocalizationKeys(const engine::ResourceStore& store);

}  // namespace test
