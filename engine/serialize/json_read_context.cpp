#include "engine/serialize/json_read_context.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {

void JsonReadContext::Report(std::string_view problem) const {
  const std::string subject = path_.empty() ? std::string("the JSON") : Format("JSON field '{0}'", path_);
  if (source_.empty())
    Log::Error(Format("{0} {1}", subject, problem));
  else
    Log::Error(Format("{0}: {1} {2}", source_, subject, problem));
}

JsonReadContext::Scope::Scope(JsonReadContext& context, std::string_view field)
    : context_(context), size_(context.path_.size()) {
  if (!context_.path_.empty()) context_.path_ += '.';
  context_.path_ += field;
}

JsonReadContext::Scope::Scope(JsonReadContext& context, size_t index) : context_(context), size_(context.path_.size()) {
  context_.path_ += '[';
  context_.path_ += std::to_string(index);
  context_.path_ += ']';
}

}  // namespace engine
