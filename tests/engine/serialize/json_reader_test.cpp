#include "engine/serialize/json_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialize/json_text.h"

namespace {

using namespace std::string_view_literals;
using engine::Json;
using engine::JsonStatus;

// What ParseJson gives when nlohmann's parser reads every text.
engine::JsonParse NlohmannParse(std::string_view text) {
  engine::JsonParse result;
  if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) {
    result.status = JsonStatus::Empty;
    result.error = "the text is empty";
    return result;
  }
  try {
    result.value = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    result.status = JsonStatus::Malformed;
    result.error = e.what();
    result.value = nullptr;
  }
  return result;
}

// Where two values first differ in type (1 and 1.0 differ, as do 0.0 and -0.0), key, order or
// value; empty when they are the same. Keeps its own stack: some texts nest past the call stack.
std::string Difference(const Json& a, const Json& b) {
  struct Step {
    size_t parent;
    std::string name;
  };
  struct Pending {
    const Json* a;
    const Json* b;
    size_t step;
  };
  std::vector<Step> steps{{0, ""}};
  std::vector<Pending> pending{{&a, &b, 0}};
  const auto differ = [&](size_t step, const std::string& what) {
    std::string path;
    for (; step != 0; step = steps[step].parent) path = "/" + steps[step].name + path;
    return (path.empty() ? "/" : path) + ": " + what;
  };
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    const Json& x = *next.a;
    const Json& y = *next.b;
    if (x.type() != y.type()) return differ(next.step, std::string(x.type_name()) + " vs " + y.type_name());
    if (x.is_object()) {
      const auto& xs = x.get_ref<const Json::object_t&>();
      const auto& ys = y.get_ref<const Json::object_t&>();
      if (xs.size() != ys.size()) return differ(next.step, "member counts differ");
      for (auto xi = xs.begin(), yi = ys.begin(); xi != xs.end(); ++xi, ++yi) {
        if (xi->first != yi->first) return differ(next.step, "key " + xi->first + " vs " + yi->first);
        steps.push_back({next.step, xi->first});
        pending.push_back({&xi->second, &yi->second, steps.size() - 1});
      }
    } else if (x.is_array()) {
      if (x.size() != y.size()) return differ(next.step, "element counts differ");
      for (size_t i = 0; i < x.size(); ++i) {
        steps.push_back({next.step, std::to_string(i)});
        pending.push_back({&x[i], &y[i], steps.size() - 1});
      }
    } else if (x.is_number_float()) {
      const double dx = x.get<double>();
      const double dy = y.get<double>();
      if (std::memcmp(&dx, &dy, sizeof dx) != 0) return differ(next.step, x.dump() + " vs " + y.dump());
    } else if (x != y) {
      return differ(next.step, x.dump() + " vs " + y.dump());
    }
  }
  return "";
}

// The text for a failure message: escaped, and cut when long.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, 160)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return text.size() > 160 ? shown + "... (" + std::to_string(text.size()) + " bytes)" : shown;
}

