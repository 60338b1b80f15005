// The heap the program sets up at its start.
#pragma once

// The start touches tens of megabytes of fresh memory (window surfaces as windows are sized, the
// skin's pictures, the icons), and a fault per 4 KB page made a large part of it. The heap grows
// in one large step that the system may back with huge pages, memory freed while windows are
// sized is reused rather than given back and faulted in again, and surfaces stay on that heap.
void prepare_program_heap_();
