/*
 * Checks the bounds and repeatability of random draws, and how an event's listener list behaves
 * when it is changed or a listener throws during Invoke.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "support/FaultSwitch.h"

using namespace engine;

TEST(RandomTest, IntegerDrawExcludesTheUpperBoundAndRealDrawIncludesBoth) {
  Random r(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 5;
    float f = r.Range(-1.0f, 2.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(5, 2), 5);
  // Equal seeds must give equal sequences.
  Random a(9), b(9);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}

TEST(EventTest, ListenersRunInOrderAndMayRemoveThemselves) {
  GuardLogs guardLogs;  // a throwing listener is logged and the others still run
  Debug::SetConsole(false);
  Event e;
  std::vector<int> order;
  // Declared before the listener that captures it by reference, since that listener needs its own
  // token to remove itself.
  Event::Token second = 0;
  e.AddListener([&] { order.push_back(1); });
  second = e.AddListener([&] {
    order.push_back(2);
    e.RemoveListener(second);
    e.AddListener([&] { order.push_back(3); });  // waits for the next Invoke
  });
  e.AddListener([] { throw std::runtime_error("listener fault"); });
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}
