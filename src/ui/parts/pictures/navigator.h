#pragma once

#include "shared/masterdata/navi_tables.h"

// The player's own navigator, for the windows in which it has a word to say.
namespace ui::common {

class NaviImage;

// Nothing when the table lacks it.
Ptr<const NaviCsvData> ownNavigator();
void showOwnNavigator(NaviImage& picture);

}  // namespace ui::common
