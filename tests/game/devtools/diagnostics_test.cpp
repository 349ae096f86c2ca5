// The frame-rate label and histogram, the log console, the field editors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/devtools/class_field_ui.h"
#include "game/devtools/detailed_fps_statistic_widget.h"
#include "game/devtools/fps_indicator_widget.h"
#include "game/devtools/logger.h"
#include "game/devtools/rich_text_view.h"
#include "tests/support/engine_fixture.h"

namespace {

class DiagnosticsTest : public test::EngineTest {
 protected:
  // Each call creates its own object, so two calls with the same type give two separate
  // components, as the console test needs.
  template <class T>
  T& Make() {
    return *engine::GameObject::Create("Diagnostics")->AddComponent<T>();
  }
};

// The label is fed by hand through CountFrame, so the deltas are exact and no engine frame adds to
// them.
TEST_F(DiagnosticsTest, TheFrameRateLabelRoundsHalfToEvenOnceItsIntervalIsReached) {
  struct Case {
    std::vector<float> deltas;  // exact binary fractions: the rate is exact
    // The rounded rate, then the second argument of CountFrame after the slash.
    const char* text;
  };
  // Both kinds of tie are needed: 2.5 must give 2 and 3.5 must give 4. Rounding half up would fail
  // the first, rounding half down the second.
  const Case cases[] = {
      {{0.25f, 0.25f, 0.25f, 0.25f, 1.0f}, "2 / 60"},                          // 5 frames / 2 s = 2.5
      {{0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 1.25f}, "4 / 60"},  // 7 / 2 = 3.5
      {{0.5f, 0.5f, 0.5f, 0.25f, 0.25f}, "2 / 60"},                              // 5 / 2 = 2.5
      {{1.0f, 1.0f}, "1 / 60"},
  };
  for (const Case& c : cases) {
    game::FPSIndicatorWidget widget;
    widget.updateInterval = 2.0f;
    // All deltas but the last add up to less than 2 s (1.0, 0.75, 1.75 and 1.0), so the text must
    // still be empty. The last one brings the sum to exactly 2.0, which shows that reaching the
    // interval is enough.
    for (size_t i = 0; i + 1 < c.deltas.size(); ++i) {
      widget.CountFrame(c.deltas[i], 60);
      EXPECT_EQ(widget.text(), "") << "not before the interval";
    }
    widget.CountFrame(c.deltas.back(), 60);
    EXPECT_EQ(widget.text(), c.text);
  }
}

TEST_F(DiagnosticsTest, TheFrameRateLabelStandsStillWhileTimeIsFrozen) {
  auto& widget = Make<game::FPSIndicatorWidget>();
  engine::Time::SetTimeScale(0.0f);
  // Half a second of frames at time scale zero must neither write a text nor be counted. If these
  // 30 frames were kept, the rate after thawing would come out far above 60.
  Frames(30, 1.0f / 60.0f);
  EXPECT_EQ(widget.text(), "");
  engine::Time::SetTimeScale(1.0f);
  // 12 frames are 0.2 s, so the widget's default interval must not be longer than that.
  Frames(12, 1.0f / 60.0f);
  // Only the measured rate and the slash are compared; the number after them is left open.
  EXPECT_EQ(widget.text().substr(0, 5), "60 / ");
}

TEST_F(DiagnosticsTest, HistogramBucketsAndTheFirstUpdateText) {
  struct Case {
    float fps;
    int bucket;
  };
  // Buckets are ten wide, with the edge value going to the upper one: 9.9 is in 0 and 10.0 in 1.
  // Rates outside the range are clamped, so 75 lands in the last bucket and -3 in the first.
  for (const Case& c : {Case{0.0f, 0}, Case{9.9f, 0}, Case{10.0f, 1}, Case{59.9f, 5}, Case{75.0f, 5}, Case{-3.0f, 0}})
    EXPECT_EQ(game::DetailedFPSStatisticWidget::BucketOf(c.fps), c.bucket) << c.fps;

  game::DetailedFPSStatisticWidget widget;
  // 74 / 150 is about 0.493 s. The nominal limit falls on frame 75, where float rounding could tip
  // the sum either way, so the checks stand at 74 and 76.
  for (int i = 0; i < 74; ++i) widget.CountFrame(1.0f / 150.0f);
  EXPECT_EQ(widget.totalSamples(), 0) << "not above 0.5 s yet";
  for (int i = 0; i < 2; ++i) widget.CountFrame(1.0f / 150.0f);  // 76 frames in just over 0.5 s: 150 fps
  ASSERT_EQ(widget.totalSamples(), 1);
  EXPECT_EQ(widget.samples()[5], 1);
  // The last line of the expected text is cut from the actual text, so this compares only the six
  // bucket lines. The single sample makes its bucket 100%.
  EXPECT_EQ(widget.text(), "0-9 0%\n10-19 0%\n20-29 0%\n30-39 0%\n40-49 0%\n50-59 100%\n" + widget.text().substr(widget.text().rfind('\n') + 1));
  EXPECT_EQ(widget.text().substr(widget.text().rfind('\n') + 1), "150.0") << "the rate with one decimal";
  // The first delta is twice as long as the others, which keeps the rate off a plain 2048: 1025 /
  // 0.5009765625 is about 2046.004.
  widget.CountFrame(1.0f / 1024.0f);
  for (int i = 0; i < 1024; ++i) widget.CountFrame(1.0f / 2048.0f);  // 1025 frames in 0.5009765625 s
  EXPECT_EQ(widget.text().substr(widget.text().rfind('\n') + 1), "2,046.0") << "thousands grouped";
  // The texts above were therefore written while the label was disabled; the toggle changes only
  // whether it shows.
  EXPECT_FALSE(widget.labelEnabled()) << "the label starts disabled";
  widget.ToggleFPSStatisticsLabel();
  EXPECT_TRUE(widget.labelEnabled());
}

TEST_F(DiagnosticsTest, TheConsoleColoursLevelsSplitsLongTextAndClearsEveryLine) {
  auto& console = Make<game::Logger>();
  ASSERT_EQ(game::Logger::Instance(), &console);
  engine::Log::Error("boom");
  engine::Log::Warning("careful");
  engine::Log::Info("plain");
  // The three messages share one text component because together they stay within the default
  // symbol limit.
  ASSERT_EQ(console.textComponentsPool().size(), 2u) << "the template and one line";
  EXPECT_FALSE(console.textComponentsPool()[0].active) << "the template stays hidden";
  // Messages are joined oldest first with a newline between them and none at the end. Info gets no
  // colour tag.
  EXPECT_EQ(console.textComponentsPool()[1].text, "<color=red>boom</color>\n<color=yellow>careful</color>\nplain");

  console.logStackTrace = true;
  // The trace goes before the message. A search is enough here, as the component may hold earlier
  // text too.
  console.HandleLog("msg", "at Foo()", engine::LogLevel::Info);
  EXPECT_NE(console.textComponentsPool().back().text.find("at Foo()\nmsg"), std::string::npos);

  // The limit is lowered and the old lines hidden before the long message, so that the count below
  // sees only its pieces: 10 + 10 + 5.
  console.maxSymbolsPerOneTextComponent = 10;
  console.Clear();
  for (const auto& line : console.textComponentsPool()) EXPECT_FALSE(line.active) << "clear hides every line, the current one too";
  game::Logger::Log(std::string(25, 'x'));
  int active = 0;
  for (const auto& line : console.textComponentsPool()) {
    if (!line.active) continue;
    ++active;
    EXPECT_LE(line.text.size(), 10u);
  }
  EXPECT_EQ(active, 3) << "25 characters over lines of 10";

  EXPECT_FALSE(console.scrollViewVisible()) << "the console starts hidden";
  console.ToggleLog();
  EXPECT_TRUE(console.scrollViewVisible());

  // The reference must not be used after the frame, because the second console's object is
  // destroyed by then.
  auto& second = Make<game::Logger>();
  Frame();
  EXPECT_EQ(game::Logger::Instance(), &console) << "a second console destroys itself";
  (void)second;
}

TEST_F(DiagnosticsTest, AGoneConsoleNoLongerListensAndLogDoesNothing) {
  engine::GameObject* object = engine::GameObject::Create("Console");
  object->AddComponent<game::Logger>();
  engine::Destroy(object);
  // The destruction has to take effect before the instance is read.
  Frame();
  EXPECT_EQ(game::Logger::Instance(), nullptr);
  engine::Log::Info("after");  // must not reach the destroyed console
  // With no instance the static call must simply return; the test passes by getting past this
  // line.
  game::Logger::Log("nothing");
}

TEST_F(DiagnosticsTest, RichTagsBecomeColourAndBoldAndAreNeverPrinted) {
  struct Run {
    std::string text;
    unsigned color;
    bool bold;
  };
  std::vector<Run> runs;
  game::ForEachRichTextRun("Language Changed To: <b>Russian</b> <color=red>err <b>x</b></color><color=#00ff00>ok</color> a<c",
                           [&](const game::RichTextRun& run) { runs.push_back({std::string(run.text), run.color, run.bold}); });
  // The runs are the plain start, "Russian", the single space between the two tags, "err ", "x",
  // "ok" and " a<c". Tags give no run of their own.
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].text, "Language Changed To: ");
  EXPECT_EQ(runs[1].text, "Russian");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[3].text, "err ");
  EXPECT_EQ(runs[3].color, 0xFF0000FFu);
  // Bold opened inside a colour keeps that colour, so this run carries both.
  EXPECT_TRUE(runs[4].bold);
  EXPECT_EQ(runs[4].color, 0xFF0000FFu);
  // Colours are packed as red, green, blue, alpha; six hex digits get full alpha.
  EXPECT_EQ(runs[5].color, 0x00FF00FFu);
  EXPECT_EQ(runs[6].text, " a<c") << "a lone bracket is text";
  EXPECT_FALSE(runs[6].bold);
  // Zero stands for text outside any colour tag.
  EXPECT_EQ(runs[6].color, 0u);
}

