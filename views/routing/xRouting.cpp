/*
 * Draws one routing page as a grid of destination rows and source columns, and turns clicks into
 * parameter changes. Each row's source and tap parameters come from the sourceOf and tapOf
 * callbacks. The source decides which column carries the row's marker, and the tap decides its
 * colour and whether it is filled. A plain click sets the source and may apply the default tap. A
 * Ctrl or popup-menu click on a row whose tap is an output tap opens a TapSelector in a call-out
 * box. The hovered cell is kept in hoveredRow and hoveredColumn and drawn as bands.
 */
#include "views/routing/xRouting.h"

#include "views/routing/RoutingTable.h"
#include "views/routing/TapSelector.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocal.h"
#include "model/Cparam.h"
#include "model/Model.h"

xRouting::xRouting (int p, int family, RowParam source, RowParam tap)
    : page (p), modelFamily (family),
      rows (RoutingTable::numRows (p, family)),
      columns (RoutingTable::numColumns (p, family)),
      headerHeight (RoutingTable::headerCells (p) * cellSize),
      sourceOf (std::move (source)), tapOf (std::move (tap))
{
    setName ("xRouting");
    for (int r = 0; r < rows; ++r)
        rowLabels.add (RoutingTable::rowLabel (page, r));
    // The extra pixel holds the closing grid line. For example, 19 columns and 16 rows under a
    // 2-cell header give 400 x 379.
    setSize (columns * cellSize + 1, (rows + RoutingTable::headerCells (page)) * cellSize + 1);
}

juce::Rectangle<int> xRouting::getCellArea (int column, int row) const noexcept
{
    return { column * cellSize, headerHeight + row * cellSize, cellSize, cellSize };
}

int xRouting::getMarkerColumn (int row) const noexcept
{
    const auto* source = sourceOf (row);
    // A row without a source node shows no marker.
    return source == nullptr ? -1 : RoutingTable::markerColumn (page, modelFamily, row, source->getStep());
}

void xRouting::repaintRowsOf (const void* param)
{
    if (param == nullptr)
        return;
    for (int row = 0; row < rows; ++row)
        if (sourceOf (row) == param || tapOf (row) == param)
            repaint (0, headerHeight + row * cellSize, getWidth(), cellSize);
}

bool xRouting::isOutputTap (const Cparam* tap) noexcept
{
    // Only taps with exactly 11 positions count as output taps. Any other tap gets neither the tap
    // selector nor the default tap.
    return tap != nullptr && tap->numPositions() == RoutingTable::numTaps;
}

//==============================================================================
void xRouting::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto hover = juce::Colour (background).brighter (0.3f);

    g.fillAll (juce::Colour (background));
    g.setColour (hover);
    if (hoveredColumn >= 0)
        g.fillRect (hoveredColumn * cellSize, headerHeight, cellSize, h - headerHeight);
    if (hoveredRow >= 0)
        g.fillRect (0, headerHeight + hoveredRow * cellSize, w, cellSize);

    g.setColour (juce::Colour (lineColour));
    for (int c = 0; c <= columns; ++c)
        g.fillRect (c * cellSize, page == RoutingTable::mainOut ? 0 : cellSize, 1, h);
    for (int r = 0; r <= rows; ++r)
        g.fillRect (0, headerHeight + r * cellSize, w, 1);
    g.fillRect (0, 0, w, 1);

    paintHeader (g);
    for (int r = 0; r < rows; ++r)
        paintMarker (g, r);
}

void xRouting::paintHeader (juce::Graphics& g)
{
    const auto labelFont = DefaultLookAndFeel::arial ((float) (cellSize - 7));
    g.setFont (labelFont);

    if (page == RoutingTable::mainOut)
    {
        // Long labels: upright, over the whole header.
        g.setColour (juce::Colour (labelColour));
        for (int c = 0; c < columns; ++c)
        {
            juce::Graphics::ScopedSaveState state (g);
            const float x = (float) (c * cellSize + 4);
            const float y = (float) (headerHeight - 3);
            // Rotating -90 degrees about the label's lower-left point makes the text run upward
            // from the header's bottom edge. The saved state undoes the rotation for each column.
            g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, x, y));
            g.drawText (RoutingTable::columnLabel (page, modelFamily, c), (int) x, (int) y, headerHeight - 6, cellSize - 7,
                        juce::Justification::centredLeft, false);
        }
        return;
    }

    // The headings take the first header row, and the column labels the second.
    for (const auto& heading : RoutingTable::headings (page, modelFamily))
    {
        const juce::Rectangle<int> area (heading.first * cellSize, 0, heading.count * cellSize, cellSize);
        g.setColour (juce::Colour (lineColour));
        g.fillRect (area.getX(), 0, 1, cellSize);
        g.fillRect (area.getRight(), 0, 1, cellSize);
        g.setColour (juce::Colour (labelColour));
        g.drawText (heading.text, area.reduced (2, 0), juce::Justification::centred, true);
    }
    g.setColour (juce::Colour (lineColour));
    g.fillRect (0, cellSize, getWidth(), 1);

    g.setColour (juce::Colour (labelColour));
    for (int c = 0; c < columns; ++c)
        g.drawText (RoutingTable::columnLabel (page, modelFamily, c), c * cellSize, cellSize, cellSize, cellSize,
                    juce::Justification::centred, false);
}

