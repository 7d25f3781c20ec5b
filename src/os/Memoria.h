#pragma once

namespace tolvane {

// Keeps the memory the process frees for its next allocations, up to a few
// megabytes, instead of handing it back to the system at once. The C
// library's default (glibc: whenever 128 KiB lie free at the top of its
// heap) costs a program that allocates and frees the same blocks over and
// over, as the embedded database does for every statement it prepares, a
// page fault on every page every time. Does nothing where there is no such
// setting. Idempotent.
void ConservarMemoriaLiberada();

}  // namespace tolvane
