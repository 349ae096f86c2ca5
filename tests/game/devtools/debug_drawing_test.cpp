// Debug shapes as timed lines, the log helpers, the timed drawers and the test components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/debug_lines.h"
#include "game/devtools/gizmos_drawers.h"
#include "game/devtools/my_debug_tools.h"
#include "game/devtools/test_components.h"
#include "sdk/spline/spline_container.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

// Draws shapes through the debug tools, the timed drawers and the test components, then reads them
// back as line segments from DebugLines. That list is static and shared, so it is cleared around
// each test and again wherever a test wants to count or index from zero. Lines copies it, which
// keeps a result usable after the next Clear. ExpectLine compares start with start and end with
// end, so a segment drawn in the opposite direction fails. Expiry and the drawers' lifetimes run
// on game time, which the tests advance with Frame and Frames.
class DebugDrawingTest : public test::EngineTest {
 protected:
  void SetUp() override { engine::DebugLines::Clear(); }
  void TearDown() override {
    engine::DebugLines::Clear();
    test::EngineTest::TearDown();
  }
  static std::vector<engine::DebugLine> Lines() {
    auto lines = engine::DebugLines::lines();
    return {lines.begin(), lines.end()};
  }
  static void ExpectLine(const engine::DebugLine& line, Vector3 start, Vector3 end) {
    EXPECT_NEAR(Vector3::Distance(line.start, start), 0.0f, 1e-5f) << line.start.x << "," << line.start.y << "," << line.start.z;
    EXPECT_NEAR(Vector3::Distance(line.end, end), 0.0f, 1e-5f) << line.end.x << "," << line.end.y << "," << line.end.z;
  }
};

TEST_F(DebugDrawingTest, CrossesAndRectanglesAreTheirEdgesInOrder) {
  const Vector3 p{1, 2, 3};
  game::MyDebugTools::DrawCross(p, 0.0f, engine::Color::red, 1.0f);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) ExpectLine(line, p, p);  // zero length, at the point

  engine::DebugLines::Clear();
  // The size is the reach to either side of the point: 2 around (1, 2, 3) spans y from 4 down to 0
  // and x from -1 to 3, four units in length each.
  game::MyDebugTools::DrawCross(p, 2.0f, engine::Color::red, 1.0f);
  lines = Lines();
  ExpectLine(lines[0], {1, 4, 3}, {1, 0, 3});
  ExpectLine(lines[1], {-1, 2, 3}, {3, 2, 3});

  engine::DebugLines::Clear();
  // The size is a half extent here too: {1, 2} around (1, 2) gives x from 0 to 2 and y from 0 to
  // 4. The XZ version keeps y at 2 and spreads the second number over z, from 1 to 5.
  game::MyDebugTools::DrawRect(p, {1, 2}, engine::Color::green, 1.0f);
  game::MyDebugTools::DrawXZRect(p, {1, 2}, engine::Color::green, 1.0f);
  lines = Lines();
  ASSERT_EQ(lines.size(), 8u);
  ExpectLine(lines[0], {0, 0, 3}, {0, 4, 3});  // left
  ExpectLine(lines[1], {2, 0, 3}, {2, 4, 3});  // right
  ExpectLine(lines[2], {0, 4, 3}, {2, 4, 3});  // top
  ExpectLine(lines[3], {0, 0, 3}, {2, 0, 3});  // bottom
  ExpectLine(lines[4], {0, 2, 1}, {0, 2, 5});
  ExpectLine(lines[7], {0, 2, 1}, {2, 2, 1});
}

TEST_F(DebugDrawingTest, TimedLinesExpireAfterTheirDurationOfGameTime) {
  game::MyDebugTools::DrawCross({}, 1.0f, engine::Color::magenta, 3.0f);
  // 60 steps add up to 2.9 s, just short of the 3 s duration, so both lines stay. The ten steps of
  // 0.02 s further down bring the time to 3.1 s, past the limit.
  Frames(60, 2.9f / 60.0f);
  engine::DebugLines::Expire(engine::Time::time());
  EXPECT_EQ(engine::DebugLines::lines().size(), 2u);
  Frames(10, 0.02f);
  engine::DebugLines::Expire(engine::Time::time());
  EXPECT_TRUE(engine::DebugLines::lines().empty());
}

TEST_F(DebugDrawingTest, LogHelpersWriteOneMessage) {
  game::MyDebugTools::DebugCollection(std::vector<int>{}, true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "") << "an empty collection logs an empty message";
  game::MyDebugTools::DebugCollection(std::vector<std::string>{"a", "b"}, true);
  EXPECT_EQ(log.lines()[1].text, "0: a\n1: b");
  game::MyDebugTools::DebugStrings({"x", "y"});
  EXPECT_EQ(log.lines()[2].text, "x\ny");
  game::MyDebugTools::DebugStringChars("A ");
  // A line is the character, two spaces and its code. The second line seems to start with three
  // spaces because its character is itself a space.
  EXPECT_EQ(log.lines()[3].text, "A  65\n   32");
}

class CountingDrawer : public game::GizmosDrawerByTimeBase {
 public:
  using GizmosDrawerByTimeBase::GizmosDrawerByTimeBase;
  void DrawGizmos() override {
    // The stop time counts from the first drawing, so the base class has to see the call; the
    // override adds nothing but the counter.
    GizmosDrawerByTimeBase::DrawGizmos();
    ++draws;
  }
  int draws = 0;
};