// How deep a value nests, by the walk: the least limit it does not exceed.
int NestingDepth(const Json& value) {
  int low = 0;
  int high = 1 << 20;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (engine::JsonNestsDeeperThan(value, middle))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// ParseJson gives what nlohmann gives (value with its number types, or status and error text), and
// the quick reader never takes a text nlohmann refuses nor reads one differently; the depth it
// measures on the way is the walk's. True when the quick reader took the text.
bool ExpectReadAsNlohmannReadsIt(std::string_view original) {
  // In a heap block of its exact size, so the sanitizer build catches a read past its end.
  const std::vector<char> bytes(original.begin(), original.end());
  const std::string_view text(bytes.data(), bytes.size());
  const engine::JsonParse expected = NlohmannParse(text);
  const engine::JsonParse parse = engine::ParseJson(text);
  EXPECT_EQ(parse.status, expected.status) << Shown(text);
  EXPECT_EQ(parse.error, expected.error) << Shown(text);
  EXPECT_EQ(Difference(parse.value, expected.value), "") << Shown(text);
  Json quick;
  int depth = -2;
  if (!engine::TryReadJson(text, quick, &depth)) return false;
  EXPECT_EQ(expected.status, JsonStatus::Ok) << "the quick reader took a text nlohmann refuses: " << Shown(text);
  EXPECT_EQ(Difference(quick, expected.value), "") << Shown(text);
  EXPECT_EQ(parse.depth, depth) << Shown(text);
  const int walked = NestingDepth(expected.value);
  if (depth != -1) {
    EXPECT_EQ(depth, walked) << Shown(text);
  }
  for (const int limit : {0, 1, 2, walked - 1, walked, 256})
    EXPECT_EQ(parse.NestsDeeperThan(limit), engine::JsonNestsDeeperThan(expected.value, limit))
        << Shown(text) << " limit " << limit;
  return true;
}

TEST(JsonReaderTest, ValidTextsReadAsNlohmannReadsThem) {
  const struct {
    std::string_view text;
    bool quick;  // the quick reader must take it; the others may go to nlohmann
  } cases[] = {
      // Literals and white space.
      {"true", true}, {"false", true}, {"null", true}, {" \t\r\n[ true , false,null ] \n", true},
      // Whole numbers: unsigned when not negative, signed when negative, double past 64 bits.
      {"0", true}, {"-0", true}, {"7", true}, {"-7", true}, {"999999999999999999", true},
      {"-999999999999999999", true}, {"1000000000000000000", true}, {"18446744073709551615", true},
      {"18446744073709551616", true}, {"99999999999999999999", true}, {"-9223372036854775808", true},
      {"-9223372036854775809", true}, {"9007199254740993", true},
      // Fractions and exponents are doubles, however whole.
      {"0.0", true}, {"-0.0", true}, {"1.0", true}, {"0.1", true}, {"0.3", true}, {"-4.333333", true},
      {"2.1666665", true}, {"1e5", true}, {"1E5", true}, {"1e+5", true}, {"1e-5", true}, {"-1.5E-3", true},
      {"0e0", true}, {"-0e-0", true}, {"1e22", true}, {"1e23", true}, {"1e-22", true}, {"1.5e-22", true},
      {"9007199254740992.0", true}, {"9007199254740993.0", true}, {"123456789012345678e-5", true},
      {"3.14159265358979323846", true}, {"0.30000000000000004", true}, {"1.7976931348623157e308", true},
      {"2.2250738585072014e-308", true}, {"1e0000000000000000000022", true}, {"0.000000000000000000001e21", true},
      {"1.00000000000000011102230246251565404236316680908203125", true},
      {"0e99999999", true}, {"4.9e-324", false}, {"1e-400", false}, {"-1e-400", false},
      // Strings: escapes, \u with surrogate pairs, UTF-8 of every length up to its limits.
      {R"("")", true}, {R"("plain text")", true}, {R"("\" \\ \/ \b \f \n \r \t")", true},
      {R"("\u0000")", true}, {R"("\u0041\u00e9\u00E9\u20ac\uffff")", true}, {R"("\ud83d\ude00\uDBFF\uDFFF")", true},
      {"\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \x7f\"", true},
      {"\"\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf\"", true},
      {"\"\\n\xc3\xa9\\u00e9x\\t\"", true},
      // Containers.
      {"[]", true}, {"{}", true}, {"[ ]", true}, {"{ \n}", true}, {"[[],{},[[]],{\"a\":{}}]", true},
      {R"({ "a" : [ 1 , -2.5 , "x" ] , "b" : { "c" : null } })", true}, {R"({"":0,"\u0000":1})", true},
      // A repeated key keeps its first place and takes the last value, whatever the values are.
      {R"({"a":1,"b":2,"a":3})", true}, {R"({"a":{"x":1},"b":[],"a":[2,{"y":3}]})", true},
      {R"({"a":1,"\u0061":2,"a\u0000":3})", true}, {R"({"k":1,"k":2,"k":3})", true},
      // What nlohmann takes beyond RFC 8259: a byte-order mark, and a NUL ending the text.
      {"\xEF\xBB\xBF{\"a\":1}", false}, {"[1]\0trailing"sv, false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(NlohmannParse(c.text).status, JsonStatus::Ok) << Shown(c.text);
    const bool quick = ExpectReadAsNlohmannReadsIt(c.text);
    if (c.quick) {
      EXPECT_TRUE(quick) << "the quick reader gave up on " << Shown(c.text);
    }
  }
}

// Numbers of every digit count up to 20, with and without a point, sign and exponent, inside and
// past the range of the quick conversion: each must come out as the same double (or integer type).
TEST(JsonReaderTest, ManyNumbersReadAsNlohmannReadsThem) {
  std::string text = "[";
  uint64_t mix = 88172645463325252u;
  for (int i = 0; i < 30000; ++i) {
    mix ^= mix << 13;
    mix ^= mix >> 7;
    mix ^= mix << 17;
    const std::string digits = std::to_string(mix).substr(0, 1 + i % 20);
    if (i % 5 == 0) text += '-';
    if (i % 7 == 0) {
      text += i % 4 == 0 ? "0.000" : "0.";
      text += digits;
    } else if (i % 2 == 0 && digits.size() > 1) {
      const size_t point = 1 + (mix >> 40) % (digits.size() - 1);
      text.append(digits, 0, point);
      text += '.';
      text.append(digits, point);
    } else {
      text += digits;
    }
    if (i % 3 == 0) {
      text += i % 6 == 0 ? "e-" : "E+";
      text += std::to_string((mix >> 20) % 40);
    }
    text += ',';
  }
  text.back() = ']';
  EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(text));
}

TEST(JsonReaderTest, RepeatedKeysInLargeObjectsKeepTheFirstPlaceAndTheLastValue) {
  EXPECT_EQ(engine::WriteJson(engine::ParseJson(R"({"a":1,"b":2,"a":3})").value), R"({"a":3,"b":2})");
  std::string distinct = "{";
  for (int i = 0; i < 40; ++i) distinct += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  std::string repeated = distinct + "\"key7\":\"again\",\"key39\":[]}";
  distinct.back() = '}';
  EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(distinct));
  EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(repeated));
  EXPECT_EQ(engine::ParseJson(repeated).value.size(), 40u);
  // The value a repeated key drops may be the deepest one: the depth is then left to the walk.
  for (const char* dropped : {R"({"a":[[[1]]],"a":1})", R"([{"a":{"b":[]},"a":[]}])"}) {
    EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(dropped));
    EXPECT_EQ(engine::ParseJson(dropped).depth, -1) << dropped;
  }
}

