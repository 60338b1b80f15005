// The block library's file, shared by two copies of the program: a save merges what the other
// copy saved since this one last read or wrote the file, so that neither copy's blocks are lost.
//
// Blocks are recognised by a key over their stored bytes (name, extents, members) with what
// differs between copies of one block left out (block_key_of). What the file held at the last read
// or write is the base: a block of the file on disk that is neither in the base nor in this
// library was added (or changed) by the other copy and is copied in; a block this copy deleted
// stays deleted.
#include "engine/file/library_file.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/file/codec.h"
#include "engine/file/file_kind.h"
#include "engine/file/links.h"
#include "engine/file/object_io.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"
#include "platform/core/file_sync.h"

namespace {

// A block's key: its stored bytes without what two copies of one block hold differently. The
// folder, and the layer, selection and group of its members, are each copy's own; a block held
// inside is named, as its id depends on the order in which the copy's blocks came in.
uint64_t block_key_of(const zaz_class_& e, const block_def_rec_& d, bool with_name = true) {
  const library_state_& lib = link_library_(e);
  const object_tables_& t = e.store.live;
  byte_writer_ w;
  w.put<int32_t>(d.value);
  for (float v : {d.x1, d.y1, d.x2, d.y2}) w.put<float>(v);
  w.put<int16_t>(d.hidden);
  if (with_name) put_string_(w, d.name);
  const int32_t m = d.member_count();
  w.put<int32_t>(m);
  for (int32_t k = 1; k <= m; ++k) {
    const int32_t rec = d.members[size_t(k)];
    if (rec < 1 || rec > e.store.counts[0] || size_t(rec) >= t.objects.size() || t.objects[size_t(rec)].type < 1) {
      w.put<int32_t>(0);
      continue;
    }
    const object_rec_& o = t.objects[size_t(rec)];
    w.put<int32_t>(o.type);
    for_each_object_field_([&](auto member, size_t, object_field_role_ role) {
      if (role == object_field_role_::drawn) w.put(o.*member.value);
    });
    if (o.type != ot_block_insert_) {
      put_object_payload_(w, t, o.type, o.index);
      continue;
    }
    const block_insert_rec_ ins = o.index >= 1 && size_t(o.index) < t.block_inserts.size()
                                      ? t.block_inserts[size_t(o.index)]
                                      : block_insert_rec_{};
    for (float v : {ins.x, ins.y, ins.sx, ins.sy, ins.rotation}) w.put<float>(v);
    put_string_(w, ins.block >= 1 && ins.block <= lib.block_count() ? lib.blocks[size_t(ins.block)].name : "");
  }
  return bytes_hash_(w.data());
}

// Whether name is base followed by " (n)", the name a merge gives a block whose name was taken.
bool renamed_from(const std::string& name, const std::string& base) {
  const std::string head = base + " (";
  if (name.size() < head.size() + 2 || name.compare(0, head.size(), head) != 0 || name.back() != ')') return false;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - 1);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A folder's titles from the top down; a parent chain that loops ends where it repeats.
std::string folder_path_of(const library_state_& lib, int32_t id) {
  std::string path;
  std::set<int32_t> seen;
  while (id >= 1 && id <= lib.dir_count() && seen.insert(id).second) {
    path = lib.dirs[size_t(id)].title + (path.empty() ? "" : "\n" + path);
    id = lib.dirs[size_t(id)].parent;
  }
  return path;
}

std::vector<uint64_t> block_keys_of(const zaz_class_& e) {
  const library_state_& lib = link_library_(e);
  std::vector<uint64_t> keys;
  for (int32_t b = 1; b <= lib.block_count(); ++b) keys.push_back(block_key_of(e, lib.blocks[size_t(b)]));
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> folder_paths_of(const zaz_class_& e) {
  const library_state_& lib = link_library_(e);
  std::vector<std::string> paths;
  for (int32_t f = 1; f <= lib.dir_count(); ++f) paths.push_back(folder_path_of(lib, f));
  std::sort(paths.begin(), paths.end());
  return paths;
}

template <class T>
bool sorted_has(const std::vector<T>& v, const T& x) {
  return std::binary_search(v.begin(), v.end(), x);
}

// Copies the blocks and folders the other copy added into ours.
class library_merge_ {
 public:
  library_merge_(zaz_class_& ours, const zaz_class_& theirs, const disk_copy_rec_& base)
      : ours_(ours), theirs_(theirs), base_(base) {
    const library_state_& lib = link_library_(ours_);
    for (int32_t b = 1; b <= lib.block_count(); ++b) {
      our_blocks_.emplace(block_key_of(ours_, lib.blocks[size_t(b)]), b);
      our_drawings_.emplace(block_key_of(ours_, lib.blocks[size_t(b)], false), b);
    }
    for (int32_t f = 1; f <= lib.dir_count(); ++f) our_folders_.emplace(folder_path_of(lib, f), f);
  }

  int32_t run() {
    const library_state_& their = link_library_(theirs_);
    for (int32_t f = 1; f <= their.dir_count(); ++f) {
      const std::string path = folder_path_of(their, f);
      if (!sorted_has(base_.folder_paths, path)) folder_for(their, f);
    }
    int32_t added = 0;
    for (int32_t b = 1; b <= their.block_count(); ++b) {
      const uint64_t key = block_key_of(theirs_, their.blocks[size_t(b)]);
      if (sorted_has(base_.block_keys, key) || our_blocks_.count(key) != 0 || renamed_copy(b)) continue;
      const int32_t before = link_library_(ours_).block_count();
      block_for(b);
      added += link_library_(ours_).block_count() - before;
    }
    return added;
  }

 private:
  // Our folder of the same title path as their folder f, made (with its parents) when missing.
  int32_t folder_for(const library_state_& their, int32_t f) {
    if (f < 1 || f > their.dir_count()) return 0;
    const std::string path = folder_path_of(their, f);
    if (const auto it = our_folders_.find(path); it != our_folders_.end()) return it->second;
    const int32_t parent_id = their.dirs[size_t(f)].parent;
    // A parent chain that loops back is cut where it loops.
    const bool parent_ok = parent_id != f && folder_path_of(their, parent_id).size() < path.size();
    const int32_t parent = parent_ok ? folder_for(their, parent_id) : 0;
    library_state_& lib = link_library_(ours_);
    lib.dirs.push_back(libdir_rec_{their.dirs[size_t(f)].title, parent});
    our_folders_.emplace(path, lib.dir_count());
    return lib.dir_count();
  }

  // Our block equal to their block b, copied in with its members when we have none.
  int32_t block_for(int32_t b) {
    const library_state_& their = link_library_(theirs_);
    if (b < 1 || b > their.block_count()) return 0;
    if (const auto it = copied_.find(b); it != copied_.end()) return it->second;
    const block_def_rec_& src = their.blocks[size_t(b)];
    const uint64_t key = block_key_of(theirs_, src);
    if (const auto it = our_blocks_.find(key); it != our_blocks_.end()) return it->second;
    copied_[b] = 0;  // a block that holds an insert of itself gets an insert of nothing

    byte_writer_ w;
    theirs_.put_block_entry_(w, src);
    byte_reader_ r(w.data());
    block_def_rec_ d;
    int32_t next = ours_.store.counts[0] + 1;
    const int32_t first = next;
    if (!ours_.get_block_entry_(r, true, d, next)) return 0;
    for (int32_t rec = first; rec < next; ++rec) {
      object_rec_& o = ours_.store.live.objects[size_t(rec)];
      o.selected = false_;
      if (o.type != ot_block_insert_ || o.index < 1) continue;
      const int32_t their_id = ours_.store.live.block_inserts[size_t(o.index)].block;
      const int32_t our_id = block_for(their_id);
      ours_.store.live.block_inserts[size_t(ours_.store.live.objects[size_t(rec)].index)].block = our_id;
    }
    d.folder = folder_for(their, src.folder);
    d.name = free_name(d.name);
    library_state_& lib = link_library_(ours_);
    lib.blocks.push_back(std::move(d));
    const int32_t id = lib.block_count();
    copied_[b] = id;
    our_blocks_.emplace(key, id);
    our_drawings_.emplace(block_key_of(ours_, lib.blocks[size_t(id)], false), id);
    return id;
  }

  // Their block b is one of ours that a merge on either side renamed for a clash: the same
  // drawing under "name (n)" of the other's name.
  bool renamed_copy(int32_t b) const {
    const block_def_rec_& d = link_library_(theirs_).blocks[size_t(b)];
    const auto [from, to] = our_drawings_.equal_range(block_key_of(theirs_, d, false));
    for (auto it = from; it != to; ++it) {
      const std::string& ours = link_library_(ours_).blocks[size_t(it->second)].name;
      if (renamed_from(d.name, ours) || renamed_from(ours, d.name)) return true;
    }
    return false;
  }

  // The name, or the first "name (n)" from 2 on that no block of ours carries.
  std::string free_name(const std::string& name) const {
    const library_state_& lib = link_library_(ours_);
    auto taken = [&](const std::string& n) {
      for (int32_t b = 1; b <= lib.block_count(); ++b)
        if (lib.blocks[size_t(b)].name == n) return true;
      return false;
    };
    if (!taken(name)) return name;
    for (int32_t n = 2;; ++n) {
      const std::string candidate = name + " (" + std::to_string(n) + ")";
      if (!taken(candidate)) return candidate;
    }
  }

  zaz_class_& ours_;
  const zaz_class_& theirs_;
  const disk_copy_rec_& base_;
  std::multimap<uint64_t, int32_t> our_blocks_;    // by key
  std::multimap<uint64_t, int32_t> our_drawings_;  // by key without the name
  std::map<std::string, int32_t> our_folders_;
  std::map<int32_t, int32_t> copied_;  // their block id to ours
};

// The file as it will stand once written. The base keeps every block and folder this copy has
// seen in the file since it opened it (its own and the other copy's), so that one it deleted is
// not taken back in from the other copy, which still has it. Made before the write: it takes
// memory, and a file written cannot be taken back. The stamp is the written file's, set after.
disk_copy_rec_ disk_record_of(const zaz_class_& lib, const std::string& path, const zaz_class_* seen) {
  disk_copy_rec_ d;
  if (lib.file.disk.path == path) d = lib.file.disk;
  d.path = path;
  for (const zaz_class_* e : {&lib, seen}) {
    if (!e) continue;
    for (uint64_t k : block_keys_of(*e)) d.block_keys.push_back(k);
    for (std::string& p : folder_paths_of(*e)) d.folder_paths.push_back(std::move(p));
  }
  std::sort(d.block_keys.begin(), d.block_keys.end());
  d.block_keys.erase(std::unique(d.block_keys.begin(), d.block_keys.end()), d.block_keys.end());
  std::sort(d.folder_paths.begin(), d.folder_paths.end());
  d.folder_paths.erase(std::unique(d.folder_paths.begin(), d.folder_paths.end()), d.folder_paths.end());
  return d;
}

// Whether the file at path no longer holds what this copy last read or wrote, where its stamp's
// times cannot tell: another program's change in the same step of the file system's clock keeps
// its size and times. A file that cannot be read is left to the read that follows.
bool content_changed(const std::string& path, const file_stamp_rec_& last) {
  if (!last.hashed || stamp_times_tell_(last)) return false;
  const std::optional<std::string> bytes = read_file_bytes_(path);
  return bytes && bytes_hash_(*bytes) != last.content_hash;
}

}  // namespace

flag16_ library_file_open_(zaz_class_& lib, const std::string& path) {
  // Read and stamped under the lock, so that a save of another copy cannot fall in between.
  const file_lock_ lock(lock_path_beside_(path), file_lock_::mode_::shared);
  const flag16_ ok = lib.file_open_(path);
  if (!is_set_(ok)) return ok;
  lib.file.disk = disk_copy_rec_{};
  if (lib.file_type_(path) == file_type_drawing_) {
    disk_copy_rec_ disk = disk_record_of(lib, path, nullptr);
    disk.stamp = lib.file.read_stamp;  // the file as it stood through the read
    lib.file.disk = std::move(disk);
  }
  return ok;
}

library_save_rec_ library_file_save_(zaz_class_& lib, const std::string& path, bool replace_foreign) {
  library_save_rec_ result;
  lib.file.save_error.clear();  // a reason is given only by this save's write
  const file_lock_ lock(lock_path_beside_(path));
  std::unique_ptr<zaz_class_> theirs;
  const disk_copy_rec_& base = lib.file.disk;
  if (base.path == path) {
    bool changed = false, read = false, short_of_memory = false;
    try {
      const file_stamp_rec_ now = file_stamp_of_(path);
      changed = now.present && (now != base.stamp || content_changed(path, base.stamp));
      if (changed) {
        theirs = std::make_unique<zaz_class_>();
        read = theirs->file_type_(path) == file_type_drawing_ && is_set_(theirs->read_drawing_file_(path));
        short_of_memory = !read && is_set_(theirs->memory_refused_());
      }
    } catch (const std::bad_alloc&) {
      short_of_memory = true;
    }
    if (short_of_memory) {
      // The other copy's blocks could not be read: written over, they would be lost. The file
      // is no foreign one for that, so nobody is asked to replace it.
      theirs.reset();
      lib.memory_refuse_();
      return result;
    }
    if (theirs && is_set_(theirs->open_refusal_told_())) {
      // Another program is still writing the file: nothing is written over it meanwhile.
      lib.message_("message.filechanging", path);
      return result;
    }
    if (changed && !read) {
      theirs.reset();
      if (!replace_foreign) {
        result.kind = library_save_kind_::foreign;
        return result;
      }
    } else if (changed) {
      result.kind = library_save_kind_::merged;
    }
  }
  // The library keeps the merge only once the file holds it: short of memory for the merge, for
  // what the save will remember or for the write, and when the write fails, the library goes back
  // to what it was before the merge began, the file stays, and a want of memory is told once.
  before_copy_ before(lib);
  if (!before.hold()) {
    result.kind = library_save_kind_::failed;
    return result;
  }
  const size_t dirs = link_library_(lib).dirs.size();
  const flag16_ was_changed = lib.file.changed;
  const auto put_back = [&] {
    link_library_(lib).dirs.resize(dirs);  // folders the merge made (no step keeps them)
    lib.file.changed = was_changed;
    return library_save_rec_{};
  };
  disk_copy_rec_ disk;
  bool kept = false;
  try {
    kept = before.run([&] {
      if (result.kind == library_save_kind_::merged) result.blocks_added = library_merge_(lib, *theirs, base).run();
      disk = disk_record_of(lib, path, theirs.get());
    });
  } catch (const std::bad_alloc&) {
    lib.state_refuse_();  // the caller's open step goes back whole
  }
  if (!kept) return put_back();
  if (!is_set_(lib.file_save_(path, 1, 0))) {
    lib.state_cancel_();  // told already, when for memory
    return put_back();
  }
  if (result.kind != library_save_kind_::merged) result.kind = library_save_kind_::saved;
  disk.stamp = file_stamp_of_(path);
  if (!stamp_times_tell_(disk.stamp)) {
    // Written in the step of the file system's clock that a change by another program may
    // share: the next save compares the content with what was written here.
    try {
      disk.stamp.content_hash = bytes_hash_(lib.drawing_file_bytes_());
      disk.stamp.hashed = true;
    } catch (const std::bad_alloc&) {
    }
  }
  lib.file.disk = std::move(disk);
  return result;
}
