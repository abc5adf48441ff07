// A module that leaves memory behind as Mesa's GL driver does on an AMD processor: loaded, it
// keeps 128 bytes that only its own global points to (Mesa keeps the processor's L3 cache
// layout so, and never frees it), which a leak check finds unreachable once the module is
// unloaded. The tests build it twice: as a GL driver (`dri/swrast_dri.so`), which hands GL
// over to the system's own software driver so that a display opened with `LIBGL_DRIVERS_PATH`
// naming its folder still has GL, and as a plugin of ours (`quor_plugin_sample.so`).
#include <dlfcn.h>

#include <cstdlib>

extern "C" {

// Read by nobody: only here does the module point to the memory.
void* quor_sample_held = nullptr;

// Memory lost for good: nothing points to it once this returns.
void quor_sample_leak() {
  void* volatile lost = std::malloc(64);
  static_cast<void>(lost);
}

}  // extern "C"

namespace {

void* systemDriver = nullptr;

__attribute__((constructor)) void holdMemory() { quor_sample_held = std::realloc(quor_sample_held, 128); }

// Unloaded, the module lets go of the driver it loaded, as Mesa's loader would.
__attribute__((destructor)) void closeSystemDriver() {
  if (systemDriver) dlclose(systemDriver);
}

}  // namespace

// What Mesa's loader asks a driver named swrast for: the system driver's answer.
extern "C" const void* const* __driDriverGetExtensions_swrast() {
  using Extensions = const void* const* (*)();
  if (!systemDriver && *QUOR_SYSTEM_SWRAST) systemDriver = dlopen(QUOR_SYSTEM_SWRAST, RTLD_NOW | RTLD_LOCAL);
  auto extensions =
      systemDriver ? reinterpret_cast<Extensions>(dlsym(systemDriver, "__driDriverGetExtensions_swrast")) : nullptr;
  return extensions ? extensions() : nullptr;
}
