// The level's pools of shots and crates: a copy parks (its physics kept, the rest switched off),
// comes out at a pose at rest, goes back on its own time, is handed out again, and leaves its
// pool when destroyed; a cannon's shots come from the pool and go back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/race/trackside/bullet_cannon.h"
#include "game/race/trackside/master_cannon.h"
#include "game/race/trackside/pooled_set_piece.h"
#include "game/race/trackside/set_piece_pools.h"
#include "game/race/trackside/set_piece_templates.h"
#include "game/race/trackside/trackside_components.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SetPiecePoolsTest : public test::FrameworkTest {
 protected:
  SetPiecePoolsTest() {
    game::RegisterTracksideComponents();
    engine::Physics::SetGravity(Vector3::zero);
    engine::Template::RegisterBuilder("Test/Thing", [](GameObject& root) {
      root.AddComponent<engine::Rigidbody>();
      root.AddComponent<engine::BoxCollider>();
      root.AddComponent<engine::MeshRenderer>();
      root.AddComponent<game::PooledSetPiece>();
    });
  }

  // Pools made as a level makes them: the entries are read before the component is created.
  game::SetPiecePools& Pools(std::vector<std::pair<const char*, int>> entries) {
    GameObject* object = GameObject::Create("SetPieces", nullptr, false);
    auto* pools = object->AddComponent<game::SetPiecePools>();
    for (const auto& [path, count] : entries) {
      game::SetPiecePoolEntry entry;
      entry.m_Prefab = path;
      entry.m_StartCount = count;
      pools->objectsInPoolData.push_back(entry);
    }
    object->SetActive(true);
    return *pools;
  }
  static int CopiesUnder(const game::SetPiecePools& pools) {
    return static_cast<int>(pools.gameObject().GetComponentsInChildren<game::PooledSetPiece>(true).size());
  }

  engine::ResourceStore store;
};

TEST_F(SetPiecePoolsTest, ACopyParksComesOutAtRestAndIsHandedOutAgain) {
  game::SetPiecePools& pools = Pools({{"Test/Thing", 2}});
  ASSERT_EQ(CopiesUnder(pools), 2);
  game::PooledSetPiece* first = game::SetPiecePools::Take("Test/Thing");
  ASSERT_NE(first, nullptr);
  auto* body = first->GetComponent<engine::Rigidbody>();
  auto* look = first->GetComponent<engine::MeshRenderer>();
  // Parked: its object and body stay, kinematic far below; its look is off.
  EXPECT_TRUE(first->CanBeUsed());
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(look->enabled());
  EXPECT_LT(first->transform().position().y, -500.0f);

  first->Unpark({1.0f, 2.0f, 3.0f}, engine::Quaternion::identity);
  EXPECT_FALSE(first->CanBeUsed());
  EXPECT_FALSE(body->isKinematic()) << "as its template made it";
  EXPECT_TRUE(look->enabled());
  body->SetVelocity({0.0f, 0.0f, 10.0f});
  Frame(engine::Time::fixedDeltaTime());
  EXPECT_NEAR(body->position().z, 3.0f + 10.0f * engine::Time::fixedDeltaTime(), 1e-3f);

  // A busy copy is not handed out; the other one is, and a dry pool makes one more.
  game::PooledSetPiece* second = game::SetPiecePools::Take("Test/Thing");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  second->Unpark({}, engine::Quaternion::identity);
  game::PooledSetPiece* third = game::SetPiecePools::Take("Test/Thing");
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(CopiesUnder(pools), 3);

  // Back on its own time, then the oldest free copy again, at rest where it is taken.
  first->Retire(0.5f);
  Frames(20);
  EXPECT_FALSE(first->CanBeUsed());
  Frames(30);
  EXPECT_TRUE(first->CanBeUsed());
  EXPECT_EQ(game::SetPiecePools::Take("Test/Thing"), first);
  first->Unpark({5.0f, 0.0f, 0.0f}, engine::Quaternion::identity);
  EXPECT_EQ(body->velocity(), Vector3::zero);
  EXPECT_EQ(body->position(), Vector3(5.0f, 0.0f, 0.0f));

  // Taken out again before a pending return, it stays out.
  first->Retire(0.2f);
  first->Retire(0.0f);
  first->Unpark({}, engine::Quaternion::identity);
  Frames(30);
  EXPECT_FALSE(first->CanBeUsed());

  // A destroyed copy leaves its pool: it is never handed out.
  engine::Destroy(&second->gameObject());
  engine::Destroy(&third->gameObject());
  Frames(1);
  game::PooledSetPiece* next = game::SetPiecePools::Take("Test/Thing");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_FALSE(next->destroyed());
}

