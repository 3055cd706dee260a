#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for a network setup page: index 0 "LAN", 1 "WLAN", 2 "AP". */
class LanSetup : public PlaceholderView
{
public:
    explicit LanSetup (int pageIndex)
        : PlaceholderView (pageIndex == 0 ? "LAN" : pageIndex == 1 ? "WLAN" : "AP", 596, 368),
          index (pageIndex)
    {
    }

    int getIndex() const noexcept { return index; }

private:
    const int index;
};
