#pragma once
// A quick reader of JSON text that builds the `Json` value directly, each object and array made once
// at its final size. It takes only text it fully understands and gives for it exactly the value
// nlohmann's parser gives (number types, duplicate keys and all). On anything else (bad text, a
// number past double's range, a byte-order mark) it gives up, so the caller can hand the text to
// nlohmann's parser for its value or its error text.
#include <string_view>

#include "engine/serialize/json_text.h"

namespace engine {

// True with `out` set when the reader took the whole text; false, `out` untouched, otherwise.
// Never reads outside `text` and keeps its own stack, so any depth of nesting is safe. `depth`, when
// given, gets how deep objects and arrays nest in `out` (as JsonNestsDeeperThan counts), or -1 when
// the reader could not tell (a repeated key dropped a value).
bool TryReadJson(std::string_view text, Json& out, int* depth = nullptr);

}  // namespace engine
