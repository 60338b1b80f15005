// The decoded-picture cache: one file per entry, read straight into the caller's pixels and
// trusted only after its sizes and checksum have been checked.
//
// Entry layout, little-endian: "ARVXPIX" and a zero byte; format version (u32); image count
// (u32); source size (u64); source modification time in ns (i64); key length (u32) and the key
// (source path, a zero byte, part); per image width and height (i32 each); the pixels of every
// image in order; a checksum (u64) of all that precedes it.
#include "platform/services/picture_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"
#include "platform/gdi/surface.h"

namespace {

// Raised whenever the layout or the meaning of the stored pixels changes.
constexpr uint32_t format_version_ = 1;
constexpr char magic_[8] = {'A', 'R', 'V', 'X', 'P', 'I', 'X', '\0'};
constexpr size_t fixed_header_ = 8 + 4 + 4 + 8 + 8 + 4;
constexpr uint32_t max_images_ = 64;
constexpr uint32_t max_key_ = 8192;
constexpr uint64_t max_entry_bytes_ = uint64_t(256) << 20;

// Entries up to this size (every icon) come in one read; larger ones (the skin's pictures) are
// read straight into their places.
constexpr uint64_t read_whole_up_to_ = 64 << 10;

std::string& cache_folder() {
  static std::string folder;
  return folder;
}

// The entry names of the cache folder, listed at the first look for one and kept up to date with
// the entries written since: a start looks for the entries of a few hundred icons, which would
// otherwise cost a call to the system each. A name is only a hint; a read checks the entry.
struct entry_names_ {
  std::mutex mutex;
  bool listed = false;
  std::unordered_set<std::string> names;
};
entry_names_& entry_names() {
  static entry_names_ n;
  return n;
}

void list_entry_names(entry_names_& n) {
  n.listed = true;
  DIR* d = ::opendir(cache_folder().c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".pix") n.names.emplace(name);
  }
  ::closedir(d);
}

std::string key_text(const picture_cache_key_& key) {
  std::string k = key.source;
  k += '\0';
  k += key.part;
  return k;
}

uint64_t rotl(uint64_t v, int s) { return v << s | v >> (64 - s); }
constexpr uint64_t prime_ = 0x9E3779B97F4A7C15ull;

// A checksum over chunks: four independent lanes over 32-byte blocks (so a few megabytes cost
// well under a millisecond), the tail word by word, then the length. Every step is a bijection
// of the lane, so any single changed word changes the result.
uint64_t checksum_chunk(uint64_t seed, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {seed, seed ^ 0x243F6A8885A308D3ull, seed ^ 0x13198A2E03707344ull, seed ^ 0xA4093822299F31D0ull};
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = (rotl(lane[k], 29) ^ w) * prime_;
    }
  uint64_t h = lane[0] ^ rotl(lane[1], 17) ^ rotl(lane[2], 31) ^ rotl(lane[3], 47);
  h *= prime_;
  for (; i < n; ++i) h = (rotl(h, 29) ^ p[i]) * prime_;
  return (rotl(h, 29) ^ uint64_t(n)) * prime_;
}

uint64_t name_hash(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

bool side_ok(int32_t v) { return v >= 1 && v <= surface_::max_side_; }

template <class T>
void put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));  // the program runs on little-endian machines
  out.append(b, sizeof(T));
}

}  // namespace

void set_picture_cache_folder_(std::string folder) {
  cache_folder() = std::move(folder);
  entry_names_& n = entry_names();
  std::lock_guard lock(n.mutex);
  n.listed = false;
  n.names.clear();
}

const std::string& picture_cache_folder_() { return cache_folder(); }

std::string default_picture_cache_folder_() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/arvex";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/arvex";
  return {};
}

bool picture_cache_key_of_(const std::string& source, std::string_view part, picture_cache_key_& out) {
  struct stat st {};
  if (source.empty() || ::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.source = source;
  out.part = std::string(part);
  out.size = uint64_t(st.st_size);
  out.mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec);
  return true;
}

namespace {
std::string entry_name(const picture_cache_key_& key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pix", static_cast<unsigned long long>(name_hash(key_text(key))));
  return name;
}
}  // namespace

std::string picture_cache_file_(const picture_cache_key_& key) {
  if (cache_folder().empty()) return {};
  return cache_folder() + "/" + entry_name(key);
}

bool picture_cache_has_entry_(const picture_cache_key_& key) {
  if (cache_folder().empty()) return false;
  entry_names_& n = entry_names();
  std::lock_guard lock(n.mutex);
  if (!n.listed) list_entry_names(n);
  return n.names.count(entry_name(key)) != 0;
}

