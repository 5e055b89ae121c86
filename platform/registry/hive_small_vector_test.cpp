#include "platform/registry/hive_small_vector.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<int> Items(const HiveSmallVector<int>& v) { return std::vector<int>(v.begin(), v.end()); }

// The first element lives in place and the rest on the heap: growing past
// it, copying and moving either kind, and shrinking back keep every element.
TEST(HiveSmallVectorTest, KeepsItsElementsInPlaceAndOnTheHeap) {
  HiveSmallVector<int> one;
  EXPECT_TRUE(one.empty());
  one.push_back(7);
  EXPECT_EQ(Items(one), (std::vector<int>{7}));
  HiveSmallVector<int> many = one;
  for (int i = 1; i < 20; ++i) many.push_back(7 + i);
  EXPECT_EQ(many.size(), 20u);
  EXPECT_EQ(many.front(), 7);
  EXPECT_EQ(many.back(), 26);
  EXPECT_EQ(Items(one), (std::vector<int>{7}));  // the copy is its own

  HiveSmallVector<int> copied = many;
  many[3] = 100;
  EXPECT_EQ(copied[3], 10);
  HiveSmallVector<int> moved = std::move(copied);
  EXPECT_EQ(moved.size(), 20u);
  EXPECT_EQ(moved[19], 26);
  HiveSmallVector<int> movedInPlace = std::move(one);
  EXPECT_EQ(Items(movedInPlace), (std::vector<int>{7}));

  moved.resize(1);
  EXPECT_EQ(Items(moved), (std::vector<int>{7}));
  moved.push_back(8);
  EXPECT_EQ(Items(moved), (std::vector<int>{7, 8}));
  moved = movedInPlace;
  EXPECT_EQ(Items(moved), (std::vector<int>{7}));
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace platform