TEST(JsonReaderTest, BadTextsGiveNlohmannsStatusAndErrorText) {
  const std::string_view cases[] = {
      // Empty.
      "", " \n\t ", "\f\v",
      // Structure.
      "{", "}", "[", "]", "[1,", "[1,]", "[,1]", "[1 2]", "[1}", "{\"a\":1]", "{\"a\"}", "{\"a\":}", "{\"a\" 1}",
      "{\"a\":1,}", "{,}", "{1:2}", "{'a':1}", "{\"a\":1 \"b\":2}", "1 2", "{} x", "[]]", "[1]\x01", "\f1", "\v[]",
      "\xEF\xBB{}", "\xEF\xBB\xBF",
      // Literals.
      "nul", "tru", "fals", "falsey", "nulll", "True", "NULL", "NaN", "Infinity", "-Infinity",
      // Numbers.
      "-", "+1", "01", "-01", "00", "1.", ".5", "-.5", "1.e5", "1e", "1e+", "1E-", "0x10", "1.5.3", "--1", "1e5.5",
      "1E400", "-1e400", "1e99999999999999999999",
      "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
      // Strings: ends, escapes, surrogates.
      "\"", "\"abc", "\"\\\"", "\"\\", "\"\\x\"", "\"\\U0041\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\ud83d\"",
      "\"\\ud83d\\u0041\"", "\"\\ud83d\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"", "\"\\ud83d\\\"", "\"\\ud83d\\ude0\"",
      // Strings: control characters and bytes that are not UTF-8.
      "\"a\nb\"", "\"\t\"", "\"\x01\"", "\"\x1f\"", "\"a\0b\""sv, "\"\xff\"", "\"\x80\"", "\"\xc0\xaf\"",
      "\"\xc1\xbf\"", "\"\xc3\"", "\"\xc3", "\"\xc3\x28\"", "\"\xe0\x80\x80\"", "\"\xe0\x9f\xbf\"", "\"\xed\xa0\x80\"",
      "\"\xed\xbf\xbf\"", "\"\xe2\x82\"", "\"\xf0\x80\x80\x80\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xf4\x90\x80\x80\"",
      "\"\xf5\x80\x80\x80\"", "\"\xf8\x88\x80\x80\x80\"", "\"\xf0\x9f\x98\"",
      // Keys are strings too.
      "{\"\xff\":1}", "{\"\\ude00\":1}", "{\"a\nb\":1}",
  };
  for (const std::string_view text : cases) {
    ASSERT_NE(NlohmannParse(text).status, JsonStatus::Ok) << Shown(text);
    EXPECT_FALSE(ExpectReadAsNlohmannReadsIt(text));
  }
}

