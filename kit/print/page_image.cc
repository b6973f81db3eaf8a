#include "kit/print/page_image.h"

#include <algorithm>
#include <vector>

#include "kit/base/settings.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"

namespace kit {
namespace {

constexpr int kMaxPageSide = 255;

struct Page {
  int columns = kDefaultPageColumns;
  int rows = kDefaultPageRows;
  std::vector<std::string> lines;  // empty: no image
  std::vector<std::size_t> written;  // per row, the columns up to which AtPrint wrote (all blanks beyond)
};

Page page;

}  // namespace

void SetPageSize(int columns, int rows) {
  page.columns = std::clamp(columns, 1, kMaxPageSide);
  page.rows = std::clamp(rows, 1, kMaxPageSide);
  page.lines.clear();
}

void ClearPage() { page.lines.clear(); }

void AtPrint(int column, int row, std::string_view text) {
  KitOperation([&] {
    if (page.lines.empty()) {
      if (LargestFreeBlock() < std::int64_t{page.columns} * page.rows) {
        ThrowFailure(kNoMemory, "Insufficient memory for the printer page [AtPrint]");
      }
      page.lines.assign(static_cast<std::size_t>(page.rows), std::string(static_cast<std::size_t>(page.columns), ' '));
      page.written.assign(static_cast<std::size_t>(page.rows), 0);
    }
    if (row < 1 || row > page.rows) return;
    std::string& line = page.lines[static_cast<std::size_t>(row - 1)];
    std::size_t& written = page.written[static_cast<std::size_t>(row - 1)];
    for (std::size_t i = 0; i < text.size(); ++i) {
      const long long at = static_cast<long long>(column) - 1 + static_cast<long long>(i);
      if (at >= 0 && at < page.columns) {
        line[static_cast<std::size_t>(at)] = text[i];
        written = std::max(written, static_cast<std::size_t>(at) + 1);
      }
    }
  });
}

bool PageImageExists() { return !page.lines.empty(); }

std::string PageImageBytes() {
  std::string bytes;
  bytes.reserve(page.lines.size() * (static_cast<std::size_t>(page.columns) + 2));
  for (std::size_t row = 0; row < page.lines.size(); ++row) {
    const std::string& line = page.lines[row];
    std::size_t length = page.written[row];
    while (length > 0 && line[length - 1] == ' ') --length;  // without its trailing blanks
    bytes.append(line, 0, length);
    bytes += "\r\n";
  }
  return bytes;
}

std::string PageImageRow(int row) {
  if (row < 1 || row > static_cast<int>(page.lines.size())) return {};
  return page.lines[static_cast<std::size_t>(row - 1)];
}

void ResetPageImage() { page = Page{}; }

}  // namespace kit
