// Reading skin files. The header is checked against the file before anything is allocated or
// changed, and the payloads go to the atlas loader from memory (no temporary files); the decoded
// pictures are taken from the picture cache when it holds them for this very file. The flag is
// set only when the atlas loader reports both pictures loaded.
#include "ui/skin/skin_file.h"

#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_cache.h"

namespace {

// Skin files are a few megabytes; larger files are refused rather than read.
constexpr uint64_t max_skin_bytes_ = uint64_t(64) << 20;

void put_i32_(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out += char(uint32_t(v) >> (8 * i) & 0xFF);
}

}  // namespace

std::string skin_file_name_(int32_t skin_code) {
  if (skin_code == 2) return "skins/black.skin";
  if (skin_code == 1) return "skins/silver.skin";
  return "skins/blue.skin";
}

void select_skin_file_() {
  const double code = value_number_(get_setting_("kalvinor.common", "GUI", "Skin", 3.0), 3.0);
  const int32_t c = code == 1.0 ? 1 : code == 2.0 ? 2 : 3;
  std::string folder = program_dir_();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  skin_.file_path = folder + skin_file_name_(c);
}

void scramble_skin_payload_(std::string& payload) {
  for (size_t i = 0; i < payload.size(); i += 2) payload[i] = char(255 - uint8_t(payload[i]));
}

std::string make_skin_file_(std::string_view picture, std::string_view image, std::string_view text) {
  std::string out;
  put_i32_(out, int32_t(picture.size()));
  put_i32_(out, int32_t(image.size()));
  put_i32_(out, int32_t(text.size()));
  for (std::string_view part : {picture, image, text}) {
    std::string p(part);
    scramble_skin_payload_(p);
    out += p;
  }
  return out;
}

void load_skin_file_(const std::string& path) {
  skin_.loaded = false_;
  // Keyed before reading, so that a file changed meanwhile leaves an entry that no longer matches.
  picture_cache_key_ key;
  const bool keyed = picture_cache_key_of_(path, "skin", key);
  regular_file_reader_ in(path);
  if (!in.is_open() || in.size() > max_skin_bytes_) return;
  std::string head;
  if (in.read(head, 12) != 12) return;
  byte_reader_ header(head);
  int32_t sizes[3] = {0, 0, 0};
  for (int32_t& s : sizes) header.read(s);
  if (!header.ok()) return;
  const int64_t size[3] = {sizes[0], sizes[1], sizes[2]};
  if (size[0] < 1 || size[1] < 1 || size[2] < 1) return;
  if (12 + size[0] + size[1] + size[2] > int64_t(in.size())) return;
  // The two pictures are taken from memory when an earlier load made them from this very file,
  // else from the cache while it holds them for it, and then only the text is read; otherwise
  // they are decoded here and kept for the next start.
  surface_ picture;
  image_ alpha;
  const bool held = keyed && skin_pictures_from_(key);
  const bool cached = !held && keyed && load_cached_skin_pictures_(key, picture, alpha);
  std::string part[3];
  for (int i = 0; i < 3; ++i) {
    if ((held || cached) && i < 2) {
      if (!in.skip(uint64_t(size[i]))) return;
      continue;
    }
    if (in.read(part[i], size_t(size[i])) != size_t(size[i])) return;
    scramble_skin_payload_(part[i]);
  }
  if (held) {
    if (load_skin_text_over_pictures_(part[2]) == true_) skin_.loaded = true_;
    return;
  }
  if (cached) {
    if (load_skin_parts_decoded_(std::move(picture), std::move(alpha), part[2]) == true_) {
      skin_.loaded = true_;
      note_skin_pictures_from_(key);
    }
    return;
  }
  if (load_skin_parts_bytes_(part[0], part[1], part[2]) == true_) {
    skin_.loaded = true_;
    if (keyed) {
      save_cached_skin_pictures_(key, skin_.picture, skin_.atlas);
      note_skin_pictures_from_(key);
    }
  }
}

void draw_image_file_(dc_& dc, const std::string& path, int32_t width, int32_t height) {
  graphics_ g(dc.target_());
  if (!g.valid_()) return;
  image_ picture;
  if (!picture.load_(path)) return;
  g.set_smooth_images_(false);
  g.draw_image_rect_(picture, 0, 0, float(width), float(height), 0, 0, float(width), float(height));
}
