// What pdfinfo (poppler) reads from a PDF file: whether it is a PDF at all, its page count and
// the size of its first page in points.
#pragma once
#include <cstdio>
#include <string>

struct pdf_info {
  bool read = false;
  int pages = 0;
  double width_pt = 0, height_pt = 0;
};

inline pdf_info read_pdf_info(const std::string& path) {
  pdf_info out;
  const std::string cmd = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* f = ::popen(cmd.c_str(), "r");
  if (!f) return out;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "Pages: %d", &out.pages) == 1) continue;
    std::sscanf(line, "Page size: %lf x %lf", &out.width_pt, &out.height_pt);
  }
  out.read = ::pclose(f) == 0 && out.pages > 0;
  return out;
}

// Millimetres in PDF points.
inline double mm_to_pt(double mm) { return mm * 72.0 / 25.4; }
