// The queue of a search that settles nodes in time order: the order must be exactly that of a
// heap of (time, node) pairs, ties included, since the zone's outline depends on it.
#include "outside/engine/soonest_first.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace engine_test {
namespace {

TEST(SoonestFirstTest, TakesTheSoonestThenTheLowestNodeLikeAHeapOfPairs) {
  // A search's pattern: take the soonest, offer a few at that time plus a cost, often the same
  // cost (ties), sometimes none (entries at the very time just taken); cleared and used again.
  engine::SoonestFirst queue;
  std::mt19937 random(5);
  const double costs[] = {0, 0.25, 0.25, 0.5, 1e-9, 3};
  for (int search = 0; search < 3; ++search) {
    queue.Clear();
    using Pair = std::pair<double, uint32_t>;
    std::priority_queue<Pair, std::vector<Pair>, std::greater<>> heap;
    const auto offer = [&](double time) {
      const auto node = static_cast<uint32_t>(random() % 50);
      queue.Push({time, node});
      heap.push({time, node});
    };
    offer(search * 10.0);
    offer(search * 10.0);
    for (int taken = 0; taken < 5000 && !heap.empty(); ++taken) {
      ASSERT_FALSE(queue.Empty());
      const engine::SoonestFirst::Entry entry = queue.Pop();
      ASSERT_EQ(entry.time, heap.top().first) << taken;
      ASSERT_EQ(entry.node, heap.top().second) << taken;
      heap.pop();
      for (int offered = random() % 4; offered > 0 && taken < 4000; --offered)
        offer(entry.time + costs[random() % std::size(costs)]);
    }
    EXPECT_EQ(queue.Empty(), heap.empty());
  }
}

}  // namespace
}  // namespace engine_test
