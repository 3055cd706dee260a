#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The shape of the six routing pages by model family: rows (destinations),
    columns (sources), their labels and headings, and the rules that turn a
    source value into a marker column and a clicked column back into a value.

    Page index: 0 "Input", 1 "USB Returns", 2 "USB Sends", 3 "Strabo",
    4 "Aux Out", 5 "Main Out". Model family 0-3 (0 DT18, 1 DK18/PQ18, 2 DK16,
    3 DK12/PQ12); other numbers count as the smallest model. Plain data and
    pure functions, any thread. */
namespace RoutingTable
{
    constexpr int numPages = 6;
    constexpr int cellSize = 21;
    constexpr int numTaps = 11;          // tap points of an output ("pos")

    enum Page { input = 0, usbReturns = 1, usbSends = 2, strabo = 3, auxOut = 4, mainOut = 5 };

    /** A group heading over the columns [first, first + count). */
    struct Heading
    {
        const char* text;
        int first;
        int count;
    };

    juce::String pageName (int page);
    /** True when the model family shows the page (the small models show only
        "Input", "Aux Out" and "Main Out"). */
    bool hasPage (int page, int modelFamily) noexcept;

    int numRows (int page, int modelFamily) noexcept;
    int numColumns (int page, int modelFamily) noexcept;
    /** 2, or 3 on "Main Out" whose column labels stand upright. */
    int headerCells (int page) noexcept;

    juce::String columnLabel (int page, int modelFamily, int column);
    juce::String rowLabel (int page, int row);
    std::vector<Heading> headings (int page, int modelFamily);

    /** The first marker column of a source value, or -1 when the page draws no
        marker for it (a value beyond the page's columns). */
    int markerColumn (int page, int modelFamily, int row, int value) noexcept;
    /** 2 on the stereo returns of "USB Returns" (sources count in pairs), else 1. */
    int markerSpan (int page, int row) noexcept;
    /** The source value a click in the column sets (before clamping). */
    int sourceForColumn (int page, int modelFamily, int row, int column) noexcept;

    /** Column of x in a grid of the given width (-1 outside). */
    int columnAt (int x, int width, int columns) noexcept;
    /** Row of y below a header of headerHeight, floored: any y in the header is
        negative, -1 below the last row too. */
    int rowAt (int y, int height, int headerHeight, int rows) noexcept;

    /** Marker colour of a tap or fixed-marker value (0-15: by value / 2);
        odd values are drawn as outlines. */
    juce::Colour markerColour (int value) noexcept;
    /** "Analog", "Analog + Mute", ... "Post Fader" for tap 0-10. */
    juce::String tapName (int tap);
}
