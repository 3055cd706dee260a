#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for a user-chosen list of strips (the User 1 and User 2 windows):
    list 0 or 1, one 47-pixel strip column per entry in use (at least one). */
class UserSection : public PlaceholderView
{
public:
    static constexpr int stripWidth = 47;
    static constexpr int stripHeight = 370;

    UserSection (int listIndex, int entriesInUse)
        : PlaceholderView ("User Section " + juce::String (listIndex + 1),
                           4 + stripWidth * juce::jmax (1, entriesInUse), stripHeight + 4),
          list (listIndex)
    {
    }

    int getListIndex() const noexcept { return list; }

private:
    const int list;
};
