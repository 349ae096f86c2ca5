#pragma once
// A plain engine-side notification with subscription tokens (scene loaded, window resized...).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Token = uint64_t;
  Token Subscribe(std::function<void(Args...)> handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  // Walks a snapshot, so handlers may subscribe or unsubscribe while it is raised.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.handler(args...);
  }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> handler;
  };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
