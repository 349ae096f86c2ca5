/*
 * Sorts the indices of the items by height, then tries ever larger squares until one takes them
 * all. With padding 4, three 30 x 20 items fail at 64: each shelf holds one, the third would start
 * at y = 52, and 52 + 20 + 4 = 76, so 128 is tried.
 */
#include "tools/iconbake/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace iconbake {
namespace {

// Shelf packing at one atlas size; false when the shelves run past the bottom.
bool PackAt(const std::vector<PackItem>& items, const std::vector<size_t>& order, int size, int padding,
            std::vector<PackedRect>& out) {
  int x = padding;
  int y = padding;
  int shelfHeight = 0;
  for (const size_t i : order) {
    const PackItem& item = items[i];
    // Wrapping can't help an item wider than a whole shelf.
    if (item.width + 2 * padding > size) return false;
    if (x + item.width + padding > size) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    if (y + item.height + padding > size) return false;
    // Written at the item's own index, so the results keep the caller's order despite the sorting.
    out[i] = {item.name, x, y, item.width, item.height};
    x += item.width + padding;
    shelfHeight = std::max(shelfHeight, item.height);
  }
  return true;
}

}  // namespace

std::optional<PackResult> PackAtlas(const std::vector<PackItem>& items, int padding, int maxSize) {
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].width > items[b].width;
  });
  for (int size = 64; size <= maxSize; size *= 2) {
    std::vector<PackedRect> rects(items.size());
    if (PackAt(items, order, size, padding, rects)) return PackResult{size, std::move(rects)};
  }
  return std::nullopt;
}

}  // namespace iconbake
