// iconbake <icon folder> <output folder>: bakes the SVG icons into ui_atlas.png and ui_atlas.json.
#include <cstdio>
#include <string>

#include "tools/iconbake/icon_baker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: iconbake <icon folder> <output folder>\n");
    return 2;
  }
  std::string error;
  if (!iconbake::BakeAtlas(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "iconbake: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
