/*
 * The fixture builds the window from its shipped template, so component types are registered
 * before the template is instantiated. A test then sets cars, balances and levels, calls Open to
 * send a record through the controller, and calls Settle to let animations run. The helpers read
 * results back from the live object tree by path. Lines logged above Info level fail the test in
 * TearDown, so a test that provokes an error has to clear the log first.
 */
#pragma once
// The shipped upgrade window under a windows layer with a UIController, a race camera, a no-money
// popup that notes its records, the recording pit-stop preview driven by hand (or the game's own
// pit-stop scene), and a catalogue of the test's own cars (stage values 10, 20, ...; 100 coins a
// stage unless a test says otherwise).
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/resources/template_fields.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/pointer_events.h"
#include "game/flow/camera/camera_animator.h"
#include "game/ui/not_enough_money_screen_ui_parameters.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "tests/game/ui/upgrade/recording_pit_stop_preview.h"
#include "game/ui/upgrade/upgrade_components.h"
#include "game/ui/upgrade/upgrade_screen_ui.h"
#include "game/ui/windows/ui_controller.h"
#include "game/ui/windows/window_components.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/progression/progression_fixture.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace test {

// Shows at once (no animator) and keeps the records it was shown with.
class NoMoneyPopupStub : public game::UIAnimatedWindowBase {
 public:
  // A record of another type is stored as null instead of being dropped, so tests check the count
  // first and then that the entry is not null.
  void ApplyWindowParameters(const std::shared_ptr<game::UIWindowParameters>& parameters) override {
    records.push_back(std::dynamic_pointer_cast<game::NotEnoughMoneyScreenUIParameters>(parameters));
  }
  std::vector<std::shared_ptr<game::NotEnoughMoneyScreenUIParameters>> records;
};

class UpgradeScreenTest : public GameWidgetsTest {
 protected:
  using State = game::SpecUpgradePanel::State;
  using StickState = game::ProgressStickItem::State;

  void SetUp() override {
    GameWidgetsTest::SetUp();
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());  // upgrades save the profile
    game::RegisterWindowComponents();
    game::RegisterUpgradeComponents();
    game::RegisterRenderScenes();
    engine::RegisterTemplateComponent<NoMoneyPopupStub, game::UIAnimatedWindowBase>("NotEnoughMoneyScreenUI");
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedAvailable = true;
    sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = false;

