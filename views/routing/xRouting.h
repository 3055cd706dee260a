#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cparam;

/** One routing grid: a row per destination, a column per source, a header of
    group headings and column labels, one marker per row in the colour of the
    row's tap. A click patches the row to the column's source; a right click or
    Ctrl+click on an output row (its tap has 11 positions) opens the tap
    selector instead.

    The rows reach their parameters through two callbacks, so that the grid
    never holds a table of tree pointers of its own. GUI thread only; the
    parameters are tree nodes that live for the whole run. */
class xRouting : public juce::Component
{
public:
    using RowParam = std::function<Cparam* (int row)>;

    /** sourceOf: the row's source parameter; tapOf: the row's tap (an output's
        "pos") or the fixed marker value of a row without one. */
    xRouting (int page, int modelFamily, RowParam sourceOf, RowParam tapOf);

    static constexpr int cellSize = 21;
    static constexpr juce::uint32 background = 0xff111111;
    static constexpr juce::uint32 lineColour = 0xff808080;
    static constexpr juce::uint32 labelColour = 0xffaaaaaa;

    int getPage() const noexcept { return page; }
    int getNumRows() const noexcept { return rows; }
    int getNumColumns() const noexcept { return columns; }
    int getHeaderHeight() const noexcept { return headerHeight; }
    const juce::StringArray& getRowLabels() const noexcept { return rowLabels; }

    /** The cell's area in this component (row 0 is the first row under the header). */
    juce::Rectangle<int> getCellArea (int column, int row) const noexcept;
    /** The marker's first column for the row's current value, -1 when none shows. */
    int getMarkerColumn (int row) const noexcept;
    int getHoveredColumn() const noexcept { return hoveredColumn; }
    int getHoveredRow() const noexcept { return hoveredRow; }

    /** Repaints the rows whose source or tap is param (a received or local
        change), nothing for a parameter no row shows. */
    void repaintRowsOf (const void* param);

    /** What a click at the point does (the mouse handler's own path). */
    void clickAt (juce::Point<int> position, bool tapGesture);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    void paintHeader (juce::Graphics& g);
    void paintMarker (juce::Graphics& g, int row);
    void openTapSelector (Cparam& tap, int column, int row);
    static bool isOutputTap (const Cparam* tap) noexcept;

    const int page;
    const int modelFamily;
    const int rows;
    const int columns;
    const int headerHeight;
    RowParam sourceOf;
    RowParam tapOf;
    juce::StringArray rowLabels;
    int hoveredColumn = -1;
    int hoveredRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xRouting)
};
