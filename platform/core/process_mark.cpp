// Process marks: the id and the start time read from /proc.
#include "platform/core/process_mark.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <sstream>
#include <string>

#include "platform/core/proc_file.h"

namespace {

// Field 22 of /proc/<pid>/stat; the name in field 2 may hold blanks and parentheses, so the
// fields are counted from the last ')'. The line is some fifty numbers and a name of at most 64
// characters: well inside the room.
bool start_ticks(int64_t pid, uint64_t& out) {
  char room[4096];
  const std::string_view s = read_proc_file_(("/proc/" + std::to_string(pid) + "/stat").c_str(), room, sizeof room);
  const size_t close = s.rfind(')');
  if (close == std::string_view::npos) return false;
  std::istringstream rest(std::string(s.substr(close + 1)));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(rest >> field)) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  return ec == std::errc() && end == field.data() + field.size();
}

}  // namespace

std::string process_mark_() {
  const int64_t pid = ::getpid();
  uint64_t start = 0;
  start_ticks(pid, start);
  return std::to_string(pid) + "-" + std::to_string(start);
}

bool read_process_mark_(std::string_view text, int64_t& pid, uint64_t& start, size_t& length) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  auto [p, ec] = std::from_chars(begin, end, pid);
  if (ec != std::errc() || p == begin || pid <= 0 || p == end || *p != '-') return false;
  const char* const s = p + 1;
  auto [q, ec2] = std::from_chars(s, end, start);
  if (ec2 != std::errc() || q == s) return false;
  length = size_t(q - begin);
  return true;
}

bool read_marked_name_(std::string_view name, std::string_view prefix, char separator, int64_t& pid, uint64_t& start) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view rest = name.substr(prefix.size());
  size_t length = 0;
  return read_process_mark_(rest, pid, start, length) && rest.size() == length + 7 && rest[length] == separator;
}

bool process_gone_(int64_t pid, uint64_t start) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
  uint64_t now = 0;
  if (!start_ticks(pid, now)) return false;
  return now != start;  // the id was taken by a later process
}
