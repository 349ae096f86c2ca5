/*
 * Holds the records that the analytics collector fills and engine::ToJson turns into text by way
 * of `visit`. The strings given to the visitor are the keys, so they and not the member names
 * decide what a report contains.
 */
#pragma once
// The custom data the level, boss and death events carry, as JSON text: fields in this order.
#include <string>

namespace game {

// Filled by position in the collector, so swapping these two strings would compile and mix up the
// values.
struct LevelStartCustomData {
  std::string carNameAndLevel;
  std::string matchType;

  template <class V>
  void visit(V& v) {
    v("carNameAndLevel", carNameAndLevel);
    v("matchType", matchType);
  }
};

struct LevelCompleteCustomData {
  std::string carNameAndLevel;
  std::string matchType;
  // The counts are those gathered since the level start; `place` stays 0 if no place change was
  // announced.
  int falls = 0;
  int obstacles = 0;
  int place = 0;

  template <class V>
  void visit(V& v) {
    v("carNameAndLevel", carNameAndLevel);
    v("matchType", matchType);
    v("falls", falls);
    v("obstacles", obstacles);
    v("place", place);
  }
};

struct LevelFailCustomData {
  std::string carNameAndLevel;
  std::string matchType;

  template <class V>
  void visit(V& v) {
    v("carNameAndLevel", carNameAndLevel);
    v("matchType", matchType);
  }
};

struct BossSkipCustomData {
  std::string carNameAndLevel;
  std::string matchType;
  // Carried here because the boss skip goes out as a custom event, which has no separate level
  // name argument.
  std::string levelTag;
  int falls = 0;
  int obstacles = 0;
  int place = 0;

  template <class V>
  void visit(V& v) {
    v("carNameAndLevel", carNameAndLevel);
    v("matchType", matchType);
    v("levelTag", levelTag);
    v("falls", falls);
    v("obstacles", obstacles);
    v("place", place);
  }
};

struct PlayerDeathCustomData {
  std::string levelTag;
  std::string carNameAndLevel;
  int death_number = 0;
  // Position, time and distance are rounded to whole numbers, so 12.6 becomes 13.
  int x = 0;
  int y = 0;
  int z = 0;
  int t = 0;
  int distanceFromStart = 0;
  std::string reason;

  template <class V>
  void visit(V& v) {
    v("levelTag", levelTag);
    v("carNameAndLevel", carNameAndLevel);
    v("death_number", death_number);
    v("x", x);
    v("y", y);
    v("z", z);
    v("t", t);
    v("distanceFromStart", distanceFromStart);
    v("reason", reason);
  }
};

}  // namespace game
