// Notes of temporary files, kept in the system's temporary folder.
#include "platform/core/temp_note.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/core/file_io.h"
#include "platform/core/process_mark.h"

namespace {

// Each note is a file holding one path, with its writer's process mark in its own name. The
// constructor writes it and the destructor deletes it, so one left behind means the destructor
// never ran. The sweep trusts a note's path only if that file's name bears the same mark.
constexpr std::string_view note_prefix = "arvex-note-";

std::string system_temp_folder() {
  const char* env = std::getenv("TMPDIR");
  // A relative TMPDIR is passed over for /tmp.
  std::string dir = env && *env == '/' ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Whether path names a temporary of the process with that mark: ".<target>.<mark>.XXXXXX".
bool temp_of(const std::string& path, int64_t pid, uint64_t start) {
  const size_t slash = path.rfind('/');
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string mark = "." + std::to_string(pid) + "-" + std::to_string(start) + ".";
  // For mark ".12-34." (7 characters) a name needs at least 15: the leading dot, one of target,
  // the mark and six random.
  return name.size() > mark.size() + 7 && name.front() == '.' &&
         name.substr(name.size() - 6 - mark.size(), mark.size()) == mark;
}

bool mine_and_regular(int dir, const char* name) {
  struct stat st {};
  // Not following links means a symbolic link is judged as itself and refused.
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

temp_note_::temp_note_(const std::string& temp_path) {
  std::string name = system_temp_folder() + std::string(note_prefix) + process_mark_() + "-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  const bool written = ::write(fd, temp_path.data(), temp_path.size()) == ssize_t(temp_path.size());
  // Closing comes first in the test so the descriptor is freed even after a short write.
  if (::close(fd) == 0 && written)
    note_ = std::move(name);
  else
    ::unlink(name.c_str());
}

temp_note_::~temp_note_() {
  if (!note_.empty()) ::unlink(note_.c_str());
}

int32_t remove_noted_stale_temps_() {
  const std::string folder = system_temp_folder();
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  int32_t removed = 0;
  while (const dirent* entry = ::readdir(d)) {
    int64_t pid = 0;
    uint64_t start = 0;
    if (!read_marked_name_(entry->d_name, note_prefix, '-', pid, start) ||
        !mine_and_regular(::dirfd(d), entry->d_name) || !process_gone_(pid, start))
      continue;
    const std::string note = folder + entry->d_name;
    // An unreadable note gives an empty path, which temp_of refuses; the note is still unlinked
    // below.
    const std::string temp = read_file_bytes_(note, 1 << 16).value_or("");
    if (temp_of(temp, pid, start) && path_info_of_(temp).kind == path_info_::regular &&
        path_info_of_(temp).owned_by_me && ::unlink(temp.c_str()) == 0)
      ++removed;
    ::unlink(note.c_str());
  }
  ::closedir(d);
  return removed;
}
