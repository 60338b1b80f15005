// The records of a large drawing read whole: checked first in a pass that keeps no record,
// split among the painting threads, and then laid down in the tables in runs side by side.
// Where the split check cannot stand for the check in the file's order (a record of an unknown
// type), one thread checks and the others lay each run down as soon as the check has passed it.
// On one thread alone a large drawing is read the same way: tables made at their size once take
// a third less time than tables grown record by record.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/file/records_read.h"

namespace records_read_ {

namespace {

// A check of the records from one record's start until it stands at or past a place. It keeps
// where each run starts and the counters there, counted from the walk's own start.
struct check_walk {
  enum class end { going, failed, unknown };
  size_t pos = 0;
  int32_t records = 0;
  record_counts_rec_ counts{};  // records of each kind passed; [0] unused
  std::vector<run_start> runs;
  end how = end::going;
  std::unique_ptr<object_tables_> scratch;  // for the records it cannot step over
  object_rec_ o;
};

// Checks the record at w.pos as check_record does; false where the walk must end there.
bool check_step(std::string_view data, byte_reader_& r, check_walk& w) {
  int32_t type = 0;
  if (const size_t size = step_size(data, r, type)) {
    r.skip(size);
  } else {
    if (!w.scratch) {
      w.scratch = std::make_unique<object_tables_>();
      each_kind_table(*w.scratch, [](int32_t, auto& table) { table.resize(2); });
    }
    record_counts_rec_ ignored{};
    flag16_ ok = false_;
    if (!read_record(
            r, *w.scratch, ignored, 0, w.o, [](int32_t, int32_t) { return 1; }, ok))
      return w.how = check_walk::end::failed, false;
    if (!is_set_(ok)) return w.how = check_walk::end::unknown, false;
    type = w.o.type;
  }
  ++w.counts[size_t(type)];
  ++w.records;
  w.pos = r.pos();
  return true;
}

// Walks on until w stands at or past `until` (at most the data's end), a run starting at every
// run_bytes; false where a record ended it. Records stepped over by their sizes are counted in
// locals, which stay in registers: counted through w, each step's stores stood in the way of the
// next step's loads.
bool walk_to(std::string_view data, check_walk& w, size_t until, size_t run_bytes) {
  size_t pos = w.pos;
  int32_t records = w.records;
  size_t next_run = w.runs.empty() ? pos : w.runs.back().pos + run_bytes;
  record_counts_rec_& counts = w.counts;
  while (pos < until) {
    if (pos >= next_run) {
      w.runs.push_back({pos, records, counts});
      next_run = pos + run_bytes;
    }
    int32_t type = 0;
    if (const size_t size = step_size(data.data(), pos, data.size(), type)) {
      ++counts[size_t(type)];
      ++records;
      pos += size;
      continue;
    }
    w.pos = pos, w.records = records;
    byte_reader_ r(data);
    r.skip(pos);
    if (!check_step(data, r, w)) return false;
    pos = w.pos, records = w.records;
  }
  w.pos = pos, w.records = records;
  return true;
}

// Whether a record could start at p: a kind the tables hold, a box with its corners in order,
// a page in range. A thread that begins its part of the check inside a record finds the next
// record's start by this; the joining of the parts then only keeps a start the walk before it
// reached exactly, so a place that merely looks like a record costs time, never a wrong record.
bool looks_like_record(std::string_view data, size_t p) {
  byte_reader_ r(data);
  r.skip(p);
  int32_t type = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t page = -1;
  r.read(type);
  for (float* v : {&x1, &y1, &x2, &y2}) r.read(*v);
  r.read(page);
  return r.ok() && type >= 1 && type <= object_kinds_ && x1 <= x2 && y1 <= y2 && page >= 0 && page <= pages_max_;
}

// Records in a row that must look like records and check from a place before a part of the
// check takes it for a record's start.
constexpr int32_t kStartRecords = 8;
// How far a part looks for a start. Records are mostly tens of bytes long; a part that begins
// inside a larger one (an image, a long text) leaves it to the walk before it, which steps over
// it at once, rather than trying every byte of it.
constexpr size_t kStartSearchBytes = 16 << 10;

// The first place in [from, until), at most kStartSearchBytes on, from which kStartRecords
// records in a row look like records and check, or such a row reaches the data's end; npos
// where there is none. w is left fresh.
size_t find_start(std::string_view data, size_t from, size_t until, check_walk& w) {
  size_t found = std::string_view::npos;
  until = std::min(until, from + kStartSearchBytes);
  for (size_t p = from; p < until && found == std::string_view::npos; ++p) {
    if (!looks_like_record(data, p)) continue;
    byte_reader_ r(data);
    r.skip(p);
    w.pos = p;
    int32_t n = 0;
    while (n < kStartRecords && w.pos < data.size() && looks_like_record(data, w.pos) && check_step(data, r, w)) ++n;
    if (n == kStartRecords || (n > 0 && w.pos == data.size())) found = p;
  }
  w.pos = 0, w.records = 0, w.counts = {}, w.how = check_walk::end::going;
  return found;
}

// A run start counted from a walk's start, counted from `base` instead.
run_start moved(const run_start& base, const run_start& local) {
  run_start s{local.pos, base.record + local.record, base.counts};
  for (size_t type = 1; type < s.counts.size(); ++type) s.counts[type] += local.counts[type];
  if (local.record > 0) s.counts[0] = s.record - 1;
  return s;
}

enum class split_outcome { checked, refused, in_order };

// The check split among the threads: each part of the bytes is checked from the first record
// start found in it, and the parts are joined in the file's order by the thread that checked
// the last one, each kept only where the walk before it ended exactly at its start; a part not
// kept is checked again there. The joined check stands for the check in the file's order, run
// starts included (in `starts`, the last one the end). A record of an unknown type leaves the
// check to that order. The threads take the parts in the round that lays the records down
// after them: waking them once more for the laying cost as much as a tenth of the open.
class split_check {
 public:
  split_check(std::string_view data, const run_start& first, int32_t threads, size_t run_bytes)
      : data_(data),
        first_(first),
        parts_(size_t(threads) * kRunsPerThread),
        part_bytes_((data.size() - first.pos) / parts_),
        run_bytes_(run_bytes),
        walks_(parts_),
        begins_(parts_, none) {}

