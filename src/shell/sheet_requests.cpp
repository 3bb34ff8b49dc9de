// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/sheet_requests.h"

namespace nb {
namespace {

// A run reports at most this many faults; more would repeat them.
constexpr std::size_t kMaxFaults = 8;
constexpr std::string_view kPageNumber = "{page}";

}  // namespace

bool collectSheetRequests(const CommandLine& command_line, std::vector<SheetRequest>& requests,
                          std::vector<std::string>& faults) {
  for (const CommandLine::SheetSource& source : command_line.sheetSources) {
    if (faults.size() >= kMaxFaults) break;
    if (source.pack) {
      parseSheetPack(source.text, source.name, command_line.page, requests, faults);
      continue;
    }
    if (requests.size() >= kMaxSheetsPerRequest) {
      faults.push_back("--sheet: more than " + std::to_string(kMaxSheetsPerRequest) +
                       " sheets in one run");
      break;
    }
    SheetRequest request;
    std::vector<std::string> line_faults;
    if (parseSheetDescription(source.text, command_line.page, request, line_faults)) {
      requests.push_back(std::move(request));
    }
    for (const std::string& fault : line_faults) faults.push_back("--sheet: " + fault);
  }
  // Packs of nothing but blank lines and comments make no sheet: a run
  // that would write no file, or a document without a page, is a fault of
  // the request rather than a success or a failed write.
  if (requests.empty() && faults.empty() && !command_line.sheetSources.empty()) {
    faults.push_back(command_line.sheetSources.front().name +
                     ": no sheet in it (only blank lines and # comments)");
  }
  if (requests.size() > kMaxSheetsPerRequest && faults.empty()) {
    faults.push_back("more than " + std::to_string(kMaxSheetsPerRequest) + " sheets in one run");
  }
  if (faults.size() > kMaxFaults) faults.resize(kMaxFaults);
  return faults.empty();
}

bool checkSheetOutputs(const CommandLine& command_line, std::size_t sheets, std::string& error) {
  if (sheets <= 1) return true;
  for (const auto& [option, path] : finalOutputs(command_line)) {
    if (option == "--pdf" || option == "--tones") continue;
    if (path.find(kPageNumber) != std::string::npos) continue;
    error = "option " + option + ": " + std::to_string(sheets) +
            " sheets need {page} in the file name for the sheet's number (e.g. sheet-{page}" +
            path.substr(path.rfind('.')) + ")";
    return false;
  }
  return true;
}

std::string numberedPath(const std::string& path, std::size_t number) {
  std::string out = path;
  const std::string digits = std::to_string(number);
  for (std::size_t at = out.find(kPageNumber); at != std::string::npos;
       at = out.find(kPageNumber, at + digits.size())) {
    out.replace(at, kPageNumber.size(), digits);
  }
  return out;
}

}  // namespace nb
