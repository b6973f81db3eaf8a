// The light-bar menu of screen files that have one: a bar moved over the
// items of a screen rectangle with the arrow keys and chosen with Enter.
#ifndef KIT_UI_LIGHT_BAR_MENU_H_
#define KIT_UI_LIGHT_BAR_MENU_H_

#include <cstdint>

namespace kit {

// Runs the menu over the rectangle (1-based, inclusive) and returns the
// chosen item, counted from 1. A rectangle one row high is a horizontal
// menu whose items are the runs of non-blank cells of that row (Left and
// Right move); any other rectangle is a vertical menu of one item per row
// (Up and Down move). Home and End go to the first and last item. The bar
// is drawn in barAttr; the cells get their own attributes back when the
// menu ends. A rectangle without items (or outside the page) returns 0 at
// once.
int RunLightBarMenu(int left, int top, int right, int bottom, std::uint8_t barAttr);

}  // namespace kit

#endif  // KIT_UI_LIGHT_BAR_MENU_H_
