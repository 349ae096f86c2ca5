/*
 * Checks the set pieces of a track description and writes each as a group of level template nodes.
 * SetPiecesNode turns a piece into a Spot and hands it to the function for its kind, which appends
 * its nodes to one shared list of children. The nodes find each other through string ids made of a
 * prefix and the piece's index, so an id and the fields that name it must change together. Parts
 * that should rest while no car is near start switched off and are listed in a WakeSwitch on
 * another node. CheckSetPieces guards the distances and widths that the builders take for granted.
 */
#include "tools/trackbake/set_piece_nodes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/string_format.h"
#include "engine/math/bounds.h"
#include "engine/math/scalar.h"
#include "game/race/obstacles/obstacle_look.h"
#include "game/race/trackside/set_piece_body.h"
#include "game/race/trackside/set_piece_templates.h"
#include "tools/trackbake/obstacle_nodes.h"
#include "tools/trackbake/template_json.h"

namespace trackbake {
namespace {

using engine::Vector3;
using game::ObstacleShape;
using Body = game::SetPieceBodyShape::EBody;

enum class Kind { Cannon, IceBlock, Magnet, Blast };

struct SetPieceKind {
  std::string_view name;
  Kind kind;
  float width;  // of road it blocks at its spot; 0: none
};

// The ice block's 2.4 is kIceSize.x written again. CheckSetPieces works out the free road from
// this number, so a change to the block's size has to be made in both places.
constexpr std::array<SetPieceKind, 4> kKinds{{
    {"Cannon", Kind::Cannon, 0.0f},
    {"IceBlock", Kind::IceBlock, 2.4f},
    {"Magnet", Kind::Magnet, 0.0f},
    {"Blast", Kind::Blast, 0.0f},
}};

// The cannon stands this far along the road past its aim and fires back at the cars coming.
constexpr float kCannonAhead = 35.0f;
constexpr float kCannonRange = 80.0f;
// The pool size kShotsPerCannon rests on this: with shots living up to 3 s, 3 / 0.8 = 3.75, so up
// to 4 are out at once and 5 leaves one spare. Faster fire needs a larger pool.
constexpr float kCannonFireRate = 0.8f;  // s between shots
constexpr float kRocketSpeed = 45.0f;
constexpr int kRockets = 4;
constexpr Vector3 kIceSize{2.4f, 2.0f, 2.0f};
// kIceBlast is tuned to this mass; a block twice as heavy would leave the same push at half the
// speed.
constexpr float kIceMass = 100.0f;
// A push of about 10 m/s up for the ice block, given over one physics step.
constexpr float kIceBlast = 60000.0f;
constexpr float kMagnetRadius = 6.5f;
// Height and period together decide kCratesPerMagnet, since a higher drop keeps a crate in the air
// longer and a shorter period sends more of them.
constexpr float kCrateDropHeight = 10.0f;
constexpr float kCrateDropPeriod = 1.2f;
// The blast's drum stands this far past its fuse, so it lands before the car that lit it.
constexpr float kDrumAhead = 25.0f;
constexpr Vector3 kDrumSize{1.0f, 1.3f, 1.0f};
constexpr int kDebris = 4;
// Copies made for the level's pools when it loads: a shot lives at most 3 s and a cannon fires every
// 0.8 s; a crate falls for about 1.5 s and stays at most 3 s more, one dropped every 1.2 s.
constexpr int kShotsPerCannon = 5;
// A crate is out for about 1.5 + 3 = 4.5 s, and 4.5 / 1.2 = 3.75, so about 4 are in use at once
// and 6 leaves some to spare.
constexpr int kCratesPerMagnet = 6;
// A car must fit past a hazard: the widest car and a margin on the free side.
constexpr float kFreeWidthNeeded = 4.0f;

// Gives null for a name not in the table; both callers test for it.
const SetPieceKind* FindKind(std::string_view name) { return FindByName(kKinds, name); }

// Halved because lateral offsets count from the road's middle. The width is sampled at the piece's
// own distance, as it may vary along the track.
float HalfWidth(const TrackDescription& description, float at) {
  return SampleProfile(description.widths, at, description.width) * 0.5f;
}

// Sets a node on the road's frame at a distance along the track. Height goes along the slice's
// normal, not straight up, so parts keep their place relative to a banked or sloping road.
// Children inherit the rotation, which lets the builders give their offsets as x across the road
// and z along it.
engine::Json PlacedNode(const std::string& name, const game::RoadSlicesMap& map, float at, float lateral, float height) {
  const game::RoadSliceNative slice = map.EvaluateByDistance(at);
  const Vector3 position = RoadsidePoint(slice, lateral) + slice.Normal() * height;
  return Pose(Node(name), position, slice.Rotation());
}

engine::Json BodyComponent(const game::SetPieceBodyShape& shape) {
  engine::Json fields = engine::Json::object();
  fields["shape"] = engine::ToJsonValue(shape);
  return Component("SetPieceBody", std::move(fields));
}

// What goes mid-race is parked rather than destroyed, and what shows mid-race waits parked: taking a
// body out of the world, or making one, allocates.
engine::Json Parked(bool startParked = false) {
  engine::Json fields = engine::Json::object();
  // Written just when set, so a part that starts in the world carries no such field.
  if (startParked) fields["startParked"] = true;
  return Component("PooledSetPiece", std::move(fields));
}

engine::Json LookChild(const std::string& name, Vector3 position, ObstacleShape shape, Vector3 size, engine::Color color) {
  engine::Json node = Pose(Node(name), position, engine::Quaternion::identity);
  node["components"] = engine::Json::array({Look(shape, size, color)});
  return node;
}

// Runs `objects` and `components` (started switched off) while a car comes near the spot. A part
// with physics is woken by its components: switching its object would take its bodies out of the
// world and put them back, which allocates.
engine::Json WakeSwitch(const std::vector<std::string>& objects, const std::vector<std::string>& components = {}) {
  engine::Json fields = engine::Json::object();
  fields["minDistanceBeforeCarsToBeActive"] = Number(kSetPieceWakeDistance);
  fields["minDistanceBehindCarsToBeActive"] = Number(kSetPieceSleepDistance);
  // The check runs five times a second, so a car at 50 m/s can be 10 m further on before the parts
  // switch. The wake distance has to leave room for that.
  fields["activeStateCheckTimeInterval"] = Number(0.2f);
  engine::Json list = engine::Json::array();
  for (const std::string& id : objects) list.push_back(id);
  fields["objectsToToggle"] = std::move(list);
  engine::Json componentList = engine::Json::array();
  for (const std::string& id : components) componentList.push_back(id);
  fields["componentsToToggle"] = std::move(componentList);
  return Component("ObjectOnTrackActiveStateController", std::move(fields));
}

// Where one piece stands, worked out once by SetPiecesNode and shared by the nodes of that piece.
// The index is the piece's place in the description, which keeps names and ids apart when a kind
// appears more than once.
struct Spot {
  int index;
  float at;
  float lateral;
  float side;  // +1 right of the road, -1 left: where the machine stands
  float edge;  // lateral offset of the machine, beyond the road's edge
};

// Builds two nodes: an aim point on the road at the spot, and the cannon beyond the road's edge
// further on. For a spot at 200 m the cannon stands at 235 m.
void AddCannon(const Spot& spot, const game::RoadSlicesMap& map, engine::Json& out) {
  const std::string prefix = engine::Format("cannon_{0}", spot.index);
  engine::Json aim = PlacedNode(engine::Format("CannonAim_{0}", spot.index), map, spot.at, spot.lateral, 0.0f);
  aim["id"] = prefix + "_aim";
  // The switch sits on the aim node, outside the Control object it toggles, so it stays active
  // while Control is off.
  aim["components"] = engine::Json::array({WakeSwitch({prefix + "_control"})});
  out.push_back(std::move(aim));

  engine::Json cannon = PlacedNode(engine::Format("Cannon_{0}", spot.index), map, spot.at + kCannonAhead, spot.edge, 0.0f);
  engine::Json parts = engine::Json::array();
  parts.push_back(LookChild("Base", {}, ObstacleShape::Box, {2.2f, 1.2f, 2.2f}, {0.3f, 0.32f, 0.28f, 1.0f}));
  engine::Json barrel = Pose(Node("Barrel"), {0.0f, 1.8f, 0.0f}, engine::Quaternion::identity);
  barrel["id"] = prefix + "_barrel";
  barrel["components"] = engine::Json::array({Look(ObstacleShape::Box, {0.7f, 0.7f, 3.0f}, {0.12f, 0.12f, 0.14f, 1.0f})});
  // A child of the barrel, so it follows when the barrel turns. It lies at half the barrel's 0.7 m
  // thickness and, at 2.0 m, beyond half its 3.0 m length, so shots start in front of the barrel.
  engine::Json muzzle = Pose(Node("Muzzle"), {0.0f, 0.35f, 2.0f}, engine::Quaternion::identity);
  muzzle["id"] = prefix + "_muzzle";
  barrel["children"] = engine::Json::array({std::move(muzzle)});
  parts.push_back(std::move(barrel));
  // The firing part apart from the looks: it is switched off while no car comes.
  engine::Json control = Node("Control");
  control["id"] = prefix + "_control";
  control["active"] = false;
  engine::Json fields = engine::Json::object();
  fields["aimPosition"] = prefix + "_aim";
  fields["spawnBullet"] = prefix + "_muzzle";
  fields["cannonLook"] = prefix + "_barrel";
  // The same template path is given to PoolsComponent; with another one here the copies made at
  // load would not be the ones fired.
  fields["bullet"] = game::kCannonBulletTemplate;
  fields["fireRatePublic"] = Number(kCannonFireRate);
  fields["fireDistance"] = Number(kCannonRange);
  control["components"] = engine::Json::array({Component("MasterCannon", std::move(fields))});
  parts.push_back(std::move(control));
  cannon["children"] = std::move(parts);
  out.push_back(std::move(cannon));
}

// Builds three nodes: the ice block on the road, a trigger box round it that holds the launcher's
// logic, and the launcher beside the road with its rockets. The ids tie them together: the logic
// lists the rockets and the launcher, and the launcher's switch turns the logic on.
void AddIceBlock(const Spot& spot, const game::RoadSlicesMap& map, engine::Json& out) {
  const std::string prefix = engine::Format("ice_{0}", spot.index);
  const std::string iceName = engine::Format("IceBlock_{0}", spot.index);
  engine::Json ice = PlacedNode(iceName, map, spot.at, spot.lateral, 0.0f);
  ice["tag"] = "Ice";
  ice["layer"] = "Obstacle";
  game::SetPieceBodyShape iceBody;
  iceBody.size = kIceSize;
  // Raised by half the height so that the box stands on the road, from 0 to 2 m, instead of being
  // sunk halfway into it.
  iceBody.center = {0.0f, kIceSize.y * 0.5f, 0.0f};
  iceBody.body = Body::Kinematic;
  iceBody.mass = kIceMass;
  engine::Json kaboom = engine::Json::object();
  kaboom["expPos"] = prefix + "_blast";
  kaboom["expF"] = Number(kIceBlast);
  kaboom["expRad"] = Number(500.0f);
  kaboom["upMod"] = Number(65.0f);
  kaboom["delayTime"] = Number(0.0f);
  kaboom["destroyTimer"] = Number(3.0f);
  engine::Json bounds = engine::Json::object();
  bounds["m_Bounds"] = engine::ToJsonValue(engine::Bounds({0.0f, kIceSize.y * 0.5f, 0.0f}, kIceSize * 0.5f));
  bounds["m_IsStatic"] = true;
  bounds["m_IsLethal"] = false;
  ice["components"] = engine::Json::array(
      {BodyComponent(iceBody), Component("Ice_Kaboomer", std::move(kaboom)), Component("ObstacleBounds", std::move(bounds)),
       Parked()});
  engine::Json iceLook = LookChild("Look", {}, ObstacleShape::Box, kIceSize, {0.7f, 0.9f, 1.0f, 0.85f});
  // Blown from below its road side, it flies up and away from the racing line.
  engine::Json blast = Pose(Node("Blast"), {-spot.side * 1.5f, -0.5f, 0.0f}, engine::Quaternion::identity);
  // This id is what expPos names above. For a block on the right, side is +1 and the point lies at
  // x = -1.5, which is 0.3 m outside the block's 1.2 m half width towards the other side of the
  // road, so the push has an outward part.
  blast["id"] = prefix + "_blast";
  ice["children"] = engine::Json::array({std::move(iceLook), std::move(blast)});
  out.push_back(std::move(ice));

  // The launcher's range covers the ice block; it is switched on while cars come.
  engine::Json range = PlacedNode(engine::Format("LauncherRange_{0}", spot.index), map, spot.at, spot.lateral, 0.0f);
  range["id"] = prefix + "_range";
  game::SetPieceBodyShape rangeBody;
  // The box reaches 3 m to each side of the spot, well past the block's 1.2 m, and from 1 m below
  // the road to 5 m above it.
  rangeBody.size = {6.0f, 6.0f, 6.0f};
  rangeBody.center = {0.0f, 2.0f, 0.0f};
  rangeBody.isTrigger = true;
  engine::Json master = engine::Json::object();
  // Must equal the number of rockets listed below and built under the launcher; all three use
  // kRockets.
  master["Charges"] = kRockets;
  engine::Json rockets = engine::Json::array();
  for (int r = 0; r < kRockets; ++r) rockets.push_back(engine::Format("{0}_rocket_{1}", prefix, r));
  master["Rocket"] = std::move(rockets);
  master["MasterObject"] = prefix + "_launcher";
  master["targetName"] = "Ice";
  // The last argument gives the component itself an id, so that the launcher's WakeSwitch can
  // enable it alone while the trigger body beside it stays in the world.
  engine::Json launching = Component("PenetratorMaster", std::move(master), prefix + "_master");
  launching["enabled"] = false;
  range["components"] = engine::Json::array({BodyComponent(rangeBody), std::move(launching)});
  out.push_back(std::move(range));

  // The launcher stands 10 m before the block. CheckSetPieces asks for at least 35 m of track
  // before a spot, so this distance does not fall below 25 m.
  engine::Json launcher = PlacedNode(engine::Format("Launcher_{0}", spot.index), map, spot.at - 10.0f, spot.edge, 0.0f);
  launcher["id"] = prefix + "_launcher";
  launcher["components"] = engine::Json::array({WakeSwitch({}, {prefix + "_master"})});
  engine::Json parts = engine::Json::array();
  parts.push_back(LookChild("Post", {}, ObstacleShape::Post, {0.5f, 2.5f, 0.5f}, {0.3f, 0.3f, 0.3f, 1.0f}));
  parts.push_back(LookChild("Pod", {0.0f, 2.5f, 0.0f}, ObstacleShape::Box, {2.0f, 1.2f, 1.4f}, {0.25f, 0.35f, 0.2f, 1.0f}));
  for (int r = 0; r < kRockets; ++r) {
    // Four rockets stand at x = -0.6, -0.2, 0.2 and 0.6, centred over the 2.0 m wide pod. The
    // spacing is fixed, so a change of kRockets needs a new starting offset.
    engine::Json rocket = Pose(Node(engine::Format("Rocket_{0}", r)),
                               {-0.6f + 0.4f * static_cast<float>(r), 3.3f, 0.0f}, engine::Quaternion::identity);
    rocket["tag"] = "Rocket";
    rocket["layer"] = "Obstacle";
    game::SetPieceBodyShape rocketBody;
    rocketBody.radius = 0.4f;
    // As a trigger the rocket reports contacts without pushing what it meets, and as a kinematic
    // body it is moved by its control, not by forces.
    rocketBody.isTrigger = true;
    rocketBody.body = Body::Kinematic;
    engine::Json control = engine::Json::object();
    control["Speed"] = Number(kRocketSpeed);
    // The name carries the index, such as IceBlock_2, so rockets are tied to the block of their
    // own piece when a track has several.
    control["obstacleName"] = iceName;
    rocket["components"] = engine::Json::array(
        {BodyComponent(rocketBody), Component("RocketControl", std::move(control), engine::Format("{0}_rocket_{1}", prefix, r)),
         Look(ObstacleShape::Box, {0.3f, 0.3f, 1.0f}, {0.9f, 0.9f, 0.85f, 1.0f}), Parked()});
    parts.push_back(std::move(rocket));
  }
  launcher["children"] = std::move(parts);
  out.push_back(std::move(launcher));
}

// Builds the crate drop above the spot and the magnet beyond the road's edge on the same side,
// both at the same distance along the track.
void AddMagnet(const Spot& spot, const game::RoadSlicesMap& map, engine::Json& out) {
  const std::string prefix = engine::Format("magnet_{0}", spot.index);
  // Crates drop over the road's edge and the magnet beyond it pulls them across, tumbling.
  engine::Json drop = PlacedNode(engine::Format("CrateDrop_{0}", spot.index), map, spot.at, spot.lateral, kCrateDropHeight);
  drop["id"] = prefix + "_drop";
  engine::Json spawner = engine::Json::object();
  spawner["spawnPivot"] = prefix + "_drop";
  spawner["spawnTemplate"] = game::kFallingCrateTemplate;
  spawner["timer"] = Number(kCrateDropPeriod);
  // The spawner has a child object of its own so that it can be switched off while the switch on
  // its parent keeps running.
  engine::Json dropper = Node("Dropper");
  dropper["id"] = prefix + "_dropper";
  dropper["active"] = false;
  dropper["components"] = engine::Json::array({Component("Object_Spawner", std::move(spawner))});
  drop["children"] = engine::Json::array({std::move(dropper)});
  drop["components"] = engine::Json::array({WakeSwitch({prefix + "_dropper"})});
  out.push_back(std::move(drop));

  engine::Json magnet = PlacedNode(engine::Format("Magnet_{0}", spot.index), map, spot.at, spot.edge, 0.0f);
  // The field's centre is 5 m up and 4 m outside the road's edge. With a radius of 6.5 m it
  // reaches 2.5 m over a level road at that height, but about 0.15 m at the surface, as the root
  // of 6.5² - 5² is 4.15. A crate dropped further in than 2.5 m falls past it, so the spot's
  // lateral offset should lie near the edge.
  engine::Json field = Pose(Node("Field"), {0.0f, 5.0f, 0.0f}, engine::Quaternion::identity);
  game::SetPieceBodyShape fieldBody;
  fieldBody.radius = kMagnetRadius;
  fieldBody.isTrigger = true;
  engine::Json pull = engine::Json::object();
  pull["magnetForce"] = Number(100.0f);
  pull["ifKinematic"] = true;
  field["components"] = engine::Json::array({BodyComponent(fieldBody), Component("SC_RigidbodyMagnet", std::move(pull))});
  magnet["children"] = engine::Json::array(
      {LookChild("Mast", {}, ObstacleShape::Post, {0.4f, 5.0f, 0.4f}, {0.4f, 0.4f, 0.45f, 1.0f}),
       LookChild("Coil", {0.0f, 4.4f, 0.0f}, ObstacleShape::Barrel, {1.6f, 1.2f, 1.6f}, {0.75f, 0.12f, 0.1f, 1.0f}),
       std::move(field)});
  out.push_back(std::move(magnet));
}

// Builds the fuse across the road, and 25 m on two drums in one place: a standing one that is just
// a look, and a parked one with a body that is thrown.
void AddBlast(const Spot& spot, const game::RoadSlicesMap& map, float roadWidth, engine::Json& out) {
  const std::string prefix = engine::Format("blast_{0}", spot.index);
  // The first car through the fuse sets it off: the standing drum goes, a thrown one takes its
  // place, flying onto the road and falling apart.
  engine::Json fuse = PlacedNode(engine::Format("BlastFuse_{0}", spot.index), map, spot.at, 0.0f, 0.0f);
  game::SetPieceBodyShape fuseBody;
  // As wide as the road and set at its middle, so a car cannot pass beside it on the road. The
  // spot's lateral offset then serves to choose the side of the drum.
  fuseBody.size = {roadWidth, 3.0f, 2.0f};
  fuseBody.center = {0.0f, 1.5f, 0.0f};
  fuseBody.isTrigger = true;
  engine::Json master = engine::Json::object();
  master["TargetTag"] = "Trigger";  // the name of a car's trigger box
  // One contact shows the thrown drum and hides the standing one. They share size, colour and
  // position but for 0.1 m of height, so the swap hardly shows.
  master["TargetObjectON"] = prefix + "_thrown";
  master["TargetObjectOFF"] = prefix + "_drum";
  fuse["components"] =
      engine::Json::array({BodyComponent(fuseBody), Component("CollisionTriggerMaster", std::move(master))});
  out.push_back(std::move(fuse));

  const engine::Color drumColor{0.8f, 0.2f, 0.05f, 1.0f};
  engine::Json drum = PlacedNode(engine::Format("BlastDrum_{0}", spot.index), map, spot.at + kDrumAhead, spot.edge, 0.0f);
  drum["id"] = prefix + "_drum";
  drum["components"] = engine::Json::array({Look(ObstacleShape::Barrel, kDrumSize, drumColor)});
  out.push_back(std::move(drum));

  engine::Json thrown = PlacedNode(engine::Format("BlastThrown_{0}", spot.index), map, spot.at + kDrumAhead, spot.edge, 0.1f);
  thrown["id"] = prefix + "_thrown";
  thrown["layer"] = "Obstacle";
  game::SetPieceBodyShape thrownBody;
  thrownBody.size = kDrumSize;
  thrownBody.center = {0.0f, kDrumSize.y * 0.5f, 0.0f};
  thrownBody.body = Body::Dynamic;
  thrownBody.mass = 60.0f;
  // The minus sign sends it from its own side towards the road. Under normal gravity 7 m/s up
  // gives about 1.4 s of flight, so at 10 m/s it covers some 14 m across, of which the first 4 m
  // bring it to the road's edge.
  thrownBody.velocity = {-spot.side * 10.0f, 7.0f, 0.0f};  // across the road, up
  engine::Json vanish = engine::Json::object();
  vanish["collider_tagname"] = "Untagged";
  vanish["Delay"] = Number(4.0f);
  thrown["components"] = engine::Json::array({BodyComponent(thrownBody), Component("Destroy_by_Collide", std::move(vanish)),
                                              Look(ObstacleShape::Barrel, kDrumSize, drumColor), Parked(true)});
  engine::Json debris = engine::Json::array();
  for (int d = 0; d < kDebris; ++d) {
    // Centres the pieces round zero: four of them get -1.5, -0.5, 0.5 and 1.5. The value spaces
    // them 0.5 m apart along the drum's z and also drives them apart in that direction.
    const float spread = static_cast<float>(d) - (kDebris - 1) * 0.5f;
    engine::Json piece = Pose(Node(engine::Format("Debris_{0}", d)), {0.0f, kDrumSize.y + 0.3f, spread * 0.5f},
                              engine::Quaternion::identity);
    piece["layer"] = "Obstacle";
    game::SetPieceBodyShape pieceBody;
    pieceBody.size = {0.4f, 0.25f, 0.4f};
    pieceBody.body = Body::Dynamic;
    pieceBody.mass = 4.0f;
    // Sideways speeds of 5, 6, 7 and 8 m/s, with -3.75 to 3.75 m/s along the road, make the debris
    // fan out instead of landing in one heap.
    pieceBody.velocity = {-spot.side * (5.0f + static_cast<float>(d)), 9.0f, spread * 2.5f};
    piece["components"] = engine::Json::array({BodyComponent(pieceBody), Component("Parent_Nullifier", engine::Json::object()),
                                               Look(ObstacleShape::Box, pieceBody.size, {0.25f, 0.22f, 0.2f, 1.0f}), Parked(true)});
    debris.push_back(std::move(piece));
  }
  thrown["children"] = std::move(debris);
  out.push_back(std::move(thrown));
}

// What the pieces make mid-race, made when the level loads.
engine::Json PoolsComponent(int cannons, int magnets) {
  engine::Json entries = engine::Json::array();
  auto add = [&entries](const char* path, int count) {
    // A kind that the track does not use gets no entry, so nothing is made for it at load.
    if (count == 0) return;
    engine::Json entry = engine::Json::object();
    entry["m_Prefab"] = path;
    entry["m_StartCount"] = count;
    entries.push_back(std::move(entry));
  };
  add(game::kCannonBulletTemplate, cannons * kShotsPerCannon);
  add(game::kFallingCrateTemplate, magnets * kCratesPerMagnet);
  engine::Json fields = engine::Json::object();
  fields["objectsInPoolData"] = std::move(entries);
  return Component("SetPiecePools", std::move(fields));
}


}  // namespace

// Reports at most one problem per piece, because each test needs the one before: the width comes
// from the kind, and the road's width is sampled at a distance already known to be on the track.
// On a 1000 m track spots from 35 to 965 m pass. The negated conditions also refuse NaN.
void CheckSetPieces(const TrackDescription& description, float trackLength, std::vector<std::string>& problems) {
  for (size_t i = 0; i < description.setPieces.size(); ++i) {
    const TrackSetPiece& piece = description.setPieces[i];
    const SetPieceKind* kind = FindKind(piece.kind);
    if (kind == nullptr) {
      problems.push_back(engine::Format("set piece {0}: unknown kind \"{1}\"", i, piece.kind));
      continue;
    }
    // Room for the cannon past its aim and the launcher before it.
    if (!(piece.at >= kCannonAhead && piece.at + kCannonAhead <= trackLength)) {
      problems.push_back(engine::Format("set piece {0}: at {1} m is not between {2} and {3} m of the track", i, piece.at,
                                        kCannonAhead, trackLength - kCannonAhead));
      continue;
    }
    const float half = HalfWidth(description, piece.at);
    if (!(std::fabs(piece.lateral) + kind->width * 0.5f <= half)) {
      problems.push_back(engine::Format("set piece {0}: its spot leaves the {1} m road", i, half * 2.0f));
      continue;
    }
    // On a 10 m road an ice block at lateral 3 leaves 3 - 1.2 + 5 = 6.8 m on the left and 0.8 m on
    // the right, which passes, as one free side is enough. At lateral 0 both sides have 3.8 m and
    // the piece is refused.
    const float freeLeft = piece.lateral - kind->width * 0.5f + half;
    const float freeRight = half - (piece.lateral + kind->width * 0.5f);
    // Kinds with no width block nothing at their spot, so they are accepted on a narrow road too.
    if (kind->width > 0.0f && engine::Mathf::Max(freeLeft, freeRight) < kFreeWidthNeeded)
      problems.push_back(engine::Format("set piece {0}: leaves less than {1} m of road free", i, kFreeWidthNeeded));
  }
}

engine::Json SetPiecesNode(const TrackDescription& description, const game::RoadSlicesMap& map) {
  engine::Json node = Node("SetPieces");
  engine::Json children = engine::Json::array();
  int cannons = 0;
  int magnets = 0;
  for (size_t i = 0; i < description.setPieces.size(); ++i) {
    const TrackSetPiece& piece = description.setPieces[i];
    const SetPieceKind* kind = FindKind(piece.kind);
    // Left out without a word here; CheckSetPieces is what reports an unknown kind.
    if (kind == nullptr) continue;
    // The machine stands on the side its spot leans to, and a spot exactly in the middle counts as
    // right.
    const float side = piece.lateral >= 0.0f ? 1.0f : -1.0f;
    // The edge offset is signed: on a 10 m road a spot at lateral -2 puts its machine at -(5 + 4)
    // = -9, which is 4 m outside the left edge.
    const Spot spot{static_cast<int>(i), piece.at, piece.lateral, side,
                    side * (HalfWidth(description, piece.at) + 4.0f)};
    switch (kind->kind) {
      case Kind::Cannon:
        AddCannon(spot, map, children);
        ++cannons;
        break;
      case Kind::IceBlock: AddIceBlock(spot, map, children); break;
      case Kind::Magnet:
        AddMagnet(spot, map, children);
        ++magnets;
        break;
      case Kind::Blast: AddBlast(spot, map, HalfWidth(description, piece.at) * 2.0f, children); break;
    }
  }
  // Ice blocks and blasts carry their moving parts as nodes of their own, so a track with just
  // those needs no pools.
  if (cannons + magnets > 0) node["components"] = engine::Json::array({PoolsComponent(cannons, magnets)});
  node["children"] = std::move(children);
  return node;
}

}  // namespace trackbake
