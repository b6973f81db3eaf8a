#include "kit/print/page_image.h"

#include <algorithm>
#include <vector>

#include "kit/base/settings.h"
#include "kit/error/error_codes.h"
#include "kit/error/failure.h"

namespace kit {
namespace {

constexpr int kMaxPageSide = 255;

// The rows outlive ClearPage, so that each page after the first blanks
// only what the page before it wrote instead of allocating its rows anew.
struct Page {
  int columns = kDefaultPageColumns;
  int rows = kDefaultPageRows;
  bool exists = false;
  std::vector<std::string> lines;  // rows x columns once an image was made at this size, else empty
  std::vector<std::size_t> written;  // per row, the columns up to which AtPrint wrote (all blanks beyond)
};

Page page;

void MakeBlankImage() {
  if (page.lines.size() != static_cast<std::size_t>(page.rows)) {
    page.lines.assign(static_cast<std::size_t>(page.rows), std::string(static_cast<std::size_t>(page.columns), ' '));
    page.written.assign(static_cast<std::size_t>(page.rows), 0);
  }
  for (std::size_t row = 0; row < page.lines.size(); ++row) {
    std::fill_n(page.lines[row].begin(), page.written[row], ' ');
    page.written[row] = 0;
  }
  page.exists = true;
}

}  // namespace

void SetPageSize(int columns, int rows) {
  page.columns = std::clamp(columns, 1, kMaxPageSide);
  page.rows = std::clamp(rows, 1, kMaxPageSide);
  page.exists = false;
  page.lines.clear();
}

void ClearPage() { page.exists = false; }

void AtPrint(int column, int row, std::string_view text) {
  KitOperation([&] {
    if (!page.exists) {
      if (LargestFreeBlock() < std::int64_t{page.columns} * page.rows) {
        ThrowFailure(kNoMemory, "Insufficient memory for the printer page [AtPrint]");
      }
      MakeBlankImage();
    }
    if (row < 1 || row > page.rows) return;
    // The part of text that falls on the page: columns 1 to page.columns.
    const long long start = static_cast<long long>(column) - 1;
    const long long from = std::max(0LL, start);
    const long long to = std::min<long long>(page.columns, start + static_cast<long long>(text.size()));
    if (from >= to) return;
    std::string& line = page.lines[static_cast<std::size_t>(row - 1)];
    std::size_t& written = page.written[static_cast<std::size_t>(row - 1)];
    std::copy(text.begin() + (from - start), text.begin() + (to - start), line.begin() + from);
    written = std::max(written, static_cast<std::size_t>(to));
  });
}

bool PageImageExists() { return page.exists; }

std::string PageImageBytes() {
  std::string bytes;
  if (!page.exists) return bytes;
  bytes.reserve(page.lines.size() * (static_cast<std::size_t>(page.columns) + 2));
  for (std::size_t row = 0; row < page.lines.size(); ++row) {
    const std::string& line = page.lines[row];
    std::size_t length = page.written[row];
    while (length > 0 && line[length - 1] == ' ') --length;  // without its trailing blanks
    bytes.append(line.data(), length);
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

std::string PageImageRow(int row) {
  if (!page.exists || row < 1 || row > page.rows) return {};
  return page.lines[static_cast<std::size_t>(row - 1)];
}

void ResetPageImage() { page = Page{}; }

}  // namespace kit
