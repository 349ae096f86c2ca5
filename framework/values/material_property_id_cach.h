#pragma once
// A shader property's integer identifier, looked up once by name.
#include <string_view>

#include "engine/render/shader.h"

namespace framework {

class MaterialPropertyIDCach {
 public:
  explicit MaterialPropertyIDCach(std::string_view propertyName) : m_ID(engine::Shader::PropertyToID(propertyName)) {}
  int ID() const { return m_ID; }
  operator int() const { return m_ID; }  // NOLINT(google-explicit-constructor)

 private:
  int m_ID;
};

}  // namespace framework
