// Pictures named by a drawing may be anything on disk: a pipe, a device, a folder, a cut or
// an absurdly large file. Each is refused at once, and a sound picture still loads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "platform/gdiplus/image.h"
#include "platform/services/picture_file.h"

namespace {

namespace fs = std::filesystem;

class image_file : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = (fs::temp_directory_path() / ("image_file_" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + name, std::ios::binary) << bytes;
    return dir + name;
  }
  static std::string png() {
    picture_image_rec_ im;
    im.width = 3, im.height = 2;
    im.argb.assign(6, 0xFF102030u);
    return encode_png_(im);
  }
  std::string dir;
};

// Runs the load; a load that waits on a pipe is woken by opening its other end, and fails.
bool loads_without_waiting(const std::string& path, const std::function<bool()>& load) {
  auto done = std::async(std::launch::async, load);
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << path << ": the load waits";
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return true;
  }
  return done.get();
}

TEST_F(image_file, hostile_picture_files_are_refused_at_once) {
  const std::string sound = write("sound.png", png());
  const std::string whole = png();
  const struct {
    const char* name;
    std::function<std::string()> make;
    // clang-format off
  } cases[] = {
      {"pipe", [&] { ::mkfifo((dir + "pipe.png").c_str(), 0600); return dir + "pipe.png"; }},
      {"device link", [&] { fs::create_symlink("/dev/zero", dir + "zero.png"); return dir + "zero.png"; }},
      {"folder", [&] { fs::create_directory(dir + "folder.png"); return dir + "folder.png"; }},
      {"cut short", [&] { return write("cut.png", whole.substr(0, whole.size() / 2)); }},
      {"absurd size", [&] {
         const std::string p = write("huge.png", whole);
         fs::resize_file(p, image_::max_file_bytes_ + 1);  // sparse: costs no disk
         return p;
       }},
      {"missing", [&] { return dir + "none.png"; }},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make();
    image_ im;
    EXPECT_FALSE(loads_without_waiting(path, [&] { return im.load_(path); }));
    EXPECT_TRUE(im.empty_());
    picture_rec_ pic;
    EXPECT_FALSE(loads_without_waiting(path, [&] { return load_picture_file_(path, pic); }));
    EXPECT_TRUE(pic.images.empty());
  }
  image_ im;
  ASSERT_TRUE(im.load_(sound));
  EXPECT_EQ(im.width_(), 3);
  EXPECT_EQ(im.height_(), 2);
  picture_rec_ pic;
  ASSERT_TRUE(load_picture_file_(sound, pic));
  EXPECT_EQ(pic.images.size(), 1u);
}

}  // namespace
