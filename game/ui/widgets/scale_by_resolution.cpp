/*
 * Reads an integer width and height each LateUpdate and, when they differ from the cached pair,
 * writes them as the local scale: a 320 by 48 rectangle gives (320, 48, 0).
 */
#include "game/ui/widgets/scale_by_resolution.h"

#include "engine/input/screen.h"

namespace game {

void ScaleByResolution::BaseScaler::Refresh() {
  const int width = CurrentWidth();
  const int height = CurrentHeight();
  if (width == cachedWidth && height == cachedHeight) return;
  CacheValues();
  if (transform) transform->SetLocalScale({static_cast<float>(width), static_cast<float>(height), 0.0f});
}

int ScaleByResolution::RuntimeScaler::CurrentWidth() const { return engine::Screen::width(); }
int ScaleByResolution::RuntimeScaler::CurrentHeight() const { return engine::Screen::height(); }

int ScaleByResolution::ScalerByReferenceRectTransform::CurrentWidth() const {
  // The fraction is dropped, so a width growing from 100.2 to 100.9 stays 100 and applies nothing
  // new.
  return referenceRectTransform ? static_cast<int>(referenceRectTransform->rect().width) : 0;
}
int ScaleByResolution::ScalerByReferenceRectTransform::CurrentHeight() const {
  return referenceRectTransform ? static_cast<int>(referenceRectTransform->rect().height) : 0;
}

void ScaleByResolution::OnCreate() {
  // The scaler gets its own copy of the reference, so a later SetReference call does not reach it.
  scaler = std::make_unique<ScalerByReferenceRectTransform>(transform(), referenceRectTransform);
}

void ScaleByResolution::LateUpdate() {
  if (scaler) scaler->Refresh();
}

}  // namespace game
