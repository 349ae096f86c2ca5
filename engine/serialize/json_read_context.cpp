/*
 * Turns the steps that live scopes have pushed into a path for an error line; with no steps, the
 * line speaks of the JSON as a whole.
 */
#include "engine/serialize/json_read_context.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {

void JsonReadContext::Report(std::string_view problem) const {
  const std::string fields = path();
  const std::string subject = fields.empty() ? std::string("the JSON") : Format("JSON field '{0}'", fields);
  if (source_.empty())
    Log::Error(Format("{0} {1}", subject, problem));
  else
    Log::Error(Format("{0}: {1} {2}", source_, subject, problem));
}

std::string JsonReadContext::path() const {
  std::string text;
  for (const Step& step : path_) {
    if (step.index != kField) {
      text += '[';
      text += std::to_string(step.index);
      text += ']';
    } else {
      // Index 0 and then field `name` give "[0].name"; a leading field gets no dot.
      if (!text.empty()) text += '.';
      text += step.field;
    }
  }
  return text;
}

}  // namespace engine
