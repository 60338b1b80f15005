// Small helpers of the exchange tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/zaz_class.h"
#include "shell/files.h"

// Where the shared DXF samples of other programs are: ARVEX_DXF_SAMPLES (scripts/test sets it for a
// clone made away from the checkout), else the shared folder beside the checkout. Ends with a
// slash; the tests that read the samples fail when it is not there.
inline std::string dxf_samples_dir_() {
  if (const char* env = std::getenv("ARVEX_DXF_SAMPLES"); env && *env) return std::string(env) + "/";
  return std::string(ARVEX_SOURCE_DIR) + "/../shared/dxf-samples/";
}

// Live objects on pages (block members, on page 0, are not counted).
inline int32_t live_objects_(const zaz_class_& e, int32_t type = 0) {
  int32_t n = 0;
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) {
    const object_rec_& o = e.store.live.objects[static_cast<size_t>(r)];
    if (o.deleted == 0 && o.page > 0 && (type == 0 || o.type == type)) ++n;
  }
  return n;
}

// Record numbers of the live page objects of one kind, in record order.
inline std::vector<int32_t> objects_of_(const zaz_class_& e, int32_t type) {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= e.store.counts[0]; ++r) {
    const object_rec_& o = e.store.live.objects[static_cast<size_t>(r)];
    if (o.deleted == 0 && o.page > 0 && o.type == type) out.push_back(r);
  }
  return out;
}

// Writes text to a file of the process's private temporary folder and returns its path.
inline std::string write_temp_(const std::string& name, const std::string& text) {
  const std::string path = temp_folder_() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The pairs of a DXF file, code and value, as the lines they make (CR LF ends).
using dxf_code_values_ = std::vector<std::pair<std::string, std::string>>;

inline std::string dxf_pairs_text_(const dxf_code_values_& pairs) {
  std::string s;
  for (const auto& [c, v] : pairs) s += c + "\r\n" + v + "\r\n";
  return s;
}

inline std::string dxf_section_text_(const char* name, const dxf_code_values_& body) {
  return dxf_pairs_text_({{"0", "SECTION"}, {"2", name}}) + dxf_pairs_text_(body) + dxf_pairs_text_({{"0", "ENDSEC"}});
}

// Reads the sections, ended by an EOF record, into e; the messages it gave, each as key "|" detail.
inline std::vector<std::string> dxf_import_told_(zaz_class_& e, const std::string& sections) {
  std::vector<std::string> told;
  e.message_function_([&](const std::string& key, const std::string& detail) { told.push_back(key + "|" + detail); });
  EXPECT_TRUE(e.file_import_acdxf_(write_temp_("told.dxf", sections + dxf_pairs_text_({{"0", "EOF"}}))));
  e.message_function_(nullptr);
  return told;
}
