/*
 * Makes the track-side components known to the template system by name, along with those of their
 * methods that are called by name. The one function registers type after type, chaining Operation
 * for the callable methods, and ends with the templates built in code. It has to run before level
 * templates that use these names are loaded. The strings belong to the data format: a class can be
 * renamed freely, but a changed string no longer matches the data that uses it.
 */
#include "game/race/trackside/trackside_components.h"

#include "engine/resources/template_fields.h"
#include "game/race/trackside/bullet_cannon.h"
#include "game/race/trackside/collision_trigger_master.h"
#include "game/race/trackside/components_toggler_by_distance_from_player_car.h"
#include "game/race/trackside/destroy_by_collide.h"
#include "game/race/trackside/disable_object_by_z_distance_behind_camera.h"
#include "game/race/trackside/ice_kaboomer.h"
#include "game/race/trackside/master_cannon.h"
#include "game/race/trackside/material_offer.h"
#include "game/race/trackside/object_on_track_active_state_controller.h"
#include "game/race/trackside/object_spawner.h"
#include "game/race/trackside/obstacles_toggler.h"
#include "game/race/trackside/parent_nullifier.h"
#include "game/race/trackside/penetrator_master.h"
#include "game/race/trackside/pooled_set_piece.h"
#include "game/race/trackside/rigidbody_magnet.h"
#include "game/race/trackside/rocket_control.h"
#include "game/race/trackside/set_piece_body.h"
#include "game/race/trackside/set_piece_pools.h"
#include "game/race/trackside/set_piece_templates.h"
#include "game/race/trackside/toggle_objects_by_on_trigger_enter_event.h"

namespace game {

void RegisterTracksideComponents() {
  using engine::RegisterTemplateComponent;
  RegisterTemplateComponent<ObjectOnTrackActiveStateController>("ObjectOnTrackActiveStateController");
  RegisterTemplateComponent<ComponentsTogglerByDistanceFromPlayerCar>("ComponentsTogglerByDistanceFromPlayerCar");
  RegisterTemplateComponent<DisableObjectByZDistanceBehindCamera>("DisableObjectByZDistanceBehindCamera");
  RegisterTemplateComponent<ObstaclesToggler>("ObstaclesToggler");
  RegisterTemplateComponent<ToggleObjectsByOnTriggerEnterEvent>("ToggleObjectsByOnTriggerEnterEvent");
  RegisterTemplateComponent<MasterCannon>("MasterCannon").Operation("StartFire", &MasterCannon::StartFire);
  RegisterTemplateComponent<BulletCannon>("BulletCannon");
  RegisterTemplateComponent<PenetratorMaster>("PenetratorMaster")
      .Operation("Reload", &PenetratorMaster::Reload)
      .Operation("Death", &PenetratorMaster::Death);
  // RocketControl::LaunchRocket invokes "RocketFly" by this string; if the two differ, the rocket
  // never leaves its launcher.
  RegisterTemplateComponent<RocketControl>("RocketControl").Operation("RocketFly", &RocketControl::RocketFly);
  RegisterTemplateComponent<Ice_Kaboomer>("Ice_Kaboomer")
      .Operation("ActivateDelayedObject", &Ice_Kaboomer::ActivateDelayedObject);
  RegisterTemplateComponent<CollisionTriggerMaster>("CollisionTriggerMaster");
  // Level data reaches the fields listed in a type's visit: here magnetForce, ifKinematic and
  // DesableAnimator. The spin fields are left out because each catch sets them anew.
  RegisterTemplateComponent<SC_RigidbodyMagnet>("SC_RigidbodyMagnet");
  RegisterTemplateComponent<Destroy_by_Collide>("Destroy_by_Collide").Operation("Destroy", &Destroy_by_Collide::Destroy);
  // Delayed retirement depends on this name, for instance the 2.5 s that SC_RigidbodyMagnet gives
  // what it catches.
  RegisterTemplateComponent<PooledSetPiece>("PooledSetPiece").Operation("Park", &PooledSetPiece::Park);
  RegisterTemplateComponent<SetPiecePools>("SetPiecePools");
  RegisterTemplateComponent<Object_Spawner>("Object_Spawner").Operation("SpawnObj", &Object_Spawner::SpawnObj);
  RegisterTemplateComponent<Parent_Nullifier>("Parent_Nullifier");
  RegisterTemplateComponent<MaterialOffer>("MaterialOffer");
  RegisterTemplateComponent<PenetratorBonus>("PenetratorBonus");
  RegisterTemplateComponent<SetPieceBody>("SetPieceBody");
  // These builders add their components by type, so they do not depend on the names above.
  RegisterSetPieceTemplates();
}

}  // namespace game
