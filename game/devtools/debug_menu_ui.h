#pragma once
// The developer menu over the game, drawn with ImGui: a main page of grants, race actions, unlocks
// and switches, and three nested pages (level list, boss list, optimization). Four or more touches
// (or its toggle button) open it; Escape goes back or closes. While a page is shown the game is
// frozen (Common layer paused, time scale 0), except for the level list that follows a custom boss
// pick. Kept across scene loads.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/devui/dev_ui.h"
#include "game/devtools/level_selector_debug_menu.h"
#include "game/devtools/optimization_debug_menu.h"
#include "sdk/publisher/zunder_config.h"

namespace game {

using sdk::publisher::ZunderLanguage;

enum class EDebugMenuPage { None, Main, LevelSelector, BossLevelSelector, Optimization };

class DebugMenuUI : public engine::Component, public engine::DevUiWindow {
 public:
  static constexpr int TouchesCountToShowMenu = 4;
  static constexpr std::array<ZunderLanguage, 12> LanguageSelectorOptions{
      ZunderLanguage::English, ZunderLanguage::Russian,  ZunderLanguage::German,     ZunderLanguage::French,
      ZunderLanguage::Spanish, ZunderLanguage::Italian,  ZunderLanguage::Portuguese, ZunderLanguage::Japanese,
      ZunderLanguage::ChineseSimplified, ZunderLanguage::Korean, ZunderLanguage::Hindi, ZunderLanguage::Arabic};
  static constexpr int kCurrencyGrant = 1000;
  static constexpr int kPremiumCurrencyGrant = 10;
  static constexpr int kPassXPGrant = 100;
  static constexpr float kMinSpeed = 50.0f, kMaxSpeed = 500.0f;
  static constexpr float kMinAccel = 0.1f, kMaxAccel = 5.0f;

  static const char* LanguageName(ZunderLanguage language);

  EDebugMenuPage activeMenu() const { return activeMenu_; }

  void ToggleDebugMenu();
  void CloseDebugMenu();
  void SetActiveMenu(EDebugMenuPage page);
  void OpenLevelSelectorMenu() { SetActiveMenu(EDebugMenuPage::LevelSelector); }
  void OpenBossLevelSelectorMenu() { SetActiveMenu(EDebugMenuPage::BossLevelSelector); }
  void OpenBossCustomLevelSelectorMenu();
  void OpenOptimizationMenu() { SetActiveMenu(EDebugMenuPage::Optimization); }

  void ToggleUI();
  void ToggleDebugUI();
  void AddInGameCurrency();
  void AddInGamePremiumCurrency();
  void AddPassXP();
  // The race actions do nothing without a running race that the player has not finished.
  void RespawnPlayerCar();
  void CompleteActiveLevel();
  void CompleteAndWinActiveLevel();
  void UnlockAllCars();
  void UnlockAllCustomization();
  void ToggleBots();
  void ToggleJobSystemUsage();
  void UpgradePlayerCarTier();
  void DowngradePlayerCarTier();
  void ShowInGameAdsStats();
  void HideInGameAdsStats();
  void SetSpeedSlider(float value);
  void SetAccelSlider(float value);
  void ApplyMaxSpeed();
  void ApplyAccelMultiplier();
  void OnLanguageChanged(int option);
  static void IncrementBossCounter();

  const std::string& toggleBotsLabel() const { return botsLabel; }
  const std::string& toggleJobSystemLabel() const { return jobLabel; }
  const std::string& speedText() const { return speedLabel; }
  const std::string& accelText() const { return accelLabel; }
  LevelSelectorDebugMenu& levelSelectorMenu() { return levelSelector; }
  BossLevelSelectorDebugMenu& bossLevelSelectorMenu() { return bossLevelSelector; }
  OptimizationDebugMenu& optimizationMenu() { return optimization; }

  // "{0:0.##}": at most two decimals, no trailing zeros.
  static std::string FormatUpToTwoDecimals(float value);

 protected:
  void OnCreate() override;
  void OnEnable() override { engine::DevUi::Add(this); }
  void OnDisable() override { engine::DevUi::Remove(this); }
  void OnDestroy() override;
  void Update() override;
  void DrawDevUi() override;

 private:
  // Whether a race is running that the player has not finished yet.
  static bool IsRaceRunning();
  void Freeze(bool frozen);
  void ShowMainMenu() { SetActiveMenu(EDebugMenuPage::Main); }
  void OnBossSelected();
  void FinishActiveLevel(int place);
  void ChangePlayerCarTier(int change);
  void RebuildGarage();
  void RefreshLabels();
  void DrawMainPage();

  EDebugMenuPage activeMenu_ = EDebugMenuPage::None;
  bool frozen = false;
  LevelSelectorDebugMenu levelSelector;
  BossLevelSelectorDebugMenu bossLevelSelector;
  OptimizationDebugMenu optimization;
  float speedSlider = 260.0f;
  float accelSlider = 1.0f;
  int languageOption = 0;
  std::string botsLabel;
  std::string jobLabel;
  std::string speedLabel;
  std::string accelLabel;
};

}  // namespace game
