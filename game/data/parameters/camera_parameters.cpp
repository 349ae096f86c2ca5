/*
 * Connects the two camera tuning records to their assets, scales the stored screen fields of view
 * for display, and moves the tuning to and from JSON text. Scaling happens on each read, so the
 * stored values stay independent of the screen.
 */
#include "game/data/parameters/camera_parameters.h"

#include "engine/serialize/record.h"
#include "framework/utils/helpers.h"
#include "game/data/parameters/constants.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

namespace {

// The screen's shape is asked for on every call and not cached, so a changed window or orientation
// is picked up by the next read.
float ScaleToScreen(float fov) {
  return framework::Helpers::ScaleCameraFovByCurrentAspect(fov, Constants::DefaultHeightToWidthRatio,
                                                          Constants::ActualScreenHeightToWidthFactor());
}

}  // namespace

float CameraParameters::Data::StartScreenFov() const { return ScaleToScreen(m_StartScreenFov); }
float CameraParameters::Data::BossScreenFov() const { return ScaleToScreen(m_BossScreenFov); }

// The number in the template arguments keeps this record apart from the first-person one: both
// have the same type, and with equal numbers they would name the same instance.
CameraParameters& CameraParameters::Instance() { return DataAssetInstance<CameraParameters, 0>::Get(kResourcePath); }

CameraParameters& CameraParameters::InstanceFP() {
  return DataAssetInstance<CameraParameters, 1>::Get(kFirstPersonResourcePath);
}

std::string CameraParameters::ExportToJson() const { return engine::ToJson(data); }

void CameraParameters::ImportFromJson(std::string_view json) {
  // The text is read into a separate record, so a failed read leaves the current tuning whole and
  // not half overwritten.
  Data fresh;
  if (ReadRemoteJson(json, kRemoteKey, fresh)) data = std::move(fresh);
}

}  // namespace game