void xRouting::paintMarker (juce::Graphics& g, int row)
{
    const int column = getMarkerColumn (row);
    const auto* tap = tapOf (row);
    // A row draws a marker only when it has both a marker column and a tap.
    if (column < 0 || tap == nullptr)
        return;

    const int value = tap->getStep();
    const int span = RoutingTable::markerSpan (page, row);
    const auto cell = getCellArea (column, row);
    const float d = (float) (cellSize - 7);
    // Each extra span column adds one cell of width, so a stereo pair is 14 + 21 = 35 px wide.
    const juce::Rectangle<float> marker ((float) cell.getX() + 4.0f, (float) cell.getY() + 4.0f,
                                         d + (float) ((span - 1) * cellSize), d);

    g.setColour (RoutingTable::markerColour (value));
    // Even tap values are filled and odd ones are outlined.
    if (value % 2 == 0)
        g.fillRoundedRectangle (marker, d / 2.0f);
    else
        g.drawRoundedRectangle (marker.reduced (0.75f), (d - 1.5f) / 2.0f, 1.5f);
}

//==============================================================================
void xRouting::mouseDown (const juce::MouseEvent& e)
{
    clickAt (e.getPosition(), e.mods.isPopupMenu() || e.mods.isCtrlDown());
}

void xRouting::clickAt (juce::Point<int> position, bool tapGesture)
{
    const int row = RoutingTable::rowAt (position.y, getHeight(), headerHeight, rows);
    const int column = RoutingTable::columnAt (position.x, getWidth(), columns);
    // Clicks in the header or outside the grid do nothing.
    if (row < 0 || column < 0)
        return;

    auto* source = sourceOf (row);
    auto* tap = tapOf (row);
    if (source == nullptr)
        return;

    // A tap gesture on a row whose tap is not an output tap falls through and sets the source like
    // a plain click.
    if (tapGesture && isOutputTap (tap))
    {
        openTapSelector (*tap, column, row);
        return;
    }

    source->setStep (RoutingTable::sourceForColumn (page, modelFamily, row, column));

    const auto* routing = getLocalRoot() != nullptr ? getLocalRoot()->routing : nullptr;
    // On the default tap selector, step 0 leaves the row's tap as it is, and step n >= 1 sets tap
    // n - 1; step 3, for example, gives tap 2, "Input". With no local root the default is 0.
    const int defaultTap = routing != nullptr ? routing->routtapsel->getStep() : 0;
    if (defaultTap >= 1 && isOutputTap (tap))
        tap->setStep (defaultTap - 1);

    repaint();
}

void xRouting::openTapSelector (Cparam& tap, int column, int row)
{
    const auto cell = getCellArea (column, row);
    // The box is launched asynchronously and owns the selector. It points at the clicked cell,
    // converted to screen coordinates.
    juce::CallOutBox::launchAsynchronously (std::make_unique<TapSelector> (tap),
                                            localAreaToGlobal (cell), nullptr);
}

void xRouting::mouseMove (const juce::MouseEvent& e)
{
    const int row = RoutingTable::rowAt (e.y, getHeight(), headerHeight, rows);
    // The column is computed only when the row is valid, so hovering over the header shows no
    // bands.
    const int column = row < 0 ? -1 : RoutingTable::columnAt (e.x, getWidth(), columns);
    // The grid repaints only when the hovered cell changes.
    if (row != hoveredRow || column != hoveredColumn)
    {
        hoveredRow = row;
        hoveredColumn = column;
        repaint();
    }
}

void xRouting::mouseExit (const juce::MouseEvent&)
{
    // Leaving the grid clears both bands, but only repaints if one was shown.
    if (hoveredRow >= 0 || hoveredColumn >= 0)
    {
        hoveredRow = -1;
        hoveredColumn = -1;
        repaint();
    }
}
