/*
 * Gives each object an increasing number and a shared handle that is cleared on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _handle(std::make_shared<ObjectHandle>()) {
  _handle->object = this;
}

Object::~Object() {
  _handle->object = nullptr;
}

}  // namespace engine
