// Loads a module and unloads it, as a program does with a plugin or GDK with a GL driver, so
// that the tests can see what the leak check at exit says of what the module left behind.
//   quor-unload-sample MODULE          load it, then unload it
//   quor-unload-sample MODULE leak     load it, let it lose memory, unload it
//   quor-unload-sample MODULE stay     load it, let it lose memory, keep it loaded
//   quor-unload-sample --display DRIVER  open the display, as every GTK program does, and say
//                                        whether the GL driver DRIVER is loaded at the end
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string_view>

namespace {

int openTheDisplay(const char* driver) {
  gtk_init();
  const bool loaded = dlopen(driver, RTLD_LAZY | RTLD_NOLOAD) != nullptr;
  std::printf("%s\n", loaded ? "the driver is loaded" : "the driver is not loaded");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--display") return openTheDisplay(argv[2]);
  if (argc < 2) return 2;
  const std::string_view mode = argc > 2 ? argv[2] : "";
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  if (mode == "leak" || mode == "stay") reinterpret_cast<void (*)()>(dlsym(module, "quor_sample_leak"))();
  if (mode != "stay") dlclose(module);
  return 0;
}