  // Checks parts no thread has taken until none is left; true on the thread that finished the
  // last. Progress is shown from the calling thread, as parts are done. What a part throws is
  // kept for the caller, and the part counted done, so that no thread waits for it.
  bool check_parts(byte_reader_& r, const std::function<void()>& report) {
    for (size_t k = taken_.fetch_add(1); k < parts_; k = taken_.fetch_add(1)) {
      try {
        check_part(k);
      } catch (...) {
        std::lock_guard lock(thrown_mutex_);
        if (!thrown_) thrown_ = std::current_exception();
      }
      const size_t done = done_.fetch_add(1) + 1;
      if (pool_slot_() == 0 && r.pos() < first_.pos + done * part_bytes_) {
        r.skip(first_.pos + done * part_bytes_ - r.pos());
        report();
      }
      if (done == parts_) return true;
    }
    return false;
  }

  // On the thread that finished the last part: the parts joined.
  split_outcome join(int32_t& next, std::vector<run_start>& starts) {
    if (thrown_) return split_outcome::refused;
    run_start at = first_;
    auto take = [&](const check_walk& w) {
      for (const run_start& s : w.runs) starts.push_back(moved(at, s));
      at = moved(at, {w.pos, w.records, w.counts});
    };
    auto check_here = [&](size_t until) {
      check_walk w;
      w.pos = at.pos;
      walk_to(data_, w, until, run_bytes_);
      take(w);
      return w.how;
    };
    auto ended = [](check_walk::end how) {
      return how == check_walk::end::unknown ? split_outcome::in_order : split_outcome::refused;
    };
    for (size_t k = 0; k < parts_; ++k) {
      if (begins_[k] != none && begins_[k] > at.pos)
        if (const auto how = check_here(begins_[k]); how != check_walk::end::going) return ended(how);
      if (begins_[k] == at.pos) {
        if (walks_[k].how != check_walk::end::going) return ended(walks_[k].how);
        take(walks_[k]);
      } else if (const auto how = check_here(part_end(k)); how != check_walk::end::going) {
        return ended(how);
      }
    }
    starts.push_back(at);
    next = at.record;
    return split_outcome::checked;
  }

