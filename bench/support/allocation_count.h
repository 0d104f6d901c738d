#pragma once
// Counts every heap allocation of the program that links this: the global operator new is
// replaced, so a benchmark can tell how many allocations a stretch of its work made.

namespace lr::bench {

long long HeapAllocations();              // so far, by anyone in the process
long long HeapAllocationsOnThisThread();  // so far, by the calling thread (workers left out)

}  // namespace lr::bench
