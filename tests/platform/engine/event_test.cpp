/*
 * Checks how a Connection ties a handler to its event: resetting or destroying the connection
 * removes the handler, also in the middle of an Invoke, and a connection may outlive its event.
 */
#include <gtest/gtest.h>

#include "platform/engine/event.h"

namespace wildkin {
namespace {

TEST(EventTest, ConnectionsUnsubscribeWhenResetOrDestroyed) {
  Event<int> reward;
  int a = 0, b = 0;
  Connection ca = reward.Subscribe([&](int n) { a += n; });
  {
    Connection cb = reward.Subscribe([&](int n) { b += n; });
    reward.Invoke(3);
  }
  // One handler is left by now, so a ends at 3 + 4 = 7 while b keeps its 3.
  reward.Invoke(4);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 3) << "a destroyed connection hears nothing more";
  ca.Reset();
  reward.Invoke(5);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(reward.subscriberCount(), 0u);
}

TEST(EventTest, HandlerMayUnsubscribeAnotherDuringInvoke) {
  Event<> e;
  int second = 0;
  // Declared empty before c1 subscribes, because c1's handler captures it by reference.
  Connection c2;
  Connection c1 = e.Subscribe([&] { c2.Reset(); });
  c2 = e.Subscribe([&] { ++second; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(second, 0) << "removed before its turn, so never called";
}

TEST(EventTest, ConnectionOutlivingTheEventIsHarmless) {
  Connection c;
  {
    Event<> e;
    c = e.Subscribe([] {});
  }
  c.Reset();
  SUCCEED();
}

}  // namespace
}  // namespace wildkin
