// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh folder under /tmp for one test's files, removed with everything
// in it when the test ends.
#pragma once

#include <stdlib.h>

#include <string>

#include "support/test_display.h"

namespace nb::test {

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/nb_test_XXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
  }
  ~TempFolder() {
    if (path_ != "/tmp") runCommand("rm -rf '" + path_ + "'");
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace nb::test
