// Memory the caller is about to fill, and heap the process keeps.
#pragma once
#include <cstddef>

// Makes the whole pages inside [p, p + n) present and writable now, in one request, instead
// of one fault per page as they are first written. A hint only: where the system cannot, the
// pages come as they are touched.
void prefault_for_write_(void* p, size_t n);

// Lets the process keep freed heap up to twice what it has in use now, and at least `at_least`,
// rather than give it back to the system. Called with a large drawing read beside the one it
// replaces: that one is let go after, and the next read reuses its pages instead of faulting in
// fresh ones. A bound near what is in use would give back and fault in the same pages at every
// open. Only ever raises what is kept. Blocks below the heap's own ceiling (32 MB) then come
// from the heap, and at least twice that is kept, as the heap's own raising of both would have
// it: a file read whole reuses the pages of the one before instead of mapping fresh ones.
void keep_freed_heap_(size_t at_least = 0);
