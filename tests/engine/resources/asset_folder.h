#pragma once
// A throw-away pair of asset roots for one test, with a current ResourceStore over them.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/resource_store.h"

namespace test {

class AssetFolder {
 public:
  AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "assets-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base = pattern;
    std::filesystem::create_directories(base / "source");
    std::filesystem::create_directories(base / "generated");
    store = std::make_unique<engine::ResourceStore>(engine::AssetRoots{base / "generated", base / "source"});
  }
  ~AssetFolder() {
    store.reset();
    std::filesystem::remove_all(base);
  }

  // Writes `text` to <root>/<relative>, making folders.
  void Write(const std::string& relative, const std::string& text, const char* root = "source") const {
    const std::filesystem::path file = base / root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path base;
  std::unique_ptr<engine::ResourceStore> store;
};

}  // namespace test
