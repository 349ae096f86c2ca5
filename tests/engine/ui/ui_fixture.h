#pragma once
// A screen of chosen size with scripted touches, and helpers that build UI trees in a few lines
// (test::MakeRect for plain rectangles).
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_builders.h"
#include "tests/support/engine_fixture.h"

namespace test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override { SetScreen(1080, 1920); }

  // Takes effect in the next frame.
  void SetScreen(int width, int height) { input.Add(Now(), engine::InputEvent::ScreenSize(width, height)); }
  double Now() const { return engine::Time::unscaledTime(); }

  // A root overlay canvas with a raycaster; constant pixel size unless a reference scaler is asked for.
  engine::Canvas& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0, bool scaled = false) {
    auto* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    if (!scaled) scaler->SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<engine::GraphicRaycaster>();
    return *canvas;
  }

  static engine::Image& MakeImage(engine::Component& parent, const char* name, engine::Vector2 position,
                                  engine::Vector2 size) {
    return *MakeRect(parent, name, position, size).gameObject().AddComponent<engine::Image>();
  }

  // A finger down at `at` in the next frame, moved through `path` one point a frame, lifted after.
  void Tap(engine::Vector2 at) {
    input.Add(Now(), engine::InputEvent::FingerDown(1, at));
    Frame();
    input.Add(Now(), engine::InputEvent::FingerUp(1, at));
    Frame();
  }

  static engine::UiSystem& Ui() { return *engine::UiSystem::Find(); }

  engine::ScriptedInputSource input;
  engine::InputSystem inputSystem{input};
};

}  // namespace test