    engine::RectTransform& layer = MakeRect(*canvas, "Windows", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    engine::RectTransform& popupRect = MakeRect(layer, "NoMoney", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    popup = popupRect.gameObject().AddComponent<NoMoneyPopupStub>();
    // The popup starts inactive, so it is not on screen until something asks for it.
    popupRect.gameObject().SetActive(false);

    const engine::TemplateHandle window = store.Load<engine::Template>("UI/Windows/UpgradeScreenUI");
    ASSERT_TRUE(window) << "the window ships in assets/UI/Windows";
    engine::GameObject* object = window->Instantiate(&layer.transform());
    // The window is put away after instantiation; showing it is left to the controller or to the
    // test itself.
    object->SetActive(false);
    screen = object->GetComponent<game::UpgradeScreenUI>();
    ASSERT_NE(nullptr, screen);
    if (recordingPreview) {
      auto recording = std::make_unique<game::RecordingPitStopPreview>();
      // The screen takes ownership on the next line, so this raw pointer is kept for the tests and
      // must not be deleted or used after the screen lets go of the preview. It stays null when
      // the game's own scene is used.
      preview = recording.get();
      screen->SetPitStopPreview(std::move(recording));
    }

    engine::GameObject* cameraObject = engine::GameObject::Create("RaceCamera");
    raceCamera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<game::CameraAnimator>();

    engine::GameObject* controllerObject = engine::GameObject::Create("UIController");
    // The component is added while its object is inactive, so the windows layer is already set
    // when the object is activated.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<game::UIController>();
    controller->SetWindowsLayer(&layer);
    controllerObject->SetActive(true);
  }

  // A broken template or a missing sprite shows up as an error line.
  void TearDown() override {
    for (const auto& line : log.lines())
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
    GameWidgetsTest::TearDown();
    // The shared store is global, so it is taken back here and the in-memory profile data does not
    // leak into the next test.
    engine::KeyValueStore::SetShared(nullptr);
  }

  // This replaces the whole catalogue, so cars from an earlier call are gone, while the profile's
  // levels stay as they were.
  static void SetCars(std::vector<game::Car> cars) { game::The::CarsBank().Cars() = std::move(cars); }
  // Balances move by their difference through the profile's own add and spend calls, so a screen
  // that follows the balance hears of the change. Going from 150 to 50 spends 100; an equal amount
  // makes no call.
  static void SetBalances(int soft, int premium) {
    game::PlayerProfile& profile = *game::The::PlayerProfile();
    const int soft0 = profile.CurrencyAmount();
    const int premium0 = profile.PremiumCurrencyAmount();
    if (soft > soft0) profile.AddCurrency(soft - soft0, game::ECurrencyIncomeSource::Undefined);
    if (soft < soft0) profile.SpendCurrency(soft0 - soft, game::ECurrencyOutcomeSource::Undefined);
    if (premium > premium0) profile.AddPremiumCurrency(premium - premium0, game::EPremiumCurrencyIncomeSource::Undefined);
    if (premium < premium0) profile.SpendPremiumCurrency(premium0 - premium, game::EPremiumCurrencyOutcomeSource::Undefined);
  }
  // The result is a reference into the profile, so a test sets a level by assigning to its fields.
  // Nothing is refreshed by that, so levels are set before Open.
  static game::CarUpgradeState& Levels(int carId) {
    return game::The::PlayerProfile()->CarUpgradeData().GetCarUpgradeState(carId);
  }

  // Opens the screen for `carId` through the controller, as the flow does, and lets the preview load.
  std::shared_ptr<game::UpgradeScreenUIParameters> Open(int carId) {
    auto record = std::make_shared<game::UpgradeScreenUIParameters>();
    record->carID = carId;
    record->onFinish = [this] { ++finished; };
    controller->ChangeScreenUITo(screen, record, true);
    // One update is enough for the recording preview's zero-delay load to finish, so the screen is
    // already filled when Open returns. Tests that need an unfinished load call the controller
    // themselves and skip this frame.
    Frame();
    return record;
  }
  void Settle() { Frames(40); }

  const game::UpgradeScreenUI::SpecViewsPair& Pair(game::Spec spec) const {
    for (const auto& pair : screen->SpecPanelPairs())
      if (pair.Spec == spec) return pair;
    throw std::out_of_range("spec");
  }
  game::SpecUpgradePanel& Panel(game::Spec spec) const { return *Pair(spec).Panel; }
  static bool Shown(const engine::Component& on, const char* path) {
    engine::Transform* found = on.transform().Find(path);
    EXPECT_NE(nullptr, found) << path;
    // The whole chain of parents counts: an active object under a hidden parent is not shown. A
    // missing path fails the test and also returns false, so a check for hidden cannot pass
    // unnoticed on a mistyped path.
    return found != nullptr && found->gameObject().activeInHierarchy();
  }
  static void Click(const engine::Component& on, const char* path) {
    engine::Transform* found = on.transform().Find(path);
    ASSERT_NE(nullptr, found) << path;
    auto* button = found->gameObject().GetComponent<framework::AnimatedButton>();
    ASSERT_NE(nullptr, button) << path;
    engine::PointerEventData data;
    // The event goes straight to the button without a raycast, so the position of the button and
    // whatever lies over it play no part.
    button->OnPointerClick(data);
  }
  // Shown sticks only.
  static std::vector<StickState> Sticks(const game::ProgressStickBar& bar) {
    std::vector<StickState> states;
    // A bar keeps sticks it has made and hides the surplus, so inactive ones are skipped to
    // compare only what the player sees.
    for (const auto& item : bar.SpawnedItems())
      if (item->gameObject().activeSelf()) states.push_back(item->CurrentState());
    return states;
  }
  game::ProgressStickBar& TierBar() const {
    return *screen->transform().Find("SafeArea/Sheet/TierBar/Sticks")->gameObject().GetComponent<game::ProgressStickBar>();
  }
  const game::UpgradePrizePanel& Prizes() const {
    return *screen->transform().Find("SafeArea/Sheet/TierBar/Prizes")->gameObject().GetComponent<game::UpgradePrizePanel>();
  }
  std::string Text(const char* path) const {
    engine::Transform* found = screen->transform().Find(path);
    EXPECT_NE(nullptr, found) << path;
    return found != nullptr ? found->gameObject().GetComponent<engine::TextLabel>()->text() : "";
  }
  bool InputOn() const { return screen->raycaster()->enabled(); }

  game::UIController* controller = nullptr;
  game::UpgradeScreenUI* screen = nullptr;
  // Set false before SetUp for the game's own pit-stop scene.
  bool recordingPreview = true;
  game::RecordingPitStopPreview* preview = nullptr;
  NoMoneyPopupStub* popup = nullptr;
  engine::Camera* raceCamera = nullptr;
  int finished = 0;
};

}  // namespace test
