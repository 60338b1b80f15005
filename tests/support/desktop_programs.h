// A desktop of the test's own: the XDG folders where programs and their associations are looked
// up point into a private folder, holding a PDF viewer's entry or none, so what the program
// finds does not depend on what the machine has installed. The folders come back as they were.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "temp_folder.h"

class desktop_programs {
 public:
  enum class how_ { nothing, entry, cached, associated };

  // how: no program for PDF documents, or a viewer found by its entry's MimeType, by the
  // desktop's cache of the entries, or by an association in mimeapps.list.
  explicit desktop_programs(how_ how) : folder_("desktop") {
    const std::filesystem::path data = folder_.dir / "data", config = folder_.dir / "config";
    const std::filesystem::path apps = data / "applications";
    std::filesystem::create_directories(apps);
    std::filesystem::create_directories(config);
    if (how != how_::nothing) {
      const bool typed = how == how_::entry;
      write(apps / "viewer.desktop", std::string("[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n") +
                                         (typed ? "MimeType=application/pdf;\n" : ""));
    }
    if (how == how_::cached) write(apps / "mimeinfo.cache", "[MIME Cache]\napplication/pdf=viewer.desktop;\n");
    if (how == how_::associated)
      write(config / "mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n");
    for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* was = ::getenv(v);
      saved_[index(v)] = was ? std::optional<std::string>(was) : std::nullopt;
    }
    // The system's data folder keeps only its types' database, which tells a PDF document by its
    // name; its programs stay out.
    const std::filesystem::path system = folder_.dir / "system";
    std::filesystem::create_directories(system);
    std::error_code ec;
    std::filesystem::create_directory_symlink("/usr/share/mime", system / "mime", ec);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", system.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (folder_.dir / "none").c_str(), 1);
  }
  ~desktop_programs() {
    for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const std::optional<std::string>& was = saved_[index(v)];
      if (was)
        ::setenv(v, was->c_str(), 1);
      else
        ::unsetenv(v);
    }
  }
  desktop_programs(const desktop_programs&) = delete;
  desktop_programs& operator=(const desktop_programs&) = delete;

 private:
  static void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
  static int index(const std::string& v) {
    return v == "XDG_DATA_HOME" ? 0 : v == "XDG_DATA_DIRS" ? 1 : v == "XDG_CONFIG_HOME" ? 2 : 3;
  }
  temp_folder folder_;
  std::optional<std::string> saved_[4];
};
