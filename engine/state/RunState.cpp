#include "engine/state/RunState.h"

#include <utility>

namespace engine {

RunState::Table& RunState::table() {
  // Never destroyed: objects with static lifetime (a test suite's asset database, say) may
  // still reach their slot while the program exits, after a static table would be gone.
  static Table* const t = new Table();
  return *t;
}

size_t RunState::NextIndex() {
  static size_t next = 0;
  return next++;
}

void RunState::Reset() {
  // Take the slots out first: a destructor that touches another slot then gets a fresh one
  // instead of a half-destroyed one.
  Table old = std::move(table());
  table() = Table{};
  for (auto it = old.made.rbegin(); it != old.made.rend(); ++it) old.slots[*it].Drop();
}

}  // namespace engine
