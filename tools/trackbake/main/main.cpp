// trackbake <generated-assets-root> <description.json>...
// Bakes each track description into <root>/LevelPrefabs/<name>.json. A description the game could
// not use is refused with its problems on stderr, and the tool exits with 1.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "engine/serialize/record.h"
#include "tools/trackbake/track_baker.h"

namespace {

// Stops at the first stage that fails, with a message naming the file. The output folder is not
// touched until the whole track has baked without problems.
bool BakeFile(const std::filesystem::path& root, const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::ResourceStore::ReadFile(file);
  trackbake::TrackDescription description;
  if (!text) {
    std::cerr << "trackbake: " << file.string() << ": cannot be read\n";
    return false;
  }
  if (const engine::JsonReadResult read = engine::FromJson(*text, description, file.string()); !read) {
    std::cerr << "trackbake: " << file.string() << ": " << read.error << "\n";
    return false;
  }
  // The output takes its name from the description, so this check makes `x.json` bake to `x.json`
  // and keeps a stray name from replacing another track's template.
  if (description.name != file.stem().string()) {
    std::cerr << "trackbake: " << file.string() << ": the name \"" << description.name
              << "\" must match the file name\n";
    return false;
  }
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  if (!baked.ok()) {
    // Prints the whole list, so an author can mend several mistakes after one run.
    for (const std::string& problem : baked.problems) std::cerr << "trackbake: " << file.string() << ": " << problem << "\n";
    return false;
  }
  const std::filesystem::path folder = root / "LevelPrefabs";
  std::filesystem::create_directories(folder);
  const std::filesystem::path output = folder / (description.name + ".json");
  // Written beside the final file, so the rename stays within one folder and an existing template
  // remains in place until the new one takes over.
  const std::filesystem::path temporary = folder / (description.name + ".json.tmp");
  {
    // The enclosing block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << engine::WriteJson(trackbake::WriteLevelTemplate(description, baked.slices));
    if (!out) {
      std::cerr << "trackbake: cannot write " << temporary.string() << "\n";
      return false;
    }
  }
  std::filesystem::rename(temporary, output);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Needs the root and at least one description. Wrong usage exits with 2, which keeps it apart
  // from a failed bake.
  if (argc < 3) {
    std::cerr << "usage: trackbake <generated-assets-root> <description.json>...\n";
    return 2;
  }
  bool ok = true;
  // The call stands left of `&&`, so the remaining files are still baked after one has failed.
  for (int i = 2; i < argc; ++i) ok = BakeFile(argv[1], argv[i]) && ok;
  return ok ? 0 : 1;
}