// Parts that leave their parent mid-race (a launcher's rockets, a drum's debris) and are parked for
// good: each keeps a place of its own, rather than all meeting under the level's origin, where a
// trigger among them would keep testing its buried neighbours every step.
TEST_F(SetPiecePoolsTest, PartsThatLeftTheirParentParkApart) {
  GameObject* launcher = GameObject::Create("Launcher", nullptr, false);
  launcher->transform().SetPosition({40.0f, 2.0f, -30.0f});
  std::vector<game::PooledSetPiece*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part", &launcher->transform());
    part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    part->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    parts.push_back(part->AddComponent<game::PooledSetPiece>());
  }
  launcher->SetActive(true);
  Frames(1);
  // Each leaves in turn, so every sibling's place among the others shifts before it parks.
  for (game::PooledSetPiece* part : parts) {
    part->transform().SetParent(nullptr);
    part->Retire(0.0f);
    EXPECT_TRUE(part->CanBeUsed());
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_LT(parts[i]->transform().position().y, -500.0f);
    for (size_t j = 0; j < i; ++j)
      EXPECT_GE(Vector3::Distance(parts[i]->transform().position(), parts[j]->transform().position()),
                game::PooledSetPiece::kParkingSpacing)
          << "parts " << j << " and " << i;
  }
}

TEST_F(SetPiecePoolsTest, ALevelWithoutThePoolSaysSoAndMakesNothing) {
  Pools({{"Test/Missing", 2}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template at \"Test/Missing\""));
  EXPECT_EQ(game::SetPiecePools::Take("Test/Missing"), nullptr);
  auto* cannon = GameObject::Create("Cannon")->AddComponent<game::MasterCannon>();
  cannon->bullet = "Test/Thing";
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the level has no pool of \"Test/Thing\""));
  EXPECT_EQ(cannon->ShotsFired(), 0);
}

TEST_F(SetPiecePoolsTest, ACannonsShotsComeFromThePoolAndAreReusedOnceBack) {
  game::SetPiecePools& pools = Pools({{game::kCannonBulletTemplate, 2}});
  GameObject& aim = *GameObject::Create("Aim");
  aim.transform().SetPosition({0.0f, 0.0f, 50.0f});
  GameObject& cannonObject = *GameObject::Create("Cannon");
  auto* cannon = cannonObject.AddComponent<game::MasterCannon>();
  cannon->aimPosition = &aim.transform();
  cannon->cannonLook = &cannonObject.transform();
  cannon->spawnBullet = &cannonObject.transform();
  cannon->bullet = game::kCannonBulletTemplate;
  // Nothing to burst on here: each shot flies its 3 s and goes back.
  cannon->fireRatePublic = 2.0f;
  cannon->fireDistance = 60.0f;
  auto flying = [&pools] {
    std::vector<game::PooledSetPiece*> out;
    for (game::PooledSetPiece* copy : pools.gameObject().GetComponentsInChildren<game::PooledSetPiece>(true))
      if (!copy->CanBeUsed()) out.push_back(copy);
    return out;
  };
  Frames(3);
  ASSERT_EQ(cannon->ShotsFired(), 1);
  ASSERT_EQ(flying().size(), 1u);
  game::PooledSetPiece* firstShot = flying().front();
  Frames(5);
  EXPECT_NEAR(firstShot->GetComponent<engine::Rigidbody>()->velocity().Magnitude(), game::BulletCannon::kSpeed, 0.1f);
  Frames(118);  // at 2.1 s: the second shot
  EXPECT_EQ(cannon->ShotsFired(), 2);
  Frames(120);  // at 4.1 s: the first came back at 3 s and was fired again
  EXPECT_EQ(cannon->ShotsFired(), 3);
  const std::vector<game::PooledSetPiece*> now = flying();
  EXPECT_NE(std::find(now.begin(), now.end(), firstShot), now.end()) << "the shot fired again is the first one";
  EXPECT_EQ(CopiesUnder(pools), 2) << "no copy made mid-race";
  // Fired again from the muzzle, towards the aim.
  EXPECT_LT(firstShot->transform().position().z, 20.0f);
  EXPECT_GT(firstShot->GetComponent<engine::Rigidbody>()->velocity().z, 100.0f);
}

}  // namespace
