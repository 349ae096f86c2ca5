#pragma once
// Array and list helpers. Arrays are vectors; a missing array is a null pointer.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace framework {

// A uniform pick; an empty array gives a default value and an error in the log.
template <typename T>
T GetRandom(const std::vector<T>& array) {
  if (array.empty()) {
    engine::Log::Error("GetRandom: the array is empty.");
    return T{};
  }
  return array[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
}

template <typename T>
bool Contains(const std::vector<T>& array, const T& element) {
  for (const T& item : array)
    if (item == element) return true;
  return false;
}

// The index of the first null element and true; -1 and false when there is none.
template <typename T>
bool IsAnyNullInside(const std::vector<T>& array, int& nullRefIndex) {
  for (size_t i = 0; i < array.size(); ++i) {
    if (array[i] == nullptr) {
      nullRefIndex = static_cast<int>(i);
      return true;
    }
  }
  nullRefIndex = -1;
  return false;
}

template <typename T>
bool IsNullOrEmpty(const std::vector<T>* array) {
  return array == nullptr || array->empty();
}

// A new array with `element` at `index`; a negative index appends. Throws std::out_of_range past the end.
template <typename T>
std::vector<T> Add(const std::vector<T>& array, const T& element, int index) {
  if (index > static_cast<int>(array.size())) throw std::out_of_range("Add: the index is past the end of the array.");
  std::vector<T> result;
  result.reserve(array.size() + 1);
  const size_t at = index < 0 ? array.size() : static_cast<size_t>(index);
  result.insert(result.end(), array.begin(), array.begin() + static_cast<std::ptrdiff_t>(at));
  result.push_back(element);
  result.insert(result.end(), array.begin() + static_cast<std::ptrdiff_t>(at), array.end());
  return result;
}

// A new array without the element at `index`. Throws std::out_of_range outside the array.
template <typename T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
  if (index < 0 || index >= static_cast<int>(array.size()))
    throw std::out_of_range("RemoveAt: the index is outside the array.");
  std::vector<T> result(array);
  result.erase(result.begin() + index);
  return result;
}

// Without the first element equal to `element`; the same array when there is none.
template <typename T>
std::vector<T> Remove(const std::vector<T>& array, const T& element) {
  for (size_t i = 0; i < array.size(); ++i)
    if (array[i] == element) return RemoveAt(array, static_cast<int>(i));
  return array;
}

// Calls the callback (or callback list) when it is not null.
template <typename F, typename... Args>
void InvokeSafely(const F& action, Args&&... args) {
  if (action) action(std::forward<Args>(args)...);
}

}  // namespace framework
