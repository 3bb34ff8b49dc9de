// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_export.h"

#include <cstdio>
#include <mutex>

#include "display/backends/module_path.h"
#include "export/page_layout.h"
#include "export/page_module.h"
#include "export/page_picture_making.h"

namespace nb {
namespace {

// The module stays loaded for the rest of the run once it was needed.
OpenPageDocument* pageModule(std::string& error) {
  static std::once_flag once;
  static OpenPageDocument* open = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    open = reinterpret_cast<OpenPageDocument*>(loadModuleEntry(
        NETZBOGEN_EXPORT_MODULE, kOpenPageDocumentSymbol, "page", failure));
  });
  if (!open) error = failure;
  return open;
}

class FilePageBook : public PageBook {
 public:
  FilePageBook(const PageOptions& options, std::string path,
               std::unique_ptr<PageDocument> document)
      : options_(options), path_(std::move(path)), document_(std::move(document)) {}
  ~FilePageBook() override {
    if (document_) {
      document_.reset();
      std::remove(partPath().c_str());
    }
  }
  bool addPage(const Frame& frame, std::string& error) override {
    return addPage(frame, options_, error);
  }
  bool addPage(const Frame& frame, const PageOptions& options, std::string& error) override {
    if (!document_) {
      error = "the page document " + path_ + " is closed";
      return false;
    }
    PagePicture picture;
    if (!makePagePicture(frame, options, picture, error)) return false;
    if (document_->addPage(picture, error)) return true;
    error = "cannot write " + path_ + ": " + error;
    return false;
  }
  bool finish(std::string& error) override {
    if (!document_) {
      error = "the page document " + path_ + " is closed";
      return false;
    }
    const bool written = document_->finish(error);
    document_.reset();
    if (written && std::rename(partPath().c_str(), path_.c_str()) == 0) return true;
    error = "cannot write " + path_ + (written ? std::string() : ": " + error);
    std::remove(partPath().c_str());
    return false;
  }

 private:
  std::string partPath() const { return path_ + ".part"; }
  PageOptions options_;
  std::string path_;
  std::unique_ptr<PageDocument> document_;
};

std::unique_ptr<PageBook> openBook(PageFormat format, const PageOptions& options,
                                   const std::string& path, std::string& error) {
  if (!checkPageOptions(options, error)) return nullptr;
  OpenPageDocument* open = pageModule(error);
  if (!open) return nullptr;
  const DocumentInfo info{options.creator, pageCreationDate()};
  std::unique_ptr<PageDocument> document(open(format, info, path + ".part", error));
  if (!document) {
    error = "cannot write " + path + ": " + error;
    std::remove((path + ".part").c_str());
    return nullptr;
  }
  return std::make_unique<FilePageBook>(options, path, std::move(document));
}

}  // namespace

bool pageFits(const Frame& frame, const PageOptions& options, std::string& error) {
  PageLayout layout;
  return pageLayoutOf(frame, options, layout, error);
}

bool writePageFile(const Frame& frame, PageFormat format, const PageOptions& options,
                   const std::string& path, std::string& error) {
  // Checked first, so a page that cannot be laid out leaves no file.
  if (!pageFits(frame, options, error)) return false;
  auto book = openBook(format, options, path, error);
  return book && book->addPage(frame, error) && book->finish(error);
}

std::unique_ptr<PageBook> openPageBook(const PageOptions& options, const std::string& path,
                                       std::string& error) {
  return openBook(PageFormat::pdf, options, path, error);
}

}  // namespace nb
