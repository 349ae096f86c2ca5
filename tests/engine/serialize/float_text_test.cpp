/*
 * Pins the text side of the JSON layer: floats become the shortest decimal that reads back
 * unchanged, and parsing returns a status instead of throwing. The float tests go from exact
 * spellings to a bitwise round trip and then to values JSON cannot hold. The JSON tests cover
 * compact writing and the split between empty and malformed input.
 */
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "engine/serialize/json_text.h"

namespace {

using engine::FloatToText;

TEST(FloatTextTest, ShortestTextThatReadsBackWithPointZeroOnWholeNumbers) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},          {0.1f, "0.1"},       {1e-7f, "1e-07"},         {260.0f, "260.0"},
      {1.7777778f, "1.7777778"}, {-0.0f, "-0.0"},   {-2.5f, "-2.5"},          {1.0f, "1.0"},
      {0.8f, "0.8"},          {1e20f, "1e+20"},    {16777216.0f, "16777216.0"}, {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
}

TEST(FloatTextTest, EveryTextReadsBackAsTheSameFloat) {
  for (const float value : {0.1f, 1.7777778f, 1e-7f, 123.456f, 0.33333334f, 1.17549435e-38f, 7.0e-45f}) {
    const std::string text = FloatToText(value);
    const float back = std::strtof(text.c_str(), nullptr);
    // Bytes are compared because == would miss a lost sign on zero. The list reaches down to
    // 7.0e-45f, a subnormal with few significant bits.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(FloatTextTest, NonFiniteValuesAreWrittenAsNull) {
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "null");
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonTextTest, CompactOutputEscapesOnlyQuotesBackslashesAndControlCharacters) {
  engine::Json value = engine::Json::object();
  value["a"] = 1;
  value["b"] = engine::Json::array({1.5f, 2.0f});
  value["c"]["x"] = 0.0f;
  // The space after \x01 ends the hex escape; without it the letters c, a and f would be read as
  // more hex digits.
  value["s"] = "say \"hi\"\\ \n\t\x01 caf\xc3\xa9 /";
  EXPECT_EQ(engine::WriteJson(value),
            R"({"a":1,"b":[1.5,2.0],"c":{"x":0.0},"s":"say \"hi\"\\ \n\t\u0001 caf)" "\xc3\xa9" R"( /"})");
}

TEST(JsonTextTest, ParseReportsEmptyAndMalformedTextWithoutThrowing) {
  EXPECT_EQ(engine::ParseJson("").status, engine::JsonStatus::Empty);
  EXPECT_EQ(engine::ParseJson(" \n\t ").status, engine::JsonStatus::Empty);
  for (const char* text : {"{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "\"\xff\""}) {
    const engine::JsonParse parse = engine::ParseJson(text);
    EXPECT_EQ(parse.status, engine::JsonStatus::Malformed) << text;
    EXPECT_FALSE(parse.error.empty()) << text;
  }
  EXPECT_TRUE(engine::ParseJson(R"({"a":[1,2.5,"x",null,true]})"));
}

}  // namespace
