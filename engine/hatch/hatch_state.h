// Hatching state of one engine: the pattern new hatches get.
#pragma once
#include <cstdint>

class dc_;  // swatches paint into any device context

struct hatch_state_ {
  int32_t active = 0;  // hatch_pattern_code_; 0 in a new or opened drawing, never stored
};
