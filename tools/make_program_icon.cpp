// Draws the program's own icon, a drawing sheet with a drafted circle and line and a set square
// on a dark blue tile, at the sizes desktops ask for (the build's list), and writes each as a PNG:
//   make_program_icon <folder> 16 24 ... 256   ->  <folder>/arvex-16.png ... <folder>/arvex-256.png
// Window icons and the installed hicolor theme icons are these files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdiplus/graphics.h"
#include "platform/services/picture_file.h"

namespace {

// The design grid is 64 units square.
void draw(graphics_& g) {
  // A rounded tile.
  gp_path_ tile;
  const float l = 3, t = 3, r = 61, b = 61, c = 10, k = c * 0.5523f;
  const gp_point_ outline[] = {{l + c, t},     {r - c, t},     {r - c + k, t}, {r, t + c - k}, {r, t + c},
                               {r, b - c},     {r, b - c + k}, {r - c + k, b}, {r - c, b},     {l + c, b},
                               {l + c - k, b}, {l, b - c + k}, {l, b - c},     {l, t + c},     {l, t + c - k},
                               {l + c - k, t}, {l + c, t}};
  tile.add_line_(outline[0], outline[1]);
  tile.add_beziers_(&outline[1], 4);
  tile.add_line_(outline[4], outline[5]);
  tile.add_beziers_(&outline[5], 4);
  tile.add_line_(outline[8], outline[9]);
  tile.add_beziers_(&outline[9], 4);
  tile.add_line_(outline[12], outline[13]);
  tile.add_beziers_(&outline[13], 4);
  tile.close_figure_();
  g.fill_path_(0xFF1E3A5Fu, tile);

  // The sheet with its grid.
  g.fill_rectangle_(0xFFFAFAFAu, 11, 9, 40, 44);
  for (float x = 19; x < 51; x += 8) g.draw_line_({0xFFB3CDE0u, 0.8f}, x, 9, x, 53);
  for (float y = 17; y < 53; y += 8) g.draw_line_({0xFFB3CDE0u, 0.8f}, 11, y, 51, y);

  // What is drafted on it: a circle and a line through it.
  g.draw_ellipse_({0xFF1976D2u, 3.2f}, 17, 15, 22, 22);
  g.draw_line_({0xFF263238u, 2.6f}, 15, 47, 45, 14);

  // The set square laid over the corner.
  const gp_point_ square[] = {{31, 57}, {58, 57}, {58, 30}};
  g.fill_polygon_(0xFFFBC02Du, square, 3);
  const gp_point_ hole[] = {{41, 53}, {54, 53}, {54, 40}};
  g.fill_polygon_(0xFF1E3A5Fu, hole, 3);
  g.draw_polygon_({0xFFE65100u, 1.2f}, square, 3);
}

picture_image_rec_ render(int size) {
  surface_ s(size, size, surface_kind_::alpha_);
  {
    graphics_ g(s);
    g.set_smoothing_(true);
    const double k = size / 64.0;
    g.set_transform_(k, 0, 0, k, 0, 0);
    draw(g);
  }
  picture_image_rec_ im;
  im.width = im.height = size;
  im.argb.resize(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) im.argb[size_t(y) * size_t(size) + size_t(x)] = straight_argb_(s.argb_(x, y));
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_program_icon: not a size: %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  if (argc < 2 || sizes.empty()) {
    std::fprintf(stderr, "usage: make_program_icon <folder> <size>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const int size : sizes) {
    const std::string path = (folder / ("arvex-" + std::to_string(size) + ".png")).string();
    if (!save_png_file_(path, render(size))) {
      std::fprintf(stderr, "make_program_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
