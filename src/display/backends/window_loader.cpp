// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/backends/window_loader.h"

#include <stdexcept>
#include <string>

#include "display/backends/module_path.h"
#include "display/backends/window_module.h"

namespace nb {

// Module lookup and window creation both signal failure with a null pointer and share one error
// string, which becomes the exception's text, so callers never receive an empty pointer.
std::unique_ptr<Backend> loadWindowBackend(const WindowOptions& options) {
  std::string error;
  auto* create = reinterpret_cast<CreateWindowBackend*>(loadModuleEntry(
      NETZBOGEN_WINDOW_MODULE, kCreateWindowBackendSymbol, "window", error));
  if (!create) throw std::runtime_error(error);
  Backend* backend = create(options, error);
  if (!backend) throw std::runtime_error(error);
  // Ownership of the raw pointer passes to the caller here.
  return std::unique_ptr<Backend>(backend);
}

}  // namespace nb
