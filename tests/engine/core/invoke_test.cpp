/*
 * Checks calls made by name after a delay. ComponentRegistry ties each name to a method, Invoke
 * and InvokeRepeating queue the call, and running frames makes it once enough scaled time has
 * passed. The tests count calls in plain fields and look at what cancelling, deactivating,
 * destroying and a stopped clock do to the queue.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

struct Siren : engine::Component {
  int blasts = 0;
  void Blast() { ++blasts; }
};

struct LoudSiren : Siren {
  int echoes = 0;
  void Echo() { ++echoes; }
};

class InvokeTest : public test::EngineTest {
 protected:
  // Runs once for the whole suite, before the first test, since the names belong to the types and
  // not to one engine.
  static void SetUpTestSuite() {
    engine::ComponentRegistry::Register<Siren>("Siren").Operation("Blast", &Siren::Blast);
    // Naming Siren as the base is what lets "Blast" be found on a LoudSiren.
    engine::ComponentRegistry::Register<LoudSiren, Siren>("LoudSiren").Operation("Echo", &LoudSiren::Echo);
  }
  // Created anew for each test, after the base fixture is built.
  Siren* siren = GameObject::Create("siren")->AddComponent<Siren>();
};

TEST_F(InvokeTest, DelayedCallRunsOnceAfterScaledDelayNeverInsideTheCall) {
  siren->Invoke("Blast", 0.0f);
  // Even a delay of 0 waits for a frame, so Invoke never calls back into its caller.
  EXPECT_EQ(siren->blasts, 0);
  EXPECT_TRUE(siren->IsInvoking("Blast"));
  Frame(0.1f);
  EXPECT_EQ(siren->blasts, 1);
  EXPECT_FALSE(siren->IsInvoking());

  siren->Invoke("Blast", 0.25f);
  // 0.2 s is short of 0.25 s, so the call comes in the third frame, at 0.3 s.
  Frames(2, 0.1f);
  EXPECT_EQ(siren->blasts, 1);
  Frame(0.1f);
  EXPECT_EQ(siren->blasts, 2);
}

TEST_F(InvokeTest, RepeatingCallRepeatsUntilCancelled) {
  siren->InvokeRepeating("Blast", 0.1f, 0.2f);
  Frames(5, 0.1f);  // due at 0.1, 0.3, 0.5
  EXPECT_EQ(siren->blasts, 3);
  siren->CancelInvoke("Blast");
  Frames(5, 0.1f);
  EXPECT_EQ(siren->blasts, 3);
}

TEST_F(InvokeTest, ARepeatingCallWaitsWhileItsObjectIsOffAndMakesNothingUp) {
  siren->InvokeRepeating("Blast", 0.0f, 0.2f);
  Frame(0.1f);
  EXPECT_EQ(siren->blasts, 1);
  siren->gameObject().SetActive(false);
  Frames(20, 0.1f);  // ten periods off
  EXPECT_EQ(siren->blasts, 1);
  siren->gameObject().SetActive(true);
  Frame(0.1f);  // back: once at once, then every 0.2 s from there
  EXPECT_EQ(siren->blasts, 2);
  Frame(0.1f);
  EXPECT_EQ(siren->blasts, 2);
  // The next call is due 0.2 s after the return, which the first of these frames reaches. The
  // second adds none.
  Frames(2, 0.1f);
  EXPECT_EQ(siren->blasts, 3);
}

TEST_F(InvokeTest, BaseOperationsAreFoundOnDerivedTypes) {
  auto* loud = GameObject::Create("loud")->AddComponent<LoudSiren>();
  loud->Invoke("Blast", 0.0f);
  loud->Invoke("Echo", 0.0f);
  Frame();
  EXPECT_EQ(loud->blasts, 1);
  EXPECT_EQ(loud->echoes, 1);
}

TEST_F(InvokeTest, UnknownOperationIsLoggedAndDestroyEndsPendingCalls) {
  siren->Invoke("Explode", 0.0f);
  // A wrong name is reported in the log and doesn't throw.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Explode"));
  siren->Invoke("Blast", 0.5f);
  engine::Destroy(&siren->gameObject());
  // Runs to 1 s, well past the 0.5 s at which the pending call was due.
  Frames(10, 0.1f);
  EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(InvokeTest, TimeScaleZeroHoldsDelayedCalls) {
  siren->Invoke("Blast", 0.1f);
  engine::Time::SetTimeScale(0.0f);
  Frames(10, 0.1f);
  EXPECT_EQ(siren->blasts, 0);
  engine::Time::SetTimeScale(1.0f);
  // The ten stopped frames added nothing to the wait, so this frame supplies the whole 0.1 s.
  Frame(0.1f);
  EXPECT_EQ(siren->blasts, 1);
}

}  // namespace
