// Reading the kernel's /proc files: they are made as they are read, so one open serves one
// reading, and a size asked of them beforehand says nothing.
#pragma once
#include <cstddef>
#include <string_view>

// Reads what a /proc file holds, at most `room` bytes, into `text` and returns the bytes read;
// empty when it cannot be read. The room is the caller's, so that a reading taken often needs
// no memory of its own.
std::string_view read_proc_file_(const char* path, char* text, size_t room);
