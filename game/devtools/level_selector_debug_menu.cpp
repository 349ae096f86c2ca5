/*
 * Fills two pages of buttons, levels and bosses, where a button's position is the index handed to
 * Select. For levels that index is the level itself; for bosses it looks up levelIndices, filled
 * alongside the labels. Build has to run before Draw has anything to list, and LevelSelected is
 * raised last, after the pick has taken effect.
 */
#include "game/devtools/level_selector_debug_menu.h"

#include <imgui.h>

#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/devtools/debug_level_jump.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {

namespace {
// A page of big buttons: the list scrolls, Back stays at the bottom.
template <class OnPick>
void DrawButtonList(const std::vector<std::string>& labels, OnPick&& pick) {
  // Room for two rows is held back for Back; a negative child height means the space left minus
  // that amount.
  const float backHeight = ImGui::GetFrameHeightWithSpacing() * 2.0f;
  ImGui::BeginChild("##buttons", ImVec2(0.0f, -backHeight));
  for (size_t i = 0; i < labels.size(); ++i) {
    // Equal labels would share one ImGui ID, so the index tells the rows apart.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button(labels[i].c_str(), ImVec2(-1.0f, 0.0f))) pick(static_cast<int>(i));
    ImGui::PopID();
  }
  ImGui::EndChild();
}
}  // namespace

std::string LevelSelectorDebugMenu::LevelName(int levelIndex) {
  const LevelsConfig& levels = The::LevelsConfig();
  return levelIndex >= 0 && levelIndex < levels.LevelsCount() ? levels.GetLevelConfigByIndex(levelIndex).levelPrefabName : std::string();
}

std::string LevelSelectorDebugMenu::LevelLabel(int levelIndex) {
  const std::string name = LevelName(levelIndex);
  return name.empty() ? engine::Format("Level {0}", levelIndex + 1) : engine::Format("[{0}] {1}", levelIndex + 1, name);
}

void LevelSelectorDebugMenu::Build() {
  if (built) return;
  built = true;
  for (int i = 0; i < The::LevelsConfig().LevelsCount(); ++i) labels.push_back(LevelLabel(i));
}

void LevelSelectorDebugMenu::Select(int index) {
  if (index < 0 || index >= The::LevelsConfig().LevelsCount()) return;
  DebugLevelJump::JumpToLevel(index);
  LevelSelected.Invoke();
}

void LevelSelectorDebugMenu::Draw() {
  DrawButtonList(labels, [this](int i) { Select(i); });
  if (ImGui::Button("Back", ImVec2(-1.0f, 0.0f))) Back();
}

void BossLevelSelectorDebugMenu::Build() {
  // Without a profile built stays false, so a later call can still fill the list.
  if (built || The::PlayerProfile() == nullptr) return;
  built = true;
  for (const BossParameters& boss : The::BossBank().Bosses) {
    const int levelIndex = BossFightHelper::GetLevelIndexForBoss(boss.Type);
    const std::string name = LevelSelectorDebugMenu::LevelName(levelIndex);
    const std::string levelName = name.empty() ? engine::Format("Level {0}", levelIndex + 1) : name;
    labels.push_back(engine::Format("[{0}] {1} {2}", levelIndex + 1, levelName, boss.Name));
    levelIndices.push_back(levelIndex);
  }
}

void BossLevelSelectorDebugMenu::Back() {
  // Listeners still see WaitForLevelSelection as it was; it is cleared only after they have run.
  BackButtonClicked.Invoke();
  WaitForLevelSelection = false;
}

void BossLevelSelectorDebugMenu::Select(int bossIndex) {
  if (bossIndex < 0 || bossIndex >= static_cast<int>(levelIndices.size())) return;
  // The boss and the boss-level mark are set before the jump, so they are in place when the level
  // is requested.
  BossFightHelper::SetCurrentBossIndex(bossIndex);
  BossFightHelper::SetIsBossLevel(true);
  if (!WaitForLevelSelection) DebugLevelJump::JumpToLevel(levelIndices[static_cast<size_t>(bossIndex)]);
  LevelSelected.Invoke();
}

void BossLevelSelectorDebugMenu::Draw() {
  DrawButtonList(labels, [this](int i) { Select(i); });
  if (ImGui::Button("Back", ImVec2(-1.0f, 0.0f))) Back();
}

}  // namespace game
