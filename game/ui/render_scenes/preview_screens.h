#pragma once
// The race camera draws nothing while any preview screen (offer, upgrade) covers it. Screens hold
// a PreviewScreenHold while they cover the race; the camera comes back when the last is released,
// so consecutive screens never depend on which one's animation ended first.
namespace game {

class PreviewScreens {
 public:
  static int OpenCount() { return s_Open; }

 private:
  friend class PreviewScreenHold;
  static void Change(int delta);
  static inline int s_Open = 0;
};

class PreviewScreenHold {
 public:
  PreviewScreenHold() = default;
  PreviewScreenHold(const PreviewScreenHold&) = delete;
  PreviewScreenHold& operator=(const PreviewScreenHold&) = delete;
  ~PreviewScreenHold() { Release(); }

  // Each is idempotent: one hold counts once.
  void Acquire();
  void Release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace game
