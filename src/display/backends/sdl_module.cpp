// SPDX-License-Identifier: GPL-2.0-or-later
// The window module's entry point, looked up by name after dlopen.
#include <exception>

#include "display/backends/window_module.h"
#include "display/translation.h"

extern "C" __attribute__((visibility("default"))) nb::Backend*
netzbogen_create_window_backend(const nb::WindowOptions& options, std::string& error) {
  try {
    nb::useLanguage(options.language, options.catalogFolder);
    return nb::makeWindowBackend(options).release();
  } catch (const std::exception& failure) {
    error = failure.what();
    return nullptr;
  }
}

// The loader and the module must agree on the entry point's type.
static_assert(sizeof(&netzbogen_create_window_backend) ==
              sizeof(nb::CreateWindowBackend*));
