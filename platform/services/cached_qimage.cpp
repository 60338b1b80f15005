// The platform's own pictures through the picture cache.
#include "platform/services/cached_qimage.h"

#include "platform/services/picture_cache.h"

// Tries the cache first and falls back to decode; a file for which no key can be made is decoded
// each time.
QImage cached_qimage_(const std::string& path, std::string_view part, const std::function<QImage()>& decode) {
  picture_cache_key_ key;
  const bool keyed = picture_cache_key_of_(path, part, key);
  QImage image;
  // The cache writes straight into the image's memory, so only one picture is accepted, and only
  // if its rows have no padding.
  if (keyed && read_picture_cache_(key, [&](size_t i, int32_t w, int32_t h) -> uint32_t* {
        if (i != 0) return nullptr;
        image = QImage(w, h, QImage::Format_ARGB32);
        return image.isNull() || image.bytesPerLine() != qsizetype(w) * 4 ? nullptr
                                                                          : reinterpret_cast<uint32_t*>(image.bits());
      }))
    return image;
  // A null image stays null and is not stored.
  image = decode().convertToFormat(QImage::Format_ARGB32);
  if (keyed && !image.isNull() && image.bytesPerLine() == qsizetype(image.width()) * 4)
    write_picture_cache_(key, {{image.width(), image.height(), reinterpret_cast<const uint32_t*>(image.constBits())}});
  return image;
}
