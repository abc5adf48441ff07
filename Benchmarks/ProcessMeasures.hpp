#pragma once
#include <time.h>
#include <unistd.h>

#include <fstream>

namespace quor::bench {

// The calling thread's own CPU time: a gap the main thread spent working is ours, one it spent
// waiting for a core is the machine's load.
inline double threadCpuMilliseconds() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

inline double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace quor::bench
