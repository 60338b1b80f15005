// Tile placing of a hatch: the pattern's segments as lines in drawing units around a tile
// origin, and the origins of the tiles that touch the inside of a closed boundary.
#pragma once
#include <cstdint>

#include "engine/hatch/hatch_pattern.h"

// Largest lattice half size accepted: more than 201 tiles across is refused.
inline constexpr int32_t hatch_lattice_limit_ = 100;
// The most tile origins placing ever lays (201 x 201). A stored hatch that lists more is painted
// as its boundary only: its tiles are the file's word, and a million of them never finish.
inline constexpr int64_t hatch_tile_limit_ = int64_t(2 * hatch_lattice_limit_ + 1) * (2 * hatch_lattice_limit_ + 1);
// The most segments of a built-in pattern (a test holds this to the patterns).
inline constexpr int64_t hatch_pattern_most_segments_ = 108;
// The most pattern lines placing ever leaves to paint: the largest pattern over the most tiles.
// A stored hatch may pair many tiles with up to 999 lines of its own; beyond this it too is
// painted as its boundary only, or one repaint would draw tens of millions of lines.
inline constexpr int64_t hatch_line_limit_ = hatch_pattern_most_segments_ * hatch_tile_limit_;

// Whether the painters draw a hatch of `tiles` origins and `lines` pattern lines in full
// (else its boundary only).
inline bool hatch_paint_in_full_(int64_t tiles, int64_t lines) {
  return tiles <= hatch_tile_limit_ && tiles * lines <= hatch_line_limit_;
}

// The lattice half size n for a box diagonal and tile size: 2n + 1 tiles each way would span the
// diagonal to within half a tile, so the placing lays one ring more. -1 when not computable.
int32_t hatch_lattice_half_(double diagonal, double tile);

// The tile size in drawing units for a hatch scale (never below 0.01).
float hatch_tile_size_(float scale);

// Prepares a hatch from its boundary (points 1..count, closed), pattern, scale and rotation:
// `line_count` and `lines` get the pattern's segments around a tile origin, `tile_x` and
// `tile_y` the origins of the tiles that touch the inside (both emptied when none does).
// False, leaving the record untouched, for a pattern without segments, a boundary box without
// width or height, values that are not finite, or more than 201 tiles across.
bool hatch_place_tiles_(hatch_rec_& h);