bool read_picture_cache_(const picture_cache_key_& key, const picture_cache_place_& place) {
  const std::string path = picture_cache_file_(key);
  if (path.empty()) return false;
  regular_file_reader_ in(path);
  if (!in.is_open() || in.size() < fixed_header_ || in.size() > max_entry_bytes_) return false;
  std::string whole;
  if (in.size() <= read_whole_up_to_ && in.read(whole, in.size()) != in.size()) return false;
  size_t at = 0;
  // The next n bytes of the entry, from what was read whole or from the file.
  auto take = [&](char* dst, size_t n) -> size_t {
    if (whole.empty()) return in.read_into(dst, n);
    n = std::min(n, whole.size() - at);
    std::memcpy(dst, whole.data() + at, n);
    at += n;
    return n;
  };
  auto take_more = [&](std::string& out, size_t n) {
    const size_t old = out.size();
    out.resize(old + n);
    out.resize(old + take(out.data() + old, n));
    return out.size() - old;
  };
  std::string header;
  if (take_more(header, fixed_header_) != fixed_header_) return false;
  byte_reader_ r(header);
  r.skip(8);
  const uint32_t version = r.get<uint32_t>(), count = r.get<uint32_t>();
  const uint64_t size = r.get<uint64_t>();
  const int64_t mtime = r.get<int64_t>();
  const uint32_t key_len = r.get<uint32_t>();
  const std::string want = key_text(key);
  if (!r.ok() || std::memcmp(header.data(), magic_, 8) != 0 || version != format_version_ || count < 1 ||
      count > max_images_ || size != key.size || mtime != key.mtime_ns || key_len != want.size() || key_len > max_key_)
    return false;
  const size_t rest = size_t(key_len) + 8 * size_t(count);
  if (take_more(header, rest) != rest || header.compare(fixed_header_, key_len, want) != 0) return false;
  // Every size is known before anything is placed: the file must be exactly as long as they say.
  byte_reader_ dims(std::string_view(header).substr(fixed_header_ + key_len));
  std::vector<std::pair<int32_t, int32_t>> sizes(count);
  uint64_t total = header.size() + 8;
  for (auto& [w, h] : sizes) {
    w = dims.get<int32_t>();
    h = dims.get<int32_t>();
    if (!side_ok(w) || !side_ok(h)) return false;
    total += uint64_t(w) * uint64_t(h) * 4;
  }
  if (total != in.size()) return false;
  uint64_t sum = checksum_chunk(0, header.data(), header.size());
  for (size_t i = 0; i < count; ++i) {
    const auto [w, h] = sizes[i];
    uint32_t* dst = place(i, w, h);
    if (!dst) return false;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (take(reinterpret_cast<char*>(dst), bytes) != bytes) return false;
    sum = checksum_chunk(sum, dst, bytes);
  }
  uint64_t stored = 0;
  return take(reinterpret_cast<char*>(&stored), 8) == 8 && stored == sum;
}

void write_picture_cache_(const picture_cache_key_& key, const std::vector<picture_cache_image_>& images) {
  const std::string path = picture_cache_file_(key);
  if (path.empty() || images.empty() || images.size() > max_images_) return;
  const std::string k = key_text(key);
  if (k.size() > max_key_) return;
  std::string header(magic_, 8);
  put<uint32_t>(header, format_version_);
  put<uint32_t>(header, uint32_t(images.size()));
  put<uint64_t>(header, key.size);
  put<int64_t>(header, key.mtime_ns);
  put<uint32_t>(header, uint32_t(k.size()));
  header += k;
  for (const picture_cache_image_& im : images) {
    if (!side_ok(im.width) || !side_ok(im.height) || !im.pixels) return;
    put<int32_t>(header, im.width);
    put<int32_t>(header, im.height);
  }
  std::error_code ec;
  std::filesystem::create_directories(cache_folder(), ec);
  // Written beside the entry and renamed over it, so that a reader never sees half an entry. No
  // sync: an entry lost or torn by a crash fails its checksum and is only made again, and a first
  // start writes one entry per icon.
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  plain_file_writer_ out(temp);
  uint64_t sum = checksum_chunk(0, header.data(), header.size());
  out.write(header);
  for (const picture_cache_image_& im : images) {
    const size_t bytes = size_t(im.width) * size_t(im.height) * 4;
    out.write(std::string_view(reinterpret_cast<const char*>(im.pixels), bytes));
    sum = checksum_chunk(sum, im.pixels, bytes);
  }
  std::string trailer;
  put<uint64_t>(trailer, sum);
  out.write(trailer);
  bool renamed = false;
  if (out.close()) {
    std::filesystem::rename(temp, path, ec);
    renamed = !ec;
  }
  if (!renamed) {
    std::filesystem::remove(temp, ec);
    return;
  }
  entry_names_& n = entry_names();
  std::lock_guard lock(n.mutex);
  if (n.listed) n.names.insert(entry_name(key));
}
