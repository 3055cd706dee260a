#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the main section, the 166 x 712 panel the main component keeps
    at the right edge of the visible part of the mixer page. */
class MainSection : public PlaceholderView
{
public:
    static constexpr int sectionWidth = 166;
    static constexpr int sectionHeight = 712;

    MainSection() : PlaceholderView ("Main section", sectionWidth, sectionHeight) {}
};
