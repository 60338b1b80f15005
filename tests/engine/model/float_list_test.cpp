// The records' point lists behave as std::vector<float> does, on either side of the number they
// keep in place, and copies and moves leave both lists whole.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "engine/model/float_list.h"

namespace {

void expect_same(const float_list_& l, const std::vector<float>& v, int step) {
  ASSERT_EQ(l.size(), v.size()) << "step " << step;
  ASSERT_GE(l.capacity(), l.size()) << "step " << step;
  for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(l[i], v[i]) << "step " << step << " item " << i;
}

// Random edits applied to a list and a vector alike; sizes wander across the list's own room.
TEST(FloatList, EditsMatchAVectorAcrossItsOwnRoom) {
  std::mt19937 rng(7);
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
  float_list_ l;
  std::vector<float> v;
  for (int step = 0; step < 20000; ++step) {
    const float x = float(rng() % 1000);
    switch (rng() % 12) {
      case 0: l.push_back(x), v.push_back(x); break;
      case 1:  // the last one dropped
        if (!v.empty()) l.erase(l.end() - 1, l.end()), v.pop_back();
        break;
      case 2: {
        const size_t at = pick(v.size() + 1);
        l.insert(l.begin() + at, x), v.insert(v.begin() + long(at), x);
        break;
      }
      case 3: {
        const size_t at = pick(v.size() + 1), n = pick(9);
        l.insert(l.begin() + at, n, x), v.insert(v.begin() + long(at), n, x);
        break;
      }
      case 4: {
        const std::vector<float> src(pick(9), x);
        const size_t at = pick(v.size() + 1);
        l.insert(l.begin() + at, src.begin(), src.end()), v.insert(v.begin() + long(at), src.begin(), src.end());
        break;
      }
      case 5:
        if (!v.empty()) {
          const size_t at = pick(v.size());
          l.erase(l.begin() + at, l.begin() + at + 1), v.erase(v.begin() + long(at));
        }
        break;
      case 6: {
        const size_t a = pick(v.size() + 1), b = a + pick(v.size() - a + 1);
        l.erase(l.begin() + a, l.begin() + b), v.erase(v.begin() + long(a), v.begin() + long(b));
        break;
      }
      case 7: {
        const size_t n = pick(14);
        l.resize(n, x), v.resize(n, x);
        break;
      }
      case 8: {
        const size_t n = pick(14);
        l.assign(n, x), v.assign(n, x);
        break;
      }
      case 9: {  // a copy into a list of another size, then moved back
        float_list_ other(pick(14), -1);
        other = l;
        expect_same(other, v, step);
        float_list_ moved(std::move(other));
        l = std::move(moved);
        break;
      }
      case 10: {
        float_list_ copy(l);
        l.clear(), v.clear();
        if (rng() % 2) l.assign(copy.begin(), copy.end()), v.assign(copy.begin(), copy.end());
        break;
      }
      default:
        if (!v.empty()) {
          const size_t at = pick(v.size());
          l[at] = x, v[at] = x;
        }
        break;
    }
    expect_same(l, v, step);
  }
}

TEST(FloatList, CopiesAndMovesOfEitherKindStandAlone) {
  for (size_t n : {size_t(1), size_t(float_list_::local_size_), size_t(float_list_::local_size_) + 1, size_t(500)}) {
    float_list_ a;
    for (size_t i = 0; i < n; ++i) a.push_back(float(i));
    float_list_ b(a);
    b[0] = -1;
    EXPECT_EQ(a.size(), n);
    EXPECT_EQ(a[0], 0.0f) << n;
    float_list_ c(std::move(b));
    EXPECT_TRUE(b.empty()) << n;
    b.push_back(3);  // a list moved from is usable again
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], 3.0f);
    const float_list_& same = c;
    c = same;  // assigning a list to itself keeps it
    ASSERT_EQ(c.size(), n);
    EXPECT_EQ(c[0], -1.0f);
    EXPECT_EQ(c[n - 1], n == 1 ? -1.0f : float(n - 1));
    EXPECT_FALSE(c == a);
  }
}

}  // namespace
