#pragma once
// The argument record of a window: made and owned by the caller, read by the window each time it
// is shown. Windows hand control back only through the callbacks in their record.
namespace game {

struct UIWindowParameters {
  virtual ~UIWindowParameters() = default;
};

}  // namespace game
