// The shared icon table and the loading of its pictures, through the decoded-picture cache.
#include "shell/icons.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/services/picture_cache.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"

std::vector<icon_entry_rec_> icon_table_(1);

int32_t icon_table_upper_() { return int32_t(icon_table_.size()) - 1; }

namespace {
bool load_icon_picture(const std::string& path, picture_rec_& out);
}

const icon_entry_rec_* icon_entry_(int32_t id) {
  if (id < 1 || id > icon_table_upper_()) return nullptr;
  icon_entry_rec_& e = icon_table_[size_t(id)];
  for (auto [file, picture] :
       {std::pair{&e.small_file, &e.small_picture}, std::pair{&e.large_file, &e.large_picture}}) {
    if (file->empty()) continue;
    if (!load_icon_picture(*file, *picture)) picture->images.clear();
    file->clear();
  }
  return &e;
}

int32_t append_icon_entry_(icon_entry_rec_ entry) {
  icon_table_.push_back(std::move(entry));
  return icon_table_upper_();
}

namespace {
std::string file_name_of(std::string_view name) {
  std::string n = trim_blanks_(name);
  std::replace(n.begin(), n.end(), '\\', ' ');
  std::replace(n.begin(), n.end(), '/', ' ');
  return n;
}
// An icon file's images, from the picture cache while the file is unchanged, else decoded (and
// kept for the next start).
bool load_icon_picture(const std::string& path, picture_rec_& out) {
  picture_cache_key_ key;
  const bool keyed = picture_cache_key_of_(path, "icon", key);
  if (keyed) {
    out.images.clear();
    const bool hit = read_picture_cache_(key, [&](size_t i, int32_t w, int32_t h) -> uint32_t* {
      if (i != out.images.size()) return nullptr;
      picture_image_rec_& im = out.images.emplace_back();
      im.width = w;
      im.height = h;
      im.argb.resize(size_t(w) * size_t(h));
      return im.argb.data();
    });
    if (hit) return true;
  }
  if (!load_picture_file_(path, out)) return false;
  if (keyed) {
    std::vector<picture_cache_image_> images;
    for (const picture_image_rec_& im : out.images) images.push_back({im.width, im.height, im.argb.data()});
    write_picture_cache_(key, images);
  }
  return true;
}
// The files the table's entries were added from, with their keys as first looked at: the bars,
// the ribbon and the menus name most files several times, and an add looks at its file only to
// choose between a read now and one at the first use, which looks at the file again anyway.
std::unordered_map<std::string, picture_cache_key_>& keyed_files() {
  static std::unordered_map<std::string, picture_cache_key_> files;
  return files;
}

// A picture for a new entry: its file noted for the first use when the cache holds it, else
// loaded now (so that a file that is no picture adds no entry).
bool take_icon_picture(const std::string& path, picture_rec_& out, std::string& later) {
  auto known = keyed_files().find(path);
  if (known == keyed_files().end()) {
    picture_cache_key_ key;
    if (picture_cache_key_of_(path, "icon", key)) known = keyed_files().emplace(path, std::move(key)).first;
  }
  if (known != keyed_files().end() && picture_cache_has_entry_(known->second)) {
    later = path;
    return true;
  }
  return load_icon_picture(path, out);
}
}  // namespace

int32_t add_icon_(std::string_view folder, std::string_view small_file, std::string_view large_file, int32_t width,
                  int32_t height) {
  std::string dir = with_separator_(trim_blanks_(folder));
  std::string small_name = file_name_of(small_file);
  std::string large_name = file_name_of(large_file);
  if (large_name.empty()) large_name = small_name;
  if (small_name.empty()) small_name = large_name;
  if (small_name.empty()) return 0;

  icon_entry_rec_ entry;
  if (!take_icon_picture(dir + small_name, entry.small_picture, entry.small_file)) return 0;
  // Most entries name one file for both sizes: it is read, decoded and held once.
  if (large_name != small_name && !take_icon_picture(dir + large_name, entry.large_picture, entry.large_file)) return 0;
  entry.width = width;
  entry.height = height;
  int32_t id = std::max(icon_table_upper_(), 1) + 1;
  icon_table_.resize(size_t(id) + 1);
  icon_table_[size_t(id)] = std::move(entry);
  return id;
}

void get_icon_size_(int32_t id, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  if (id >= 1 && id <= icon_table_upper_()) {
    width = icon_table_[size_t(id)].width;
    height = icon_table_[size_t(id)].height;
  }
}

int32_t form_icon_() { return kept_icon_("app16.ico"); }

namespace {
int32_t table_round = 1;  // counts the tables: the callers' notes start below it
}  // namespace

void clear_icon_table_() {
  icon_table_.assign(1, icon_entry_rec_{});
  keyed_files().clear();
  ++table_round;
}

bool icons_to_load_(int32_t& round) {
  if (round == table_round) return false;
  round = table_round;
  return true;
}

int32_t kept_icon_(const std::string& file) {
  static std::map<std::string, int32_t> ids;  // by folder and file
  static int32_t round = 0;
  if (icons_to_load_(round)) ids.clear();
  const std::string folder = icon_folder_();
  int32_t& id = ids[folder + file];
  if (id < 1) id = add_icon_(folder, file, "", 0, 0);
  return id;
}
