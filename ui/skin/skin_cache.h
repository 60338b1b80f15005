// The skin's two decoded pictures (the sprite picture and the premultiplied alpha atlas) kept
// in the picture cache under the skin file's key, so that a start skips decoding them.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/types.h"
#include "platform/gdi/surface.h"
#include "platform/gdiplus/image.h"
#include "platform/services/picture_cache.h"

// Both pictures as they were decoded from the file key names; false (the outputs untouched)
// when the cache holds no sound, current entry for it.
bool load_cached_skin_pictures_(const picture_cache_key_& key, surface_& picture, image_& alpha);
// Keeps both pictures for the next start; failures only cost the next start its speed.
void save_cached_skin_pictures_(const picture_cache_key_& key, const surface_& picture, const image_& alpha);

// The atlas loader's work from both pictures already decoded: they become the atlas, the text
// is read and the sprite families are filled; -1 as the atlas loader answers.
flag16_ load_skin_parts_decoded_(surface_ picture, image_ alpha, std::string_view text);

// Counts every replacement of the two pictures (kept beside them in the atlas loader), so that
// pictures still in memory are known to be the ones a file gave.
extern uint64_t skin_pictures_generation_;
// Records that the pictures now loaded were made from the file key names.
void note_skin_pictures_from_(const picture_cache_key_& key);
// True while the pictures in memory are the ones made from key (the same file, unchanged, and
// nothing loaded over them since).
bool skin_pictures_from_(const picture_cache_key_& key);
// The atlas loader's work over the pictures already in memory: the text is read and the sprite
// families are filled.
flag16_ load_skin_text_over_pictures_(std::string_view text);
