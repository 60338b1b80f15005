// Band edges from the last repaint's work per run of rows and each thread's speed.
#include "engine/display/band_split.h"

#include <algorithm>
#include <cmath>

void band_edges_(const std::vector<uint32_t>& work, int32_t h, const std::vector<double>& weights, int32_t bands,
                 std::vector<int32_t>& edges) {
  edges.assign(size_t(bands) + 1, h);
  edges[0] = 0;
  if (bands <= 1) return;
  const int32_t buckets = (h + band_bucket_rows_ - 1) / band_bucket_rows_;
  const bool known = work.size() == size_t(buckets);
  double objects = 0;
  if (known)
    for (const uint32_t w : work) objects += double(w);
  // A row's share: its bucket's objects spread over the bucket's rows, plus a twentieth of
  // the mean, so empty rows weigh something (and no history at all spreads evenly).
  const double floor_per_row = objects > 0 ? 0.05 * objects / double(h) : 1.0;
  auto bucket_rows = [&](int32_t k) { return std::min(band_bucket_rows_, h - k * band_bucket_rows_); };
  auto mass = [&](int32_t k) {
    return (known ? double(work[size_t(k)]) : 0.0) + floor_per_row * double(bucket_rows(k));
  };
  double total = 0;
  for (int32_t k = 0; k < buckets; ++k) total += mass(k);
  double weight_sum = 0;
  bool weighted = weights.size() == size_t(bands);
  for (int32_t b = 0; weighted && b < bands; ++b) {
    weighted = std::isfinite(weights[size_t(b)]) && weights[size_t(b)] > 0;
    weight_sum += weighted ? weights[size_t(b)] : 0;
  }
  double target = 0, before = 0;  // the work before edge b; before bucket k
  int32_t k = 0;
  for (int32_t b = 1; b < bands; ++b) {
    target += total * (weighted ? weights[size_t(b - 1)] / weight_sum : 1.0 / bands);
    while (k < buckets - 1 && before + mass(k) < target) before += mass(k++);
    const double inside = std::clamp((target - before) / mass(k), 0.0, 1.0);
    const int32_t row = k * band_bucket_rows_ + int32_t(std::lround(inside * bucket_rows(k)));
    // At least one row for this band and for each after it.
    edges[size_t(b)] = std::clamp(row, edges[size_t(b - 1)] + 1, h - (bands - b));
  }
}

void carry_band_work_(const std::vector<uint32_t>& from, double from_scale, double from_offset, double to_scale,
                      double to_offset, int32_t h, std::vector<uint32_t>& to) {
  to.assign(size_t(std::max(0, (h + band_bucket_rows_ - 1) / band_bucket_rows_)), 0);
  if (!(from_scale != 0) || !std::isfinite(from_scale) || !std::isfinite(to_scale)) return;
  for (size_t k = 0; k < from.size(); ++k) {
    if (from[k] == 0) continue;
    const double y = (double(k) * band_bucket_rows_ + band_bucket_rows_ / 2.0 + from_offset) / from_scale;
    const double row = y * to_scale - to_offset;
    if (row >= 0 && row < double(h)) to[size_t(row) / band_bucket_rows_] += from[k];
  }
}
