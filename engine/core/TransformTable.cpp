#include "engine/core/TransformTable.h"

#include "engine/core/Assert.h"

namespace engine {

uint32_t TransformTable::Acquire() {
  if (!s_table) s_table = new Table;
  Table& d = Data();
  uint32_t entry;
  if (!d.free.empty()) {
    entry = d.free.back();
    d.free.pop_back();
  } else {
    entry = static_cast<uint32_t>(d.version.size());
    d.version.push_back(0);
    d.parent.push_back(kNone);
  }
  d.parent[entry] = kNone;
  Touch(entry);
  return entry;
}

void TransformTable::Release(uint32_t entry) {
  Table& d = Data();
  if (!HK_ASSERT(entry < d.version.size(),
                 "transform table entry " + std::to_string(entry) + " was never handed out"))
    return;
  // A later owner of the entry must look changed to anyone who watched the old one.
  d.parent[entry] = kNone;
  Touch(entry);
  d.free.push_back(entry);
}

void TransformTable::SetParent(uint32_t entry, uint32_t parent) {
  Data().parent[entry] = parent;
  Touch(entry);
}

}  // namespace engine