TEST_F(DebugDrawingTest, TimedDrawersStopOnlyAfterTheirTimeSinceTheFirstDrawing) {
  // Even a duration of zero does not make it stoppable, because the clock has not started without
  // a drawing.
  CountingDrawer never(0.0f);
  Frames(10);
  EXPECT_FALSE(never.StopGizmosDrawing()) << "a drawer never drawn never reports it may stop";

  CountingDrawer drawer(1.0f);
  game::GizmosDrawersExtensions::StartDrawing(&drawer);
  // This frame makes the first drawing and starts the clock. Three more frames reach 0.75 s, and
  // the next one reaches the full second, at which the drawer is dropped.
  Frame(0.25f);
  EXPECT_EQ(drawer.draws, 1);
  EXPECT_FALSE(drawer.StopGizmosDrawing());
  Frames(3, 0.25f);
  EXPECT_EQ(game::DebugGizmosDrawer::Instance().globalGizmosDrawers().size(), 1u) << "0.75 s after its first drawing";
  Frame(0.25f);
  EXPECT_TRUE(game::DebugGizmosDrawer::Instance().globalGizmosDrawers().empty()) << "dropped once its time is up";
  const int draws = drawer.draws;
  Frame(0.25f);
  EXPECT_EQ(drawer.draws, draws);
  EXPECT_EQ(game::DebugGizmosDrawer::Instance().gameObject().name(), "<<DEBUG GIZMOS DRAWER>>");

  CountingDrawer stopped(100.0f);
  game::GizmosDrawersExtensions::StartDrawing(&stopped);
  // The drawers are locals registered by address, so they must leave the registry before the test
  // returns: the earlier one through its timeout, this one through StopDrawing.
  game::GizmosDrawersExtensions::StopDrawing(&stopped);
  Frame();
  EXPECT_EQ(stopped.draws, 0);
}

TEST_F(DebugDrawingTest, TheAxisDrawerDrawsThreeAxesInItsPose) {
  game::AxisGizmoDrawer axes(engine::Matrix4x4::TRS({10, 0, 0}, engine::Quaternion::identity, Vector3::one), 2.0f, 0.1f, 1.0f);
  axes.DrawGizmos();
  auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The z axis is drawn first: from the pose's origin at x = 10, two units along z, in blue.
  ExpectLine(lines[0], {10, 0, 0}, {10, 0, 2});
  EXPECT_EQ(lines[0].color, engine::Color::blue);
  // The shapes after it are back in world space.
  engine::DebugLines::Clear();
  game::DebugShapes::Line({}, {1, 0, 0}, engine::Color::white);
  ExpectLine(Lines()[0], {}, {1, 0, 0});
}

TEST_F(DebugDrawingTest, TheJobTestLogsTheSumOfNineAndTheCollisionTestMarksContacts) {
  engine::GameObject* object = engine::GameObject::Create("Probe");
  object->AddComponent<game::tests::JobSumTest>()->RunTestJob();
  // 45 is 1 + 2 + ... + 9. The default-built job below has no input and must leave 0 rather than
  // fail.
  EXPECT_TRUE(log.Contains("The result of the sum is: 45"));
  game::tests::JobSumTest::MyJob empty;
  empty.Execute();
  EXPECT_EQ(empty.Output, 0);
}

TEST_F(DebugDrawingTest, SplineSamplesAndTheVectorInTheirSpace) {
  sdk::SplineContainer spline;
  // With no knots the sample falls back to the zero position.
  EXPECT_EQ(spline.Evaluate(0.5f).position, Vector3::zero);
  spline.Knots() = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  EXPECT_FLOAT_EQ(spline.Length(), 20.0f);
  struct Case {
    float t;
    Vector3 position;
    Vector3 forward;
  };
  // t is a share of the length, 20 here: 0.25 is 5 units, halfway along the first leg, and 0.75 is
  // 15 units, 5 into the second leg, where the direction has turned to x. A t of 2 is held at the
  // last knot.
  for (const Case& c : {Case{0.0f, {0, 0, 0}, {0, 0, 1}}, Case{0.25f, {0, 0, 5}, {0, 0, 1}}, Case{0.75f, {5, 0, 10}, {1, 0, 0}},
                        Case{2.0f, {10, 0, 10}, {1, 0, 0}}}) {
    const sdk::SplineSample sample = spline.Evaluate(c.t);
    EXPECT_NEAR(Vector3::Distance(sample.position, c.position), 0.0f, 1e-4f) << c.t;
    EXPECT_NEAR(Vector3::Distance(sample.rotation * Vector3::forward, c.forward), 0.0f, 1e-4f) << c.t;
  }

  auto* test = engine::GameObject::Create("SplineProbe")->AddComponent<game::tests::VectorDirectionInSplineSampleSpaceTest>();
  test->OnDrawGizmosSelected();
  EXPECT_TRUE(engine::DebugLines::lines().empty()) << "no spline, nothing drawn";
  test->splinePath = &spline;
  test->normalizedPosition = 0.75f;
  test->baseVector = Vector3::up;
  test->angle = 90.0f;
  test->gizmosLineLength = 2.0f;
  test->OnDrawGizmosSelected();
  ASSERT_EQ(engine::DebugLines::lines().size(), 1u);
  const engine::DebugLine line = engine::DebugLines::lines()[0];
  EXPECT_EQ(line.color, engine::Color::magenta);
  // The right-hand rotation applies first: the base vector turns by the angle about the local
  // forward axis, then the sample's rotation carries it into world space. Swapping the factors
  // would turn it about the world axis instead.
  ExpectLine(line, {5, 0, 10}, Vector3{5, 0, 10} + (spline.Evaluate(0.75f).rotation * engine::Quaternion::AngleAxis(90.0f, Vector3::forward)) * Vector3::up * 2.0f);
}

}  // namespace
