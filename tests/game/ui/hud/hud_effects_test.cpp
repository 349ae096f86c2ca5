// The damage flash and the world-space speed label.
#include <gtest/gtest.h>

#include "engine/core/string_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_crash_data.h"
#include "game/ui/hud/damage_screen_ui_effect.h"
#include "game/ui/hud/torpedo_speed_value.h"
#include "tests/game/ui/hud/hud_fixture.h"

namespace test {
namespace {

// Builds a damage flash from an inline template, raises collision events at it and follows the
// overlay's alpha and the flash's timer frame by frame. The setup makes one car current and leaves
// a second one that is not, so the tests can tell the player's hits from others. Both times are in
// seconds: the first is the length of the fade, the second how long a running flash ignores new
// hits. The flash and overlay pointers refer to the latest one built, so a test that builds
// another destroys the old one first.
class DamageFlashTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeFlash(0.5f, 0.2f);
    player = &MakePlayerCar(200);
    auto* opponentObject = engine::GameObject::Create("Opponent");
    opponentObject->SetActive(false);
    opponent = opponentObject->AddComponent<game::PlayerCarActor>();  // a car, not the current player's
  }

  // A flash from red at half alpha to clear, over its overlay (authored inactive).
  void MakeFlash(float animationTime, float minAnimationTimeBeforeRestart) {
    // The text relies on Format filling only {0} and {1} and leaving the JSON braces as they are.
    const std::string text = engine::Format(R"({"template": {"name": "Flash", "components": [
        {"type": "RectTransform"},
        {"type": "DamageScreenUIEffect", "fields": {"damageScreenOverlay": "overlay",
          "startColor": {"r": 1, "g": 0, "b": 0, "a": 0.5}, "endColor": {"r": 1, "g": 0, "b": 0, "a": 0},
          "animationTime": {0}, "minAnimationTimeBeforeRestart": {1}}}],
      "children": [{"name": "Overlay", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "id": "overlay"}]}]}})",
                                            animationTime, minAnimationTimeBeforeRestart);
    flashTemplate = engine::Template::Parse(text, "Test/Flash");
    ASSERT_NE(flashTemplate, nullptr);
    engine::GameObject* object = flashTemplate->Instantiate(&canvas->transform());
    flash = object->GetComponent<game::DamageScreenUIEffect>();
    // The overlay starts inactive, so the search has to include inactive children.
    overlay = object->GetComponentInChildren<engine::Image>(true);
  }

  void Hit(game::CarActor* car) { Events().CarCollidedWithObstacle.Invoke(car, game::CarCrashData{}); }
  float Alpha() const { return overlay->color().a; }

  engine::TemplateHandle flashTemplate;
  engine::Image* overlay = nullptr;
  game::DamageScreenUIEffect* flash = nullptr;
  game::PlayerCarActor* player = nullptr;
  game::CarActor* opponent = nullptr;
};

TEST_F(DamageFlashTest, OnlyThePlayersHitsFlash) {
  Hit(opponent);
  // A collision without a car must be ignored, not dereferenced.
  Hit(nullptr);
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  Hit(player);
  EXPECT_TRUE(flash->IsPlaying());
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
}

TEST_F(DamageFlashTest, FadesOverItsTimeThenHidesTheOverlay) {
  Hit(player);
  Frames(5, 0.05f);
  // After 5 * 0.05 = 0.25 s, half of the 0.5 s fade, alpha has gone from 0.5 to about 0.25.
  EXPECT_NEAR(Alpha(), 0.25f, 0.02f);
  Frames(5, 0.05f);
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  Frames(3, 0.05f);
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "off the layer: nothing turns it on again";
}

TEST_F(DamageFlashTest, HitEarlyInAFlashKeepsItAndALaterHitRestartsIt) {
  Hit(player);
  Frames(2, 0.05f);
  Hit(player);
  // The second hit comes at 0.1 s, inside the 0.2 s gate, so the timer keeps its value.
  EXPECT_NEAR(flash->AnimationTimer(), 0.1f, 1e-4f) << "within the gate: the flash runs on";
  Frames(3, 0.05f);
  // Three more frames bring the timer to 0.25 s, past the gate, so this hit starts the fade again
  // from 0.
  Hit(player);
  EXPECT_EQ(flash->AnimationTimer(), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f) << "restarted from the start colour";
}

TEST_F(DamageFlashTest, DisablingStopsTheFlashAndTheListening) {
  Hit(player);
  flash->gameObject().SetActive(false);
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  // The first hit was cut off by the deactivation, and this one must not start a flash on the
  // inactive object.
  Hit(player);
  EXPECT_FALSE(flash->IsPlaying());
}

TEST_F(DamageFlashTest, ZeroAnimationTimeEndsAtTheEndColourWithoutDividingByZero) {
  engine::Destroy(&flash->gameObject());
  MakeFlash(0.0f, 0.0f);
  Hit(player);
  // With no fade time, a single frame has to finish the flash and leave the end colour's alpha of
  // 0.
  Frame();
  EXPECT_FALSE(flash->IsPlaying());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(HudTest, TorpedoSpeedLabelShowsWholeSpeedUntilItIsDestroyed) {
  const size_t listeners = Events().PlayerCarSpeedChanged.subscriberCount();
  engine::RectTransform& rect = MakeRect(*canvas, "Torpedo", {0, 0}, {200, 80});
  auto* label = rect.gameObject().AddComponent<engine::TextLabel>();
  rect.gameObject().AddComponent<game::TorpedoSpeedValue>();
  // A frame runs before the event so that the new component is listening when the speed arrives.
  Frame();
  Events().PlayerCarSpeedChanged.Invoke(87.9f);
  EXPECT_EQ(label->text(), "87");
  EXPECT_EQ(Events().PlayerCarSpeedChanged.subscriberCount(), listeners + 1);
  engine::Destroy(&rect.gameObject());
  Frame();
  // The count returns to its starting value, so the destroyed label leaves no listener behind.
  EXPECT_EQ(Events().PlayerCarSpeedChanged.subscriberCount(), listeners);
}

}  // namespace
}  // namespace test
