// A process made short of memory, as a machine with little free memory leaves the program.
// Without sanitizers the address space is limited (RLIMIT_AS); AddressSanitizer reserves
// terabytes of address space up front, so there the heap itself is held to a budget by this
// program's own operator new. Either way an allocation beyond `room` fails with bad_alloc.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define STARVE_BY_HEAP_BUDGET 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARVE_BY_HEAP_BUDGET 1
#endif
#endif

void starve_(size_t room);
void feed_();

// Runs body in a child process (so the limit ends with it) and answers what it reported: empty
// when everything held, else what went wrong, including an exception that escaped or a crash.
std::string in_child_(const std::function<std::string()>& body);
