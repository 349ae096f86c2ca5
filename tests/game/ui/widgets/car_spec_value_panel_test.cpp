// The spec panel shared by the store, the garage and the car reveal: each spec's bar against the
// best value of any car, and its number.
#include "game/ui/widgets/car_spec_value_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/text_label.h"
#include "tests/game/progression/progression_fixture.h"
#include "tests/game/ui/widgets/widget_fixture.h"

namespace {

using game::CarSpecValuePanel;
using game::Spec;

// Bars of 300 units whose fills stretch across them; pairs in the order Acceleration, TopSpeed
// (the panel takes them as authored, not in spec order), Handling left without a text.
constexpr const char* kPanel = R"({"template": {"name": "Specs", "components": [
    {"type": "RectTransform"},
    {"type": "CarSpecValuePanel", "fields": {"specBars": [
        {"Spec": 2, "ValueBar": "accBar", "ValueText": "accText"},
        {"Spec": 1, "ValueBar": "speedBar", "ValueText": "speedText"},
        {"Spec": 0, "ValueBar": "handlingBar"}]}}],
  "children": [
    {"name": "AccBar", "id": "accBar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 20}}},
        {"type": "RectProgressBar", "fields": {"fill": "accFill"}}],
     "children": [{"name": "Fill", "id": "accFill", "components": [{"type": "RectTransform",
        "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": -300, "y": 0}}}]}]},
    {"name": "AccText", "id": "accText", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
    {"name": "SpeedBar", "id": "speedBar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 20}}},
        {"type": "RectProgressBar", "fields": {"fill": "speedFill"}}],
     "children": [{"name": "Fill", "id": "speedFill", "components": [{"type": "RectTransform",
        "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": -300, "y": 0}}}]}]},
    {"name": "SpeedText", "id": "speedText", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]},
    {"name": "HandlingBar", "id": "handlingBar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 20}}},
        {"type": "RectProgressBar", "fields": {"fill": "handlingFill"}}],
     "children": [{"name": "Fill", "id": "handlingFill", "components": [{"type": "RectTransform",
        "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": -300, "y": 0}}}]}]}]}})";

class CarSpecValuePanelTest : public test::GameWidgetsTest {
 protected:
  void SetUp() override {
    GameWidgetsTest::SetUp();
    panel = Build<CarSpecValuePanel>(kPanel, "Test/Specs");
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(3u, panel->SpecBars().size());
  }
  float Bar(size_t pair) const { return panel->SpecBars()[pair].ValueBar->Value(); }
  std::string Text(size_t pair) const { return panel->SpecBars()[pair].ValueText->text(); }
  static void SetCars(std::vector<game::Car> cars) { game::The::CarsBank().Cars() = std::move(cars); }

  CarSpecValuePanel* panel = nullptr;
};

TEST_F(CarSpecValuePanelTest, BarsCompareTheCarWithTheBestLastTierOfAnyCar) {
  // Car 1 at handling 1, top speed 2, acceleration 0 of its first tier; car 2's last tier holds
  // the best values (50, 60, 70 over 5, 6 and 7 stages).
  SetCars({test::MakeCar(1, {test::Tier(3, 3, 3), test::Tier(4, 4, 4)}), test::MakeCar(2, {test::Tier(5, 6, 7)})});
  game::CarUpgradeState& state = game::The::PlayerProfile()->CarUpgradeData().GetCarUpgradeState(1);
  state.weightLevel = 1;
  state.maxSpeedLevel = 2;

  panel->SetCar(1);
  EXPECT_EQ("10", Text(0));
  EXPECT_EQ("30", Text(1));
  EXPECT_FLOAT_EQ(0.0f, Bar(1)) << "the bars move, the texts do not";
  Frames(70);  // past the second of the bars' run
  EXPECT_NEAR(10.0f / 70.0f, Bar(0), 1e-4f);
  EXPECT_NEAR(30.0f / 60.0f, Bar(1), 1e-4f);
  EXPECT_NEAR(20.0f / 50.0f, Bar(2), 1e-4f);

  panel->SetCar(2);  // from where the bars stand
  Frames(30);
  EXPECT_LT(Bar(1), 30.0f / 60.0f) << "on its way down";
  EXPECT_GT(Bar(1), 10.0f / 60.0f);
  Frames(40);
  EXPECT_NEAR(10.0f / 60.0f, Bar(1), 1e-4f);
  EXPECT_EQ("10", Text(1));
}

TEST_F(CarSpecValuePanelTest, ACatalogueWithNothingToCompareLeavesEmptyBarsNotNaN) {
  struct Case {
    const char* what;
    std::vector<game::Car> cars;
    int carId;
  };
  game::CarTier zero;  // every spec a single stage of value 0
  const Case cases[] = {
      {"all values 0", {test::MakeCar(1, {zero})}, 1},
      {"an unknown car in an empty catalogue", {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCars(c.cars);
    panel->SetCar(c.carId);
    Frames(70);
    for (size_t pair = 0; pair < 3; ++pair) {
      EXPECT_FALSE(std::isnan(Bar(pair)));
      EXPECT_FLOAT_EQ(0.0f, Bar(pair));
    }
    EXPECT_EQ("0", Text(0));
  }
}

TEST(CarSpecValuePanelFraction, IsTheValuesShareClampedToTheBar) {
  struct Case {
    int value, maxForAll;
    float fraction;
  };
  for (const Case& c : {Case{5, 10, 0.5f}, Case{10, 10, 1.0f}, Case{12, 10, 1.0f}, Case{-3, 10, 0.0f}, Case{5, 0, 0.0f},
                        Case{5, -4, 0.0f}}) {
    EXPECT_FLOAT_EQ(c.fraction, CarSpecValuePanel::SpecBarFraction(c.value, c.maxForAll)) << c.value << " of " << c.maxForAll;
  }
}

}  // namespace
