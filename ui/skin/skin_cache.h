// The skin's two decoded pictures (the sprite picture and the premultiplied alpha atlas) kept
// in the picture cache under the skin file's key, so that a start skips decoding them.
#pragma once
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
