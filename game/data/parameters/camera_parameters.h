/*
 * Describes how the race camera is tuned and gives access to two records of the same shape, one
 * for each view. The values sit in a nested Data, which is what the JSON text contains and what an
 * import replaces; the outer class adds the asset paths and the shared instances. Most fields are
 * read directly, while the start and boss screen fields of view also have accessors that adapt
 * them to the screen.
 */
#pragma once
// Race camera tuning: "Parameters/CameraParameters" (third person, retuned remotely by
// "camera_parameters") and "Parameters/CameraParameters_FirstPerson". Not to be confused with
// framework::CameraParameters, the camera pose value.
#include <string>
#include <string_view>

#include "engine/curve/animation_curve.h"
#include "engine/math/vector3.h"
#include "framework/utils/enum_table.h"
#include "framework/values/float_range.h"

namespace game {

// A camera pose relative to a followed transform: a local offset and a pitch in degrees.
struct CameraOffsetData {
  // Without values this is the followed transform's own position with no pitch.
  engine::Vector3 offset;
  float xAngle = 0.0f;

  template <class V>
  void visit(V& v) {
    v("offset", offset);
    v("xAngle", xAngle);
  }
};

// The numbers are explicit so that the order of the names can change without changing the values.
// The name table at the end of the file needs a row for each.
enum class ECameraRotationMethodType { KeepInSplineLocalSpace = 0, KeepWorldYAxis = 1 };

class CameraParameters {
 public:
  static constexpr const char* kResourcePath = "Parameters/CameraParameters";
  static constexpr const char* kFirstPersonResourcePath = "Parameters/CameraParameters_FirstPerson";
  static constexpr const char* kRemoteKey = "camera_parameters";

  // Kept apart from the outer class so that an import can fill a fresh copy and assign it in one
  // step.
  struct Data {
    bool MotionBlur = false;
    float TransitionToFinishPositionTime = 0.0f;
    framework::FloatRange TargetSpeedRangeForCalculations;
    // The value for the reference screen shape. Display code should call StartScreenFov() instead,
    // or the picture will be framed differently on other shapes.
    float m_StartScreenFov = 0.0f;
    CameraOffsetData StartScreenParameters;
    float StartScreenToGameTransitionTime = 0.0f;
    engine::AnimationCurve StartScreenToGameTransitionCurve;
    // Also a reference value; BossScreenFov() gives the one for the current screen.
    float m_BossScreenFov = 0.0f;
    // The spelling of this name and the next is also the spelling of their stored keys, so
    // correcting it in visit would lose the values in existing assets.
    CameraOffsetData BosCutSceneStartParameters;
    CameraOffsetData BosCutSceneFinishParameters;
    float BossCutSceneTransitionTime = 0.0f;
    engine::AnimationCurve BossCutSceneTransitionCurve;
    // Unlike the two screen values above, this range has no scaling accessor in this record, so a
    // reader gets the numbers as stored.
    framework::FloatRange CameraFovRangeByCarSpeed;
    float CameraFovSmoothingTime = 0.0f;
    framework::FloatRange LookAtPointOnOffsetByCarSpeed;
    // The offsets for the two ends of the speed scale are separate vectors, so each axis can
    // change by its own amount, or stay fixed if both hold the same number.
    engine::Vector3 OffsetFromCarAtMinSpeed;
    engine::Vector3 OffsetFromCarAtMaxSpeed;
    float LookAtPointMaxLateralOffsetByCar = 0.0f;
    float PositionMaxLateralOffsetByCar = 0.0f;
    float MaxYOffsetByCarAboveRoadOffset = 0.0f;
    ECameraRotationMethodType CameraRotationMethodType = ECameraRotationMethodType::KeepInSplineLocalSpace;
    // The switches in this record all start as false, so a remote text that leaves one out turns
    // it off, even if the asset had it on.
    bool UserCarLastFrameRoadSample = false;
    bool UserCarLaterOffsetForOffsetCalculation = false;
    bool UseRaycastValidationForLookAtPoint = false;
    bool OffsetCameraRelativeToLookAtPointDirection = false;
    bool CameraOffsetZUsingDistanceFromStart = false;
    float SurfaceNormalInversationRatio = 0.0f;
    framework::FloatRange CameraFollowSmoothingTimeRangeBySpeed;
    // Forward and upward directions have separate times, for the road sample and again for the
    // rotation, so one can be made steadier without slowing the other.
    float RoadSampleForwardSmoothingTime = 0.0f;
    float RoadSampleUpwardsSmoothingTime = 0.0f;
    float RotationForwardSmoothingTime = 0.0f;
    float RotationUpwardsSmoothingTime = 0.0f;

