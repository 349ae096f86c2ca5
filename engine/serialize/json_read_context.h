#pragma once
// Where a JSON read is, for its log lines ("<source>: field 'a.b[2]' ..."), and the ids of the
// object tree a template is building, for reference fields.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;

// The objects and components of a tree being built from a template, by their ids in the file.
class ObjectLinks {
 public:
  virtual ~ObjectLinks() = default;
  virtual GameObject* FindObject(std::string_view id) const = 0;
  virtual Component* FindComponent(std::string_view id) const = 0;
};

class JsonReadContext {
 public:
  explicit JsonReadContext(std::string_view source = {}, const ObjectLinks* links = nullptr)
      : source_(source), links_(links) {}

  const std::string& source() const { return source_; }
  // "a.b[2]": built only when asked, since almost every read succeeds.
  std::string path() const;
  const ObjectLinks* links() const { return links_; }

  // Logs one error line naming the source and the current field.
  void Report(std::string_view problem) const;
  void ReportWrongType() const { Report("has the wrong type; keeping its default"); }

  // Enters a field or an array element for the lifetime of the returned scope.
  class Scope {
   public:
    // `field` must outlive the scope (the field names of a `visit` do).
    Scope(JsonReadContext& context, std::string_view field) : context_(context) {
      context_.path_.push_back({field, kField});
    }
    Scope(JsonReadContext& context, size_t index) : context_(context) { context_.path_.push_back({{}, index}); }
    ~Scope() { context_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonReadContext& context_;
  };

 private:
  static constexpr size_t kField = static_cast<size_t>(-1);
  // A field name, or an array index (`index` is kField for a field).
  struct Step {
    std::string_view field;
    size_t index;
  };

  std::string source_;
  std::vector<Step> path_;
  const ObjectLinks* links_;
};

}  // namespace engine
