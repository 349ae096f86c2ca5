#pragma once
// Fixed-capacity lock-free queue for exactly one producer thread and one consumer thread.
// Items are moved in and out of preallocated slots: pushing and popping never allocate.
#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

template <typename T, size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

 public:
  // Producer side. False (and the item untouched) when full.
  bool TryPush(T&& item) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    slots_[tail & (Capacity - 1)] = std::move(item);
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Consumer side. False when empty.
  bool TryPop(T& out) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    out = std::move(slots_[head & (Capacity - 1)]);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> slots_{};
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
