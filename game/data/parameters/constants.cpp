/*
 * Measures the screen once and serves the kept shape, the fixed time step and engine ids.
 * TakeScreenShape is behind both screen getters and CacheConstants, so whichever runs first with a
 * usable size fixes both ratios together. Until then each call asks the screen again.
 */
#include "game/data/parameters/constants.h"

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/render/shader.h"
#include "framework/utils/static_instances.h"

namespace game {

namespace {

struct ScreenShape {
  // Stays false while the ratios are still the 9:16 defaults, so that a later call tries to
  // measure again.
  bool taken = false;
  float heightToWidth = Constants::DefaultHeightToWidthRatio;
  float aspect = Constants::DefaultScreenAspect;
};

ScreenShape g_screen;
float g_defaultFixedDeltaTime = 0.02f;

void ReleaseScreenShape() { g_screen = ScreenShape{}; }

const ScreenShape& TakeScreenShape() {
  if (g_screen.taken) return g_screen;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // Also keeps a zero out of the two divisions below.
  if (width <= 0 || height <= 0) return g_screen;
  g_screen.taken = true;
  // The casts come before the division: 1920 / 1080 gives about 1.778, where integer division
  // would give 1.
  g_screen.heightToWidth = static_cast<float>(height) / static_cast<float>(width);
  g_screen.aspect = static_cast<float>(width) / static_cast<float>(height);
  framework::StaticInstances::OnCreated(&ReleaseScreenShape);
  return g_screen;
}

}  // namespace

float Constants::ActualScreenHeightToWidthFactor() { return TakeScreenShape().heightToWidth; }
float Constants::ActualScreenAspect() { return TakeScreenShape().aspect; }

int Constants::ColorPropertyID() {
  static const int id = engine::Shader::PropertyToID("_Color");
  return id;
}

int Constants::PitstopSceneLayer() { return engine::LayerMask::NameToLayer("PitstopRender"); }
int Constants::GarageSceneLayer() { return engine::LayerMask::NameToLayer("GarageRender"); }

float Constants::DefaultFixedDeltaTime() { return g_defaultFixedDeltaTime; }
// Until this has run, DefaultFixedDeltaTime() returns 0.02.
void Constants::CacheConstants() {
  g_defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
  TakeScreenShape();  // start-up runs this once the window exists: the run keeps that shape
}

}  // namespace game
