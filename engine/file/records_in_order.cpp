// The records of a small drawing, and the records the clipboard pastes, read one by one in the
// file's order.
#include <cstdint>

#include "engine/file/records_read.h"
#include "engine/zaz_class.h"

namespace records_read_ {

bool read_one(byte_reader_& r, object_tables_& t, record_counts_rec_& counts, int32_t record, flag16_& ok) {
  ok = false_;
  if (record < 1) return false;
  // Records arrive one by one and their number is not known in advance: the tables grow with
  // the containers' own doubling, so a small file allocates little and a large one is read
  // in amortised linear time. Adds that follow grow them by the usual step.
  auto grow = [&t](int32_t type, int32_t n) {
    t.visit(type, [&](auto& table) {
      if (table.size() <= size_t(n)) table.resize(size_t(n) + 1);
    });
    return n;
  };
  grow(0, record);
  return read_record(r, t, counts, record, t.objects[size_t(record)], grow, ok);
}

bool read_in_order(byte_reader_& r, object_tables_& t, record_counts_rec_& counts, int32_t& next,
                   const std::function<void()>& report) {
  unknown_records unknown;
  for (int64_t steps = 1; !r.at_end(); ++steps, ++next) {
    flag16_ ok = false_;
    if (!read_one(r, t, counts, next, ok) || !unknown.take(is_set_(ok))) return false;
    t.objects[size_t(next)].selected = false_;  // a selection is not kept in the file
    if (steps % 1000 == 0) report();
  }
  return r.ok();
}

}  // namespace records_read_

bool zaz_class_::read_object_record_(byte_reader_& r, int32_t record, flag16_& ok) {
  return records_read_::read_one(r, store.live, store.counts, record, ok);
}
