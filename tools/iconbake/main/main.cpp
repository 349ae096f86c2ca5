// iconbake <icon folder> <output folder> [<catalogue folder>]: bakes the SVG icons, and the icons
// generated for the catalogues' items, into ui_atlas.png and ui_atlas.json.
#include <cstdio>
#include <string>

#include "tools/iconbake/icon_baker.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: iconbake <icon folder> <output folder> [<catalogue folder>]\n");
    return 2;
  }
  std::string error;
  if (!iconbake::BakeAtlas(argv[1], argv[2], &error, argc == 4 ? argv[3] : "")) {
    std::fprintf(stderr, "iconbake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
