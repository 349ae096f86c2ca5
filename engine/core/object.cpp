/*
 * Numbers objects in creation order and clears their shared token on destruction.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace engine
