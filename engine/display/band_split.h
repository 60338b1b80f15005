// Where a banded repaint cuts its rows. Equal bands leave threads idle when the drawing crowds
// into part of the view, or when one thread runs slower than the others (a core shared with
// another program, a slower core), and the repaint waits for its slowest band. The cuts follow
// what the last repaint found: how many objects lay in each run of rows, and how quickly each
// thread painted its band.
#pragma once
#include <cstdint>
#include <vector>

// Rows per bucket of the work counts.
constexpr int32_t band_bucket_rows_ = 8;

// The first row of each of `bands` bands over h rows, and h last (bands + 1 values, each band
// at least one row; h >= bands). work[k] counts the objects whose middle row lies in rows
// k * band_bucket_rows_ onwards (empty, or sized for another h: evenly spread); band b takes
// the share weights[b] / (sum of weights) of it (weights empty, or one not above 0: equal
// shares). Rows without objects count a little, so a band never spans an empty stretch for
// nothing.
void band_edges_(const std::vector<uint32_t>& work, int32_t h, const std::vector<double>& weights, int32_t bands,
                 std::vector<int32_t>& edges);

// The work counts of a view whose row r showed drawing y = (r + from_offset) / from_scale,
// carried to a view h rows high with row = y * to_scale - to_offset: each bucket's objects
// go to the bucket its middle row lands in, and those that leave the view are dropped. A pan
// or a zoom thus keeps what the last repaint found.
void carry_band_work_(const std::vector<uint32_t>& from, double from_scale, double from_offset, double to_scale,
                      double to_offset, int32_t h, std::vector<uint32_t>& to);
