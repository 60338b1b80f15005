// A small picture file the IMAGE tool's tests choose.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>

// A 24-bit bottom-up BMP of w x h white pixels.
inline void write_bmp(const std::string& path, int32_t w, int32_t h) {
  const int32_t row = (w * 3 + 3) / 4 * 4, size = 54 + row * h;
  std::string b(size_t(size), '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  put(2, uint32_t(size), 4), put(10, 54, 4), put(14, 40, 4), put(18, uint32_t(w), 4), put(22, uint32_t(h), 4);
  put(26, 1, 2), put(28, 24, 2), put(34, uint32_t(row * h), 4);
  for (size_t i = 54; i < b.size(); ++i) b[i] = char(0xFF);
  std::ofstream(path, std::ios::binary) << b;
}
