/*
 * Turns a name into a mesh of small boxes: a backing board, two frame bars and one box for each
 * lit cell of a letter's 5 by 7 pattern. OnEnable looks up the current boss, compares its name
 * with the last one shown and hands a fresh mesh to the object's MeshFilter when they differ.
 * BuildMesh keeps no state, so the same name and cell size give the same geometry.
 */
#include "game/flow/boss/boss_name_banner.h"

#include <array>
#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {
namespace {

// The patterns below must match these sizes, since BuildMesh indexes rows and columns by them.
// Letters advance by one column more than the width, which leaves the gap between them.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
using Glyph = std::array<const char*, kGlyphHeight>;

// Top row first; '#' is a lit cell.
constexpr std::array<Glyph, 26> kLetters{{
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},  // I
    {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
}};
constexpr Glyph kDash{".....", ".....", ".....", "#####", ".....", ".....", "....."};

constexpr engine::Color32 kBoard{28, 10, 12, 255};
constexpr engine::Color32 kFrame{235, 190, 40, 255};
constexpr engine::Color32 kLetter{255, 236, 170, 255};

const Glyph* GlyphOf(char c) {
  // The cast is required: std::toupper is undefined for a negative char, which a non-ASCII byte
  // can be.
  const int upper = std::toupper(static_cast<unsigned char>(c));
  if (upper >= 'A' && upper <= 'Z') return &kLetters[static_cast<size_t>(upper - 'A')];
  return c == '-' ? &kDash : nullptr;
}

}  // namespace

std::shared_ptr<engine::Mesh> BossNameBanner::BuildMesh(std::string_view name, float cellSize) {
  // The last letter needs no gap after it: three letters take 3 * 6 - 1 = 17 columns. An empty
  // name gives -1, which the next line raises to 0.
  const int columns = static_cast<int>(name.size()) * (kGlyphWidth + 1) - 1;
  const float textWidth = static_cast<float>(std::max(columns, 0)) * cellSize;
  // A margin of three cells on either side and two above and below. Three letters at a cell size
  // of 0.12 give a board 2.76 wide and 1.32 high.
  const float boardWidth = textWidth + 6.0f * cellSize;
  const float boardHeight = (kGlyphHeight + 4) * cellSize;
  engine::MeshBuilder builder;
  // The board faces -z, towards the cars behind the entrance.
  builder.AddBox({0.0f, 0.0f, 0.0f}, {boardWidth, boardHeight, 0.2f}, kBoard);
  // The bars reach from z = -0.2 to 0.1, so they stand out in front of the board's face at -0.1.
  builder.AddBox({0.0f, boardHeight * 0.5f, -0.05f}, {boardWidth + 0.2f, 0.16f, 0.3f}, kFrame);
  builder.AddBox({0.0f, -boardHeight * 0.5f, -0.05f}, {boardWidth + 0.2f, 0.16f, 0.3f}, kFrame);
  // Centre of the first column, half a cell in from the text's left edge. For 17 columns of 0.12
  // it is -0.96, and the last column lands at 0.96, so the text is centred.
  const float left = -textWidth * 0.5f + cellSize * 0.5f;
  // Centre of the top row: 0.36 at a cell size of 0.12, with row 6 at -0.36.
  const float top = (kGlyphHeight - 1) * cellSize * 0.5f;
  for (size_t i = 0; i < name.size(); ++i) {
    const Glyph* glyph = GlyphOf(name[i]);
    // A character without a glyph still takes up its place, because x is worked out from the index
    // i; a space therefore leaves a blank as wide as a letter.
    if (glyph == nullptr) continue;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((*glyph)[static_cast<size_t>(row)][column] != '#') continue;
        // Seen from the cars (looking along +z) the text reads along +x.
        const float x = left + static_cast<float>(static_cast<int>(i) * (kGlyphWidth + 1) + column) * cellSize;
        const float y = top - static_cast<float>(row) * cellSize;
        // The boxes fill nine tenths of a cell, so a thin line of board shows between them. Their
        // depth runs from -0.2 to -0.1, which rests them on the board's face.
        builder.AddBox({x, y, -0.15f}, {cellSize * 0.9f, cellSize * 0.9f, 0.1f}, kLetter);
      }
    }
  }
  return builder.Finish("BossNameBanner");
}

void BossNameBanner::OnEnable() {
  const BossParameters* boss = BossFightHelper::CurrentBoss();
  const std::string name = boss != nullptr ? boss->Name : std::string();
  // The built flag covers the first showing: with no boss the name is empty and equals the initial
  // shownName, yet the blank board must still be made.
  if (built && name == shownName) return;
  shownName = name;
  built = true;
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(BuildMesh(shownName, cellSize));
}

}  // namespace game
