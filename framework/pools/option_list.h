#pragma once
// A named, selectable list of values (developer menu choices).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/string_format.h"

namespace framework {

template <typename T>
class OptionList {
 public:
  OptionList() = default;
  // Each value named by its text form, in order.
  template <typename Range>
  explicit OptionList(const Range& options) {
    for (const T& option : options) Options.emplace_back(engine::Format("{0}", option), option);
    UpdateNames();
  }

  void Add(const T& option) { Add(engine::Format("{0}", option), option); }
  // Duplicate names and values are kept.
  void Add(std::string name, const T& option) {
    Options.emplace_back(std::move(name), option);
    UpdateNames();
  }
  // Leaves SelectedIndex as it is.
  void Clear() {
    Options.clear();
    UpdateNames();
  }

  // The first pair holding the value, else -1.
  void Select(const T& option) { SelectedIndex_ = IndexOf(option); }
  void SelectByIndex(int optionIndex) { SelectedIndex_ = optionIndex >= 0 && optionIndex < Count() ? optionIndex : -1; }

  // Throw std::out_of_range outside the list (or with nothing selected).
  const T& GetOption(int index) const { return Options.at(static_cast<size_t>(index)).second; }
  const T& SelectedOption() const { return GetOption(SelectedIndex_); }

  // Null when no pair holds the value.
  const std::string* GetOptionNameByValue(const T& value) const {
    const int index = IndexOf(value);
    return index >= 0 ? &Options[static_cast<size_t>(index)].first : nullptr;
  }

  bool HasSelection() const { return SelectedIndex_ >= 0; }
  int SelectedIndex() const { return SelectedIndex_; }
  int Count() const { return static_cast<int>(Names_.size()); }
  const std::vector<std::string>& Names() const { return Names_; }

  std::vector<std::pair<std::string, T>> Options;

 private:
  int IndexOf(const T& value) const {
    for (size_t i = 0; i < Options.size(); ++i)
      if (Options[i].second == value) return static_cast<int>(i);
    return -1;
  }
  void UpdateNames() {
    Names_.clear();
    for (const auto& option : Options) Names_.push_back(option.first);
  }

  int SelectedIndex_ = -1;
  std::vector<std::string> Names_;
};

}  // namespace framework
