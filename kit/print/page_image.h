// The printer page image: one page of text that the programs write into
// with AtPrint and send to the printer (kit/print/printer.h) a page at a time.
//
// The image is created, blank, by the first AtPrint after ClearPage (or at
// the start), so "no image" and "a blank image" differ: with no image
// nothing is printed. Its size is that of SetPageSize (132 x 66 unless
// set). Printed form of an image: rows 1 to the page length, each without
// its trailing blanks and ended by CR LF (0Dh 0Ah); nothing else, so pages
// follow each other without form feeds.
#ifndef KIT_PRINT_PAGE_IMAGE_H_
#define KIT_PRINT_PAGE_IMAGE_H_

#include <string>
#include <string_view>

namespace kit {

inline constexpr int kDefaultPageColumns = 132;
inline constexpr int kDefaultPageRows = 66;

// The size of later images (each 1 to 255); drops the image in hand.
void SetPageSize(int columns, int rows);

// Drops the image without printing it; the next AtPrint starts a blank one.
void ClearPage();

// Writes text into the image from (column, row), 1-based, creating a blank
// image when there is none; later writes overwrite earlier ones. Characters
// outside the page (beyond its last column, left of column 1, or on a row
// outside 1 to the page length) are dropped. Kit error 217 when the heap
// (LargestFreeBlock) cannot hold a new image; nothing is written then.
void AtPrint(int column, int row, std::string_view text);

bool PageImageExists();

// The printed form of the image; empty when there is none.
std::string PageImageBytes();

// Row 1.. of the image as stored (page width, blanks kept); empty when
// there is no image or no such row.
std::string PageImageRow(int row);

// Tests: no image, default size.
void ResetPageImage();

}  // namespace kit

#endif  // KIT_PRINT_PAGE_IMAGE_H_
