// The developer menu's ImGui pages. Drawn only while the overlay frame runs.
#include <imgui.h>

#include "game/devtools/debug_menu_ui.h"

namespace game {

namespace {
// A width of -1 stretches the button to the right edge of the window, and a height of 0 lets ImGui
// choose it.
bool WideButton(const char* label) { return ImGui::Button(label, ImVec2(-1.0f, 0.0f)); }

// Two buttons sharing a row.
bool HalfButton(const char* label, bool second) {
  if (second) ImGui::SameLine();
  // The first button takes half the row after the gap is set aside; the second takes whatever
  // remains once SameLine has moved past the first. With 408 available and a spacing of 8, the
  // first is (408 - 8) * 0.5 = 200 wide, and the second finds 200 left and fills it.
  const float width = (ImGui::GetContentRegionAvail().x - (second ? 0.0f : ImGui::GetStyle().ItemSpacing.x)) * (second ? 1.0f : 0.5f);
  return ImGui::Button(label, ImVec2(width, 0.0f));
}

// ImGui takes the window's identity from the part after ###, so the pages share one window and
// only the visible title changes.
const char* PageTitle(EDebugMenuPage page) {
  switch (page) {
    case EDebugMenuPage::LevelSelector: return "Levels###DebugMenu";
    case EDebugMenuPage::BossLevelSelector: return "Bosses###DebugMenu";
    case EDebugMenuPage::Optimization: return "Optimization###DebugMenu";
    default: return "Debug Menu###DebugMenu";
  }
}
}  // namespace

void DebugMenuUI::DrawDevUi() {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  if (activeMenu_ == EDebugMenuPage::None) {
    // The toggle button, top right.
    ImGui::SetNextWindowPos(ImVec2(viewport->Size.x - 4.0f, 4.0f), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.3f);
    ImGui::Begin("##DebugMenuToggle", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav);
    if (ImGui::Button("DEV")) ToggleDebugMenu();
    ImGui::End();
    return;
  }
  ImGui::SetNextWindowPos(ImVec2(viewport->Size.x * 0.05f, viewport->Size.y * 0.05f), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(viewport->Size.x * 0.9f, viewport->Size.y * 0.9f), ImGuiCond_Always);
  // Passing this to Begin adds a close button, and ImGui clears it when that is pressed. It is
  // acted on after End, so the page is drawn in full and the Begin and End calls stay paired.
  bool open = true;
  ImGui::Begin(PageTitle(activeMenu_), &open, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  // The page is chosen before its buttons run, so a press that changes activeMenu_ still finishes
  // this page, and the new one appears on the next frame.
  switch (activeMenu_) {
    case EDebugMenuPage::Main: DrawMainPage(); break;
    case EDebugMenuPage::LevelSelector: levelSelector.Draw(); break;
    case EDebugMenuPage::BossLevelSelector: bossLevelSelector.Draw(); break;
    case EDebugMenuPage::Optimization: optimization.Draw(); break;
    case EDebugMenuPage::None: break;
  }
  ImGui::End();
  if (!open) CloseDebugMenu();
}

void DebugMenuUI::DrawMainPage() {
  // This caption and the next two repeat the amounts of kCurrencyGrant, kPremiumCurrencyGrant and
  // kPassXPGrant as plain text, so change them together.
  if (HalfButton("+1000 Coins", false)) AddInGameCurrency();
  if (HalfButton("+10 Gems", true)) AddInGamePremiumCurrency();
  if (WideButton("+100 Pass XP")) AddPassXP();
  ImGui::Separator();
  if (WideButton("Respawn")) RespawnPlayerCar();
  if (HalfButton("Complete Level", false)) CompleteActiveLevel();
  if (HalfButton("Complete And Win", true)) CompleteAndWinActiveLevel();
  ImGui::Separator();
  if (HalfButton("Unlock All Cars", false)) UnlockAllCars();
  if (HalfButton("Unlock All Customization", true)) UnlockAllCustomization();
  if (HalfButton(botsLabel.c_str(), false)) ToggleBots();
  if (HalfButton(jobLabel.c_str(), true)) ToggleJobSystemUsage();
  if (HalfButton("Car Tier Up", false)) UpgradePlayerCarTier();
  if (HalfButton("Car Tier Down", true)) DowngradePlayerCarTier();
  if (HalfButton("Show In-Game Ads Stats", false)) ShowInGameAdsStats();
  if (HalfButton("Hide In-Game Ads Stats", true)) HideInGameAdsStats();
  ImGui::Separator();
  // The slider edits a copy so that a change goes through SetSpeedSlider, which clamps it and
  // rebuilds the text. The clamp matters because ImGui lets a typed value leave the slider's
  // range. The empty format hides the slider's own number, since speedLabel is drawn beside it.
  float speed = speedSlider;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.5f);
  if (ImGui::SliderFloat("##speed", &speed, kMinSpeed, kMaxSpeed, "")) SetSpeedSlider(speed);
  ImGui::SameLine();
  ImGui::TextUnformatted(speedLabel.c_str());
  ImGui::SameLine();
  if (ImGui::Button("Apply Speed")) ApplyMaxSpeed();
  // Uses a copy for the same reason, with SetAccelSlider as the way in.
  float accel = accelSlider;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.5f);
  if (ImGui::SliderFloat("##accel", &accel, kMinAccel, kMaxAccel, "")) SetAccelSlider(accel);
  ImGui::SameLine();
  ImGui::TextUnformatted(accelLabel.c_str());
  ImGui::SameLine();
  if (ImGui::Button("Apply Accel")) ApplyAccelMultiplier();
  ImGui::Separator();
  if (HalfButton("Toggle UI", false)) ToggleUI();
  if (HalfButton("Toggle Debug UI", true)) ToggleDebugUI();
  // The preview and the highlighted row both come from languageOption, which moves only through
  // OnLanguageChanged.
  if (ImGui::BeginCombo("Language", LanguageName(LanguageSelectorOptions[static_cast<size_t>(languageOption)]))) {
    for (size_t i = 0; i < LanguageSelectorOptions.size(); ++i)
      if (ImGui::Selectable(LanguageName(LanguageSelectorOptions[i]), static_cast<int>(i) == languageOption)) OnLanguageChanged(static_cast<int>(i));
    ImGui::EndCombo();
  }
  ImGui::Separator();
  if (WideButton("Levels")) OpenLevelSelectorMenu();
  if (HalfButton("Bosses", false)) OpenBossLevelSelectorMenu();
  // Opens the same boss list as the button before it, but the pick is then followed by the level
  // list.
  if (HalfButton("Boss On Any Level", true)) OpenBossCustomLevelSelectorMenu();
  if (WideButton("Optimization")) OpenOptimizationMenu();
  ImGui::Separator();
  if (WideButton("Close")) CloseDebugMenu();
}

}  // namespace game