// Every cut, every dropped byte and every byte swapped for one that matters to a reader, in a
// text that has a bit of everything.
TEST(JsonReaderTest, EveryCutAndOneByteChangeOfATextReadsAsNlohmannReadsIt) {
  const std::string sample = "{\"a\":[1,-2,3.5e-1,0,true,false,null],\"s\":\"x\\u00e9\\ud83d\\ude00\\n\",\"u\":\"caf\xc3\xa9\","
                             "\"o\":{\"k\":{}, \"l\":[ ]},\"n\":-0.0,\"big\":18446744073709551616,\"a\":1E2}";
  ASSERT_TRUE(ExpectReadAsNlohmannReadsIt(sample));
  const char swaps[] = {'"', '\\', '{', '}', '[', ']', ',', ':', ' ', '\t', '0', '9', '-', '+', '.', 'e',
                        'u', 'x', 'n', '\0', '\x01', '\x7f', '\x80', '\xbf', '\xc3', '\xed', '\xf4', '\xff'};
  for (size_t i = 0; i <= sample.size(); ++i) {
    ExpectReadAsNlohmannReadsIt(std::string_view(sample).substr(0, i));
    if (i == sample.size()) break;
    ExpectReadAsNlohmannReadsIt(std::string(sample).erase(i, 1));
    for (const char swap : swaps) {
      std::string changed = sample;
      changed[i] = swap;
      ExpectReadAsNlohmannReadsIt(changed);
    }
  }
}

TEST(JsonReaderTest, EveryJsonAssetReadsAsNlohmannReadsIt) {
  int bakedLevels = 0;
  for (const char* variable : {"RACE_ASSETS", "RACE_GENERATED_ASSETS"}) {
    const char* root = std::getenv(variable);
    ASSERT_NE(root, nullptr) << variable;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(text)) << "the quick reader gave up on the game's own file";
      bakedLevels += entry.path().parent_path().filename() == "LevelPrefabs";
    }
  }
  EXPECT_GT(bakedLevels, 0) << "no baked level under RACE_GENERATED_ASSETS";
}

TEST(JsonReaderTest, DeepNestingReadsAsNlohmannReadsItWithoutACrash) {
  constexpr size_t kDepth = 100000;
  const std::string opened(kDepth, '[');
  const std::string arrays = opened + std::string(kDepth, ']');
  std::string objects;
  for (size_t i = 0; i < kDepth; ++i) objects += "{\"a\":";
  objects += "[1]" + std::string(kDepth, '}');
  for (const std::string& text : {opened, opened + "1", arrays.substr(0, arrays.size() - 1), arrays + "]",
                                  objects.substr(0, objects.size() - 1)})
    EXPECT_FALSE(ExpectReadAsNlohmannReadsIt(text)) << Shown(text);
  EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(arrays));
  EXPECT_TRUE(ExpectReadAsNlohmannReadsIt(objects));
}

}  // namespace
