/*
 * Counts up from 1, so 0 can mean no token.
 */
#include "framework/utils/callback.h"

namespace framework::detail {

uint64_t NextCallbackToken() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace framework::detail
