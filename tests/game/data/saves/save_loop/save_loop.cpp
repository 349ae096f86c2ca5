// Test-only: loads the saved profile from the data folder given by RACE_DATA_DIR, then adds one
// coin and saves, again and again, reporting each save the store committed. The kill tests kill
// it at random moments and check that nothing it reported saved is lost.
//
//   save_loop SAVES [wait]   SAVES: how many saves to try (-1: until killed); "wait": read one
//                            line from stdin after loading, before the first save.
// Output lines (other lines are the game's log):
//   @@loaded <coins> <New|Store|Backup> <1: store readable, 0: not>
//   @@saved <coins>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/data/profile/player_profile.h"
#include "game/data/the.h"

namespace {

void Report(const std::string& line) {
  const std::string text = "@@" + line + "\n";
  // Unbuffered, so that a line sent before a kill is never lost in a buffer.
  if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(3);
}

const char* SourceName(game::SavedRecordLoad::Source source) {
  switch (source) {
    case game::SavedRecordLoad::Source::Store: return "Store";
    case game::SavedRecordLoad::Source::Backup: return "Backup";
    default: return "New";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: save_loop SAVES [wait]\n";
    return 2;
  }
  const int saves = std::atoi(argv[1]);
  const game::SavedRecordLoad load = game::PlayerProfile::Load();
  game::PlayerProfile& profile = *game::The::PlayerProfile();
  Report("loaded " + std::to_string(profile.CurrencyAmount()) + " " + SourceName(load.source) + " " +
         (load.storeReadable ? "1" : "0"));
  if (argc > 2 && std::string(argv[2]) == "wait") {
    std::string line;
    std::getline(std::cin, line);
  }
  for (int i = 0; saves < 0 || i < saves; ++i) {
    profile.AddCurrency(1, game::ECurrencyIncomeSource::Chest);
    if (profile.Save()) Report("saved " + std::to_string(profile.CurrencyAmount()));
  }
  return 0;
}
