// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/page_export.h"

#include <cstdio>
#include <mutex>

#include "display/backends/module_path.h"
#include "display/backends/output_files.h"
#include "export/page_layout.h"
#include "export/page_module.h"
#include "export/page_picture_making.h"

namespace nb {
namespace {

// The module stays loaded for the rest of the run once it was needed.
OpenPageDocument* pageModule(std::string& error) {
  // A failed load is remembered like a successful one: call_once does not run the lambda again
  // after it returns, so later calls get the same null pointer and the same stored message.
  // Threads that arrive during the first load wait for it, so none reads `open` half set.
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

// A PDF that grows a page at a time, written into `file`; with `own`, the
// book stages that file itself and commits it over `path` when finished.
class FilePageBook : public PageBook {
 public:
  // `own` is null when the caller keeps charge of the file; finish then neither commits nor
  // discards it.
  FilePageBook(const PageOptions& options, std::string path, std::unique_ptr<OutputFiles> own,
               std::unique_ptr<PageDocument> document)
      : options_(options), path_(std::move(path)), own_(std::move(own)),
        document_(std::move(document)) {}
  ~FilePageBook() override {
    // The document first: it may still write into the staged file.
    document_.reset();
  }
  bool addPage(const Frame& frame, std::string& error) override {
    return addPage(frame, options_, error);
  }
  bool addPage(const Frame& frame, const PageOptions& options, std::string& error) override {
    // document_ is null once finish has run, whether that succeeded or not, so later pages and a
    // second finish are refused here.
    if (!document_) {
      error = "the page document " + path_ + " is closed";
      return false;
    }
    PagePicture picture;
    // The picture is made before the document is touched, so a frame that cannot be laid out adds
    // nothing and the book can still take other pages. Its message goes out without the "cannot
    // write" prefix, since no write failed.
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
    // The result is kept while the document is released, because the document may still write into
    // the file and must be gone before own_ commits or discards it.
    const bool written = document_->finish(error);
    document_.reset();
    if (!written) {
      error = "cannot write " + path_ + ": " + error;
      if (own_) own_->discard(path_);
      return false;
    }
    // Without own_, success means only that the document is complete; moving the file to its path
    // is left to the caller.
    return !own_ || own_->commit(error);
  }

 private:
  PageOptions options_;
  std::string path_;
  // Declared before document_, so it is also destroyed after it.
  std::unique_ptr<OutputFiles> own_;
  std::unique_ptr<PageDocument> document_;
};

std::unique_ptr<PageDocument> openDocument(PageFormat format, const PageOptions& options,
                                           std::FILE* file, std::string& why) {
  if (!checkPageOptions(options, why)) return nullptr;
  OpenPageDocument* open = pageModule(why);
  if (!open) return nullptr;
  const DocumentInfo info{options.creator, pageCreationDate()};
  return std::unique_ptr<PageDocument>(open(format, info, file, why));
}

}  // namespace

bool pageFits(const Frame& frame, const PageOptions& options, std::string& error) {
  PageLayout layout;
  return pageLayoutOf(frame, options, layout, error);
}

bool writePageInto(const Frame& frame, PageFormat format, const PageOptions& options,
                   std::FILE* file, std::string& why) {
  PagePicture picture;
  if (!makePagePicture(frame, options, picture, why)) return false;
  auto document = openDocument(format, options, file, why);
  // Each step runs only if the one before succeeded, so `why` keeps the reason of the first
  // failure.
  return document && document->addPage(picture, why) && document->finish(why);
}

bool writePageFile(const Frame& frame, PageFormat format, const PageOptions& options,
                   const std::string& path, std::string& error) {
  // Checked first, so a page that cannot be laid out leaves no file.
  if (!pageFits(frame, options, error) || !checkPageOptions(options, error)) return false;
  // The module loaded before a file is made: its failure is no write's.
  if (!pageModule(error)) return false;
  return writeWholeFile(
      path,
      [&](std::FILE* file, std::string& why) {
        return writePageInto(frame, format, options, file, why);
      },
      error);
}

std::unique_ptr<PageBook> openPageBook(const PageOptions& options, const std::string& path,
                                       std::string& error) {
  // openDocument repeats both checks, but making them here first means bad options or an
  // unloadable module stage no file and are not reported as failed writes.
  if (!checkPageOptions(options, error) || !pageModule(error)) return nullptr;
  auto own = std::make_unique<OutputFiles>();
  std::FILE* file = own->stage(path, error);
  if (!file) return nullptr;
  auto document = openDocument(PageFormat::pdf, options, file, error);
  if (!document) {
    error = "cannot write " + path + ": " + error;
    return nullptr;
  }
  return std::make_unique<FilePageBook>(options, path, std::move(own), std::move(document));
}

std::unique_ptr<PageBook> openPageBookInto(const PageOptions& options, std::FILE* file,
                                           const std::string& path, std::string& error) {
  if (!checkPageOptions(options, error) || !pageModule(error)) return nullptr;
  auto document = openDocument(PageFormat::pdf, options, file, error);
  if (!document) {
    error = "cannot write " + path + ": " + error;
    return nullptr;
  }
  // The null `own` leaves `file` with the caller, who must keep it open until the book is finished
  // or destroyed.
  return std::make_unique<FilePageBook>(options, path, nullptr, std::move(document));
}

}  // namespace nb
