// The skin's decoded pictures in the picture cache: entry images 0 (sprite picture) and 1
// (alpha atlas), read straight into the surfaces the blitters use.
#include "ui/skin/skin_cache.h"

#include <utility>

#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_palette.h"
#include "ui/skin/sprites.h"

// Both surfaces are filled as locals and moved out only after the final check, so a read that
// fails halfway leaves the caller's pictures alone.
bool load_cached_skin_pictures_(const picture_cache_key_& key, surface_& picture, image_& alpha) {
  surface_ got[2];
  const surface_kind_ kinds[2] = {surface_kind_::opaque_, surface_kind_::alpha_};
  const bool read = read_picture_cache_(key, [&](size_t i, int32_t w, int32_t h) -> uint32_t* {
    // Only two slots exist; a further image gets no buffer instead of writing past got.
    if (i > 1) return nullptr;
    // Read whole into the surface, or the surface is dropped: nothing reads it unwritten.
    got[i].set_kind_(kinds[i]);
    got[i].resize_for_overwrite_(w, h);
    return got[i].empty_() ? nullptr : got[i].pixels_();
  });
  // A successful read alone is not enough: an entry with fewer than two images leaves a surface
  // empty.
  if (!read || got[0].empty_() || got[1].empty_()) return false;
  picture = std::move(got[0]);
  alpha.assign_(std::move(got[1]));
  return true;
}

void save_cached_skin_pictures_(const picture_cache_key_& key, const surface_& picture, const image_& alpha) {
  if (picture.empty_() || alpha.empty_()) return;
  const surface_& a = alpha.pixels_();
  // clang-format off
  write_picture_cache_(key, {{picture.width_(), picture.height_(), picture.pixels_()},
                             {a.width_(), a.height_(), a.pixels_()}});
  // clang-format on
}

namespace {
picture_cache_key_ held_key;
// All bits set means nothing has been noted yet, a count that stepping up from a small start does
// not reach.
uint64_t held_generation = ~uint64_t(0);
}  // namespace

// Call this after the load, which raises the generation; a note taken before it would no longer
// match.
void note_skin_pictures_from_(const picture_cache_key_& key) {
  held_key = key;
  held_generation = skin_pictures_generation_;
}

bool skin_pictures_from_(const picture_cache_key_& key) {
  return held_generation == skin_pictures_generation_ && skin_picture_loaded_() && !skin_.atlas.empty_() &&
         held_key.source == key.source && held_key.part == key.part && held_key.size == key.size &&
         held_key.mtime_ns == key.mtime_ns;
}

// The generation stays as it is because the pictures do, so the earlier note remains valid for the
// next load.
flag16_ load_skin_text_over_pictures_(std::string_view text) {
  parse_skin_text_bytes_(text);
  fill_sprite_families_();
  return true_;
}

flag16_ load_skin_parts_decoded_(surface_ picture, image_ alpha, std::string_view text) {
  if (picture.empty_() || alpha.empty_()) return load_skin_parts_bytes_({}, {}, text);
  // This ends the match with any earlier note until the caller notes the new key.
  ++skin_pictures_generation_;
  skin_.picture = std::move(picture);
  parse_skin_text_bytes_(text);
  skin_.atlas = std::move(alpha);
  fill_sprite_families_();
  return true_;
}