  // What a part threw, thrown again on the caller.
  void rethrow() const {
    if (thrown_) std::rethrow_exception(thrown_);
  }

 private:
  static constexpr size_t none = std::string_view::npos;

  size_t part_end(size_t k) const { return k + 1 == parts_ ? data_.size() : first_.pos + (k + 1) * part_bytes_; }

  void check_part(size_t k) {
    check_walk& w = walks_[k];
    const size_t from = k == 0 ? first_.pos : find_start(data_, first_.pos + k * part_bytes_, part_end(k), w);
    if (from == none) return;
    begins_[k] = w.pos = from;
    walk_to(data_, w, part_end(k), run_bytes_);
  }

  std::string_view data_;
  run_start first_;
  size_t parts_, part_bytes_, run_bytes_;
  std::vector<check_walk> walks_;
  std::vector<size_t> begins_;
  std::atomic<size_t> taken_{0}, done_{0};
  std::mutex thrown_mutex_;
  std::exception_ptr thrown_;
};

// Waits until another thread has given an outcome of the check (its join, or the tables grown
// after it): a while watching it, as both are short and a sleeping thread is slow to wake, then
// asleep.
void wait_for_outcome(std::atomic<int32_t>& outcome) {
  for (int32_t spins = 0; spins < 4000 && outcome.load(std::memory_order_acquire) < 0; ++spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  for (int32_t seen = outcome.load(); seen < 0; seen = outcome.load()) outcome.wait(seen);
}

}  // namespace

bool read_checked(std::string_view data, object_tables_& t, record_counts_rec_& counts, byte_reader_& r, int32_t& next,
                  const std::function<void()>& report, int32_t threads) {
  side_by_side_read read(data, t, {r.pos(), next, counts}, threads);
  const byte_reader_ records = r;  // the progress shown moves r
  split_check check(data, {r.pos(), next, counts}, threads, read.run_bytes());
  // The joined check, given by the thread that joins its parts, and the outcome, given once
  // part 0 has grown the tables; -1 until then. That part is the calling thread's own, taken before
  // any worker can end its part (each waits for the outcome): the tables' memory then comes
  // from the caller's heap, which keeps what the drawing before let go. Grown on a worker, they
  // took fresh pages from that worker's heap at every open: most of the open's page faults.
  std::atomic<int32_t> joined{-1}, outcome{-1};
  std::vector<run_start> starts;
  std::exception_ptr not_run, not_joined;
  try {
    parallel_for_(
        threads,
        [&](int32_t part) {
          if (check.check_parts(r, report)) {
            split_outcome how = split_outcome::refused;
            try {
              how = check.join(next, starts);
            } catch (...) {
              not_joined = std::current_exception();  // no entry was given room
              how = split_outcome::refused;
            }
            joined.store(int32_t(how));
            joined.notify_all();
          }
          if (part == 0) {
            wait_for_outcome(joined);
            if (joined.load() == int32_t(split_outcome::checked)) read.hand_on_all(std::move(starts));
            outcome.store(joined.load());
            outcome.notify_all();
          }
          wait_for_outcome(outcome);
          if (outcome.load() == int32_t(split_outcome::checked)) read.lay();
        },
        threads);
  } catch (...) {
    not_run = std::current_exception();
  }
  const int32_t how = outcome.load();
  if (how == int32_t(split_outcome::checked)) {
    if (not_run) read.keep_thrown(not_run);
    r.skip(r.remaining());
    report();  // the workers may have checked every part before this thread took one
    return read.finish(counts);
  }
  check.rethrow();
  for (const std::exception_ptr& e : {not_joined, not_run})
    if (e) std::rethrow_exception(e);
  if (how != int32_t(split_outcome::in_order)) return false;
  r = records;
  // The check on the calling thread, the runs laid down behind it on the others.
  try {
    parallel_for_(
        threads,
        [&](int32_t band) {
          if (band == 0) read.check(r, next, report);
          read.lay();
        },
        threads);
  } catch (...) {
    read.keep_thrown();  // the threads could not be had: nothing was given room
  }
  return read.finish(counts);
}

}  // namespace records_read_
