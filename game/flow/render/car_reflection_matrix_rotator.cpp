/*
 * Turns a car's distance from the start into a rotation matrix and writes its rows to the car's
 * renderers through their property blocks. OnEnable finds the distance provider and joins the late
 * update, which then calls UpdateObject each frame until OnDisable leaves it.
 */
#include "game/flow/render/car_reflection_matrix_rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/math/quaternion.h"
#include "engine/render/shader.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/cars/distance_from_start_provider.h"

namespace game {

namespace {
// Looked up once per run.
const int* RowIds() {
  static const int ids[4] = {
      engine::Shader::PropertyToID("_ReflectionRotationMatrixRow1"),
      engine::Shader::PropertyToID("_ReflectionRotationMatrixRow2"),
      engine::Shader::PropertyToID("_ReflectionRotationMatrixRow3"),
      engine::Shader::PropertyToID("_ReflectionRotationMatrixRow4"),
  };
  return ids;
}
}  // namespace

engine::Matrix4x4 CarReflectionMatrixRotator::ReflectionMatrix(float distanceFromStart) {
  // At 120 metres the angles are (60, 0, 180). The whole rotation repeats every 720 metres, after
  // one turn about x and three about z.
  return engine::Matrix4x4::TRS(engine::Vector3::zero,
                                engine::Quaternion::Euler(0.5f * distanceFromStart, 0.0f, 1.5f * distanceFromStart),
                                engine::Vector3::one);
}

void CarReflectionMatrixRotator::UpdateObject(float) {
  if (distanceFromStartProvider == nullptr) return;
  const engine::Matrix4x4 rotation = ReflectionMatrix(distanceFromStartProvider->DistanceFromStart());
  const int* rows = RowIds();
  for (const engine::Ref<engine::MeshRenderer>& reference : renderers) {
    engine::MeshRenderer* renderer = reference.get();
    if (renderer == nullptr) continue;
    // Reads the renderer's block before changing it, so values set by others, such as the shadow
    // strip's, are carried over when it is written back.
    renderer->GetPropertyBlock(block_);
    for (int row = 0; row < 4; ++row) block_.SetVector(rows[row], rotation.GetRow(row));
    renderer->SetPropertyBlock(block_);
  }
}

void CarReflectionMatrixRotator::OnEnable() {
  // A provider assigned before enabling is kept; the search runs only when there is none.
  if (distanceFromStartProvider == nullptr) {
    distanceFromStartProvider = gameObject().GetComponentInParent<IDistanceFromStartProvider>();
  }
  if (distanceFromStartProvider == nullptr) {
    engine::Log::Error(engine::Format("[{0}] Can't find 'IDistanceFromStartProvider' in parent", gameObject().name()));
    // Without a provider the rotator stays out of the update, and the reflection is not turned.
    return;
  }
  framework::AddToUpdate(*this, framework::EUpdateLayer::LateUpdate);
}

void CarReflectionMatrixRotator::OnDisable() { framework::RemoveFromUpdate(*this, framework::EUpdateLayer::LateUpdate); }

}  // namespace game
