#include "display/backends/window_loader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "display/backends/module_path.h"
#include "display/backends/window_module.h"

namespace nb {

std::unique_ptr<Backend> loadWindowBackend(const WindowOptions& options) {
  const std::string module = modulePath(NETZBOGEN_WINDOW_MODULE);
  // Kept loaded for the rest of the run: the back end's code lives there.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    throw std::runtime_error("cannot load the window module " + module + ": " +
                             (why ? why : "unknown error"));
  }
  auto* create = reinterpret_cast<CreateWindowBackend*>(
      ::dlsym(handle, kCreateWindowBackendSymbol));
  if (!create) {
    throw std::runtime_error("the window module " + module + " has no entry point");
  }
  std::string error;
  Backend* backend = create(options, error);
  if (!backend) throw std::runtime_error(error);
  return std::unique_ptr<Backend>(backend);
}

}  // namespace nb
