/*
 * Narrows the calling thread's affinity to the lowest core its mask allows. Threads created
 * afterwards inherit this, while a mask that cannot be read leaves everything unchanged.
 */
#include "apps/benchmarks/support/one_core.h"

#include <sched.h>

#include <cstdio>

namespace benchmark_support {

void PinToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0) std::fprintf(stderr, "could not pin to core %d\n", cpu);
    return;
  }
}

}  // namespace benchmark_support