// The values differ from the positions in the option list, so mixing up an index and a value shows
// in the checks.
enum class Mode { Slow = 2, Fast = 5, Faster = 9 };
struct Target {
  Mode mode = Mode::Fast;
  float speed = 1.5f;
};

TEST_F(DiagnosticsTest, FieldEditorsShowAndWriteTheirField) {
  // Both editors write through a pointer to this object, so it has to outlive their use.
  Target target;
  auto& enumField = Make<game::EnumFieldUI>();
  // The accessors carry any field type as a double and cast the untyped pointer back to Target, so
  // Init must be given a Target.
  enumField.Init({"mode", [](const void* o) { return static_cast<double>(static_cast<const Target*>(o)->mode); },
                  [](void* o, double v) { static_cast<Target*>(o)->mode = static_cast<Mode>(static_cast<int>(v)); },
                  {{"Slow", 2}, {"Fast", 5}, {"Faster", 9}}},
                 &target);
  EXPECT_EQ(enumField.fieldNameLabel(), "mode");
  EXPECT_EQ(enumField.shownOption(), 1);
  // The argument is a position in the option list: 2 means Faster with the value 9, not Slow,
  // whose value is 2.
  enumField.Select(2);
  EXPECT_EQ(target.mode, Mode::Faster);
  EXPECT_EQ(enumField.selectedEnumValue(), 9);

  auto& floatField = Make<game::FloatFieldUI>();
  floatField.Init({"speed", [](const void* o) { return static_cast<double>(static_cast<const Target*>(o)->speed); },
                   [](void* o, double v) { static_cast<Target*>(o)->speed = static_cast<float>(v); }, {}},
                  &target);
  EXPECT_EQ(floatField.inputText(), "1.5");
  // Text that is only partly a number is refused whole: "2.5x" must not be read as 2.5. All the
  // values used are exact in binary, so plain equality is fine.
  for (const char* bad : {"abc", "", "2.5x", "-"}) {
    floatField.Edit(bad);
    EXPECT_EQ(target.speed, 1.5f) << "'" << bad << "' leaves the field";
  }
  floatField.Edit("-3.25");
  EXPECT_EQ(target.speed, -3.25f);
}

TEST_F(DiagnosticsTest, DisableObjectInReleaseModeSwitchesItsObjectOff) {
  engine::GameObject* object = engine::GameObject::Create("DevOnly");
  object->AddComponent<game::DisableObjectInReleaseMode>();
  // No frame is run in between: adding the component is enough to switch the object off.
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