    // The stored fields of view scaled from the 16:9 reference to this screen's shape.
    float StartScreenFov() const;
    float BossScreenFov() const;

    // The two fields of view pass through here unscaled. An exported text therefore does not
    // depend on the screen it was made on, and importing it does not scale the values twice.
    template <class V>
    void visit(V& v) {
      v("MotionBlur", MotionBlur);
      v("TransitionToFinishPositionTime", TransitionToFinishPositionTime);
      v("TargetSpeedRangeForCalculations", TargetSpeedRangeForCalculations);
      v("m_StartScreenFov", m_StartScreenFov);
      v("StartScreenParameters", StartScreenParameters);
      v("StartScreenToGameTransitionTime", StartScreenToGameTransitionTime);
      v("StartScreenToGameTransitionCurve", StartScreenToGameTransitionCurve);
      v("m_BossScreenFov", m_BossScreenFov);
      v("BosCutSceneStartParameters", BosCutSceneStartParameters);
      v("BosCutSceneFinishParameters", BosCutSceneFinishParameters);
      v("BossCutSceneTransitionTime", BossCutSceneTransitionTime);
      v("BossCutSceneTransitionCurve", BossCutSceneTransitionCurve);
      v("CameraFovRangeByCarSpeed", CameraFovRangeByCarSpeed);
      v("CameraFovSmoothingTime", CameraFovSmoothingTime);
      v("LookAtPointOnOffsetByCarSpeed", LookAtPointOnOffsetByCarSpeed);
      v("OffsetFromCarAtMinSpeed", OffsetFromCarAtMinSpeed);
      v("OffsetFromCarAtMaxSpeed", OffsetFromCarAtMaxSpeed);
      v("LookAtPointMaxLateralOffsetByCar", LookAtPointMaxLateralOffsetByCar);
      v("PositionMaxLateralOffsetByCar", PositionMaxLateralOffsetByCar);
      v("MaxYOffsetByCarAboveRoadOffset", MaxYOffsetByCarAboveRoadOffset);
      v("CameraRotationMethodType", CameraRotationMethodType);
      v("UserCarLastFrameRoadSample", UserCarLastFrameRoadSample);
      v("UserCarLaterOffsetForOffsetCalculation", UserCarLaterOffsetForOffsetCalculation);
      v("UseRaycastValidationForLookAtPoint", UseRaycastValidationForLookAtPoint);
      v("OffsetCameraRelativeToLookAtPointDirection", OffsetCameraRelativeToLookAtPointDirection);
      v("CameraOffsetZUsingDistanceFromStart", CameraOffsetZUsingDistanceFromStart);
      v("SurfaceNormalInversationRatio", SurfaceNormalInversationRatio);
      v("CameraFollowSmoothingTimeRangeBySpeed", CameraFollowSmoothingTimeRangeBySpeed);
      v("RoadSampleForwardSmoothingTime", RoadSampleForwardSmoothingTime);
      v("RoadSampleUpwardsSmoothingTime", RoadSampleUpwardsSmoothingTime);
      v("RotationForwardSmoothingTime", RotationForwardSmoothingTime);
      v("RotationUpwardsSmoothingTime", RotationUpwardsSmoothingTime);
    }
  };

  // Third-person and first-person tuning are separate objects: changing or importing into one
  // leaves the other as it was.
  static CameraParameters& Instance();
  static CameraParameters& InstanceFP();
  // An import assigns into this same Data object, so a reference kept by a caller stays valid and
  // shows the new values. Copy the fields if they must not change midway.
  static Data& InstanceData() { return Instance().data; }
  static Data& InstanceFpData() { return InstanceFP().data; }

  std::string ExportToJson() const;
  // Replaces the record as a whole: fields missing from the text take Data's defaults.
  void ImportFromJson(std::string_view json);

  // In the asset the fields sit one level down, under "data". The JSON text has no such level,
  // since export and import work on Data itself, so the two formats are not interchangeable.
  template <class V>
  void visit(V& v) {
    v("data", data);
  }

 private:
  Data data;
};

}  // namespace game

// The specialization has to be seen before anything instantiates the table for this enum. Standing
// after the class is early enough, because visit is a template and is only instantiated where it
// is used.
template <>
struct framework::EnumTable<game::ECameraRotationMethodType> {
  static constexpr EnumMember<game::ECameraRotationMethodType> members[] = {
      {game::ECameraRotationMethodType::KeepInSplineLocalSpace, "KeepInSplineLocalSpace"},
      {game::ECameraRotationMethodType::KeepWorldYAxis, "KeepWorldYAxis"},
  };
};
