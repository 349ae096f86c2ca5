/*
 * Walks the UI template files and the names fixed in code and gathers one entry for each localized
 * text it meets, keeping repeats, so a key used in three places gives three entries. The templates
 * are searched as plain JSON, without building objects from them; the spec names and the catalogue
 * items are then read from the program's own tables. Nothing is judged here: a template that can't
 * be parsed becomes an entry with an empty key, for the caller to reject.
 */
#include "tests/game/ui/localization/localization_keys.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/data/catalogues/car_cosmetics.h"
#include "game/data/types/spec.h"

namespace test {

namespace {

void CollectFromTemplate(const engine::Json& node, const std::string& where, std::vector<KeyUse>& out) {
  if (node.is_object()) {
    // A LocalizedText field, whichever component holds it (localizers, the level indicator, ...).
    if (node.contains("localizationKey"))
      out.push_back({node.value("localizationKey", std::string()), node.value("defaultText", std::string()), where});
    for (const auto& [name, child] : node.items()) CollectFromTemplate(child, where, out);
  } else if (node.is_array()) {
    for (const auto& child : node) CollectFromTemplate(child, where, out);
  }
}

void Add(const framework::LocalizedText& text, const std::string& where, std::vector<KeyUse>& out) {
  out.push_back({text.Key(), text.DefaultText(), where});
}

}  // namespace

std::vector<KeyUse> CollectLocalizationKeys(const engine::ResourceStore& store) {
  std::vector<KeyUse> out;
  const std::filesystem::path ui = store.roots().source / "UI";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // A directory iterator gives files in no set order; sorting keeps the list, and so which use of
  // a key comes first, the same from run to run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::filesystem::path resource = "UI" / std::filesystem::relative(file, ui);
    // Taken before replace_extension() below changes `resource` in place: `where` keeps
    // UI/Windows/StartScreenUI.json while LoadText() is given UI/Windows/StartScreenUI.
    const std::string where = resource.generic_string();
    const std::optional<std::string> text = store.LoadText(resource.replace_extension().generic_string());
    const engine::JsonParse parse = engine::ParseJson(text ? *text : std::string());
    if (!parse) {
      out.push_back({"", "", where + " does not parse: " + parse.error});
      continue;
    }
    CollectFromTemplate(parse.value, where, out);
  }

  for (const auto& member : framework::EnumTable<game::Spec>::members)
    if (const auto& attribute = std::get<0>(member.attributes)) Add(attribute->localizedText(), "Spec", out);
  Add(game::CarTire().Name(), "a tyre without a name", out);
  for (const auto& item : game::CarTiresBank::Instance().ItemsT()) Add(item.Name(), "CarTiresBank", out);
  for (const auto& item : game::CarSkinsBank::Instance().ItemsT()) Add(item.Name(), "CarSkinsBank", out);
  for (const auto& item : game::CarNeonsBank::Instance().ItemsT()) Add(item.Name(), "CarNeonsBank", out);
  return out;
}

}  // namespace test
