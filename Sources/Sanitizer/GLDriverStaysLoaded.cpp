// Linked into every program of the sanitizer build (and only there): Mesa's GL drivers stay
// loaded until the leak check at exit.
//
// GDK's X11 backend tries EGL when it opens a display and falls back to GLX; on the virtual
// display of the tests the EGL attempt loads Mesa's driver (`dri/swrast_dri.so`), gives up and
// closes it again. On an AMD processor the driver has meanwhile read the processor's L3 cache
// layout into memory that only its own globals point to (Mesa's `util_cpu_caps`, never freed,
// 128 bytes a cache): unloaded, that memory is reported as a leak of no module, by every
// process that opens a display. A driver kept loaded keeps its globals in the leak check's view,
// as every library still loaded does, and memory it really loses is still reported.
//
// Any other module, a plugin of ours or GTK's, is closed as asked, so what it leaves behind is
// reported as before.
#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace {

// Mesa's DRI drivers are `<name>_dri.so` in a folder `dri` (`LIBGL_DRIVERS_PATH` names others).
bool isMesaDriver(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return false;
  return path.substr(slash + 1).ends_with("_dri.so") && path.substr(0, slash).ends_with("/dri");
}

}  // namespace

// Stands before the C library's (and the sanitizer's own) for every caller in the process,
// libEGL's and libGLX's included; the program exports it for them (-Wl,--export-dynamic-symbol).
extern "C" int dlclose(void* handle) {
  using Close = int (*)(void*);
  static const auto next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* module = nullptr;
  // Opened again as never to be unloaded, the driver outlives the close that follows.
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && module && isMesaDriver(module->l_name))
    dlopen(module->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return next(handle);
}
