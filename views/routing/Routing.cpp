/*
 * Builds one routing page: a grid of sources and taps in a scrolling viewport, with row labels the
 * page paints itself beside it, and on some pages preset buttons or a default-tap list with a
 * colour legend. The grid asks the page for each row's parameters through two lambdas; sourceOf
 * and tapOf answer them from the mixer root's strips and output table or from the local routing
 * node. A preset click first prompts the user and only then calls applyRoutingPreset.
 * routingChanged repaints just the affected rows of a showing page, and resized fits the viewport
 * to the grid and puts the list and legend below it.
 */
#include "views/routing/Routing.h"

#include "views/routing/RoutingTable.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "files/BuiltinPresets.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/StripSections.h"

namespace
{
    // The label column runs from x 2 to 74, which is where the viewport starts, so the labels end
    // just left of the grid.
    constexpr int labelX = 2;
    constexpr int labelWidth = 72;
    constexpr int gridX = 74;
    // Tap t of the legend goes in column t % 6 and line t / 6; for example, tap 7 sits 120 px
    // right of and 16 px below the legend's corner.
    constexpr int legendPairWidth = 120;
    constexpr int legendLineHeight = 16;
    constexpr int legendPairsPerLine = 6;
    constexpr int tapListX = 720;
    constexpr juce::uint32 pageBackground = 0xff111111;
    constexpr juce::uint32 frameColour = 0xff3e3e3e;

    // Where each output page starts in the root's output table.
    constexpr int firstMainOutput = 0;
    // An output page's row r reads table entry first + r; for example, Aux Out row 3 reads
    // outputs[5].
    constexpr int firstAuxOutput = 2;
    constexpr int firstKesaOutput = 8;
    constexpr int firstUsbOutput = 24;

    // buildModel is called before every dereference, so the trees exist whenever these are used.
    Croot& mixerRoot() { buildModel(); return *getMixerRoot(); }
    Croutnode& routingNode() { buildModel(); return *getLocalRoot()->routing; }

    // A table index outside 0..numOutputs-1 gives nullptr instead of reading past the output
    // table.
    Coutputs* output (int tableIndex) noexcept
    {
        return juce::isPositiveAndBelow (tableIndex, Croot::numOutputs) ? mixerRoot().outputs[tableIndex] : nullptr;
    }

    // Pages without output rows give -1.
    int firstOutput (int page) noexcept
    {
        switch (page)
        {
            case RoutingTable::usbSends: return firstUsbOutput;
            case RoutingTable::strabo:   return firstKesaOutput;
            case RoutingTable::auxOut:   return firstAuxOutput;
            case RoutingTable::mainOut:  return firstMainOutput;
            default:                     return -1;
        }
    }

    // Row page-1 holds the titles of pages 1-3, four per page to match numPresets.
    const char* const presetTitles[3][Routing::numPresets] = {
        { "Off (Analog)", "Chn 1-16", "USB Plugin", "USB 1-2 to Aux" },
        { "Chn 1-18", "Chn 1-16 / LR", "USB Plugin", "Buses / FX" },
        { "Chn 1-16", "Chn 1-8 / Bus / LR", "Ch 1-8 / FX", "USB Return" }
    };
}

//==============================================================================
Routing::Routing (int pageIndex, int family)
    : index (juce::jlimit (0, numPages - 1, pageIndex)), modelFamily (family),
      grid (index, family, [this] (int r) { return sourceOf (r); }, [this] (int r) { return tapOf (r); })
{
    setName (pageName (index));

    // The viewport does not own the grid, which is a member of the page.
    viewport.setViewedComponent (&grid, false);
    viewport.setScrollBarThickness (12);
    viewport.setWantsKeyboardFocus (false);   // Shift+Left/Right belong to the tabs
    // The labels are painted by the page, not the grid, so every scroll repaints the label strip
    // to keep them level with their rows.
    viewport.onScroll = [this] { repaint (labelX, 0, labelWidth, getHeight()); };
    addAndMakeVisible (viewport);

    // On pages other than 1-3 the name list is empty, so presets[k] stays null; resized and
    // getPresetButton allow for that.
    const auto names = presetNames (index);
    for (int k = 0; k < names.size(); ++k)
    {
        presets[k] = std::make_unique<juce::TextButton> (names[k]);
        presets[k]->addListener (this);
        addAndMakeVisible (*presets[k]);
    }

    // Item ID 1 is "keep active tap" and tap t gets ID t + 2 (tap 0 is ID 2), because a JUCE
    // combobox uses ID 0 for no selection.
    if (hasTapList())
    {
        tapList = std::make_unique<xCombobox>();
        tapList->setName ("Default Signal Tap");
        tapList->addItem ("keep active tap", 1);
        for (int t = 0; t < RoutingTable::numTaps; ++t)
            tapList->addItem (RoutingTable::tapName (t), t + 2);
        addAndMakeVisible (*tapList);
        // The module sets this parameter back to step 0 whenever the user changes tab.
        tapList->setParam (routingNode().routtapsel);
    }

    setSize (pageWidth, pageHeight);
}

Routing::~Routing()
{
    // Detaches the grid so the viewport keeps no pointer to it during destruction.
    viewport.setViewedComponent (nullptr, false);
}

juce::String Routing::pageName (int i)
{
    return RoutingTable::pageName (juce::jlimit (0, numPages - 1, i));
}

juce::StringArray Routing::presetNames (int page)
{
    juce::StringArray names;
    // Any page outside 1-3 gives an empty array.
    if (page >= 1 && page <= 3)
        for (auto* t : presetTitles[page - 1])
            names.add (t);
    return names;
}

juce::TextButton* Routing::getPresetButton (int k) noexcept
{
    // Gives nullptr for k outside 0..3 and for pages that created no buttons.
    return juce::isPositiveAndBelow (k, numPresets) ? presets[k].get() : nullptr;
}

//==============================================================================
Cparam* Routing::sourceOf (int row) const noexcept
{
    // A row outside the grid's current row count gives nullptr.
    if (! juce::isPositiveAndBelow (row, grid.getNumRows()))
        return nullptr;

    auto& root = mixerRoot();
    switch (index)
    {
        case RoutingTable::input:
            // On the Input page, row r is strip r's input source.
            return root.strips[row]->config->insrc;
        case RoutingTable::usbReturns:
            return root.strips[row]->config->rtnsrc;   // rows 16-20 are the returns, strips 16-20
        default:
            // Output pages read the table from their first entry on; for example, Strabo row 5
            // reads outputs[13].
            if (auto* o = output (firstOutput (index) + row))
                return o->src;
            return nullptr;
    }
}

Cparam* Routing::tapOf (int row) const noexcept
{
    if (! juce::isPositiveAndBelow (row, grid.getNumRows()))
        return nullptr;

    auto& routing = routingNode();
    switch (index)
    {
        // Every row of these two pages shares one tap parameter.
        case RoutingTable::input:      return routing.intap;
        case RoutingTable::usbReturns: return routing.usbtap;
        // On Main Out, row 0 takes maintap and every other row takes phontap.
        case RoutingTable::mainOut:    return row == 0 ? routing.maintap : routing.phontap;
        default:
            // Each row of the other output pages has its own "pos" as its tap.
            if (auto* o = output (firstOutput (index) + row))
                return o->pos;
            return nullptr;
    }
}

void Routing::refreshTapSelection()
{
    if (tapList != nullptr)
        tapList->update();
}

//==============================================================================
void Routing::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageBackground));
    g.setColour (juce::Colour (frameColour));
    g.drawRect (getLocalBounds());

    // Row labels follow the grid when it scrolls.
    const auto vp = viewport.getBounds();
    // The y of the first label row follows the viewport's scroll, so scrolling down by one cell
    // moves every label up by one cell.
    const int top = vp.getY() + grid.getHeaderHeight() - viewport.getViewPositionY();
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip stops scrolled labels from drawing over the header rows or below the viewport.
        g.reduceClipRegion (labelX, vp.getY() + grid.getHeaderHeight(), labelWidth, vp.getHeight() - grid.getHeaderHeight());
        g.setColour (juce::Colour (xRouting::labelColour));
        g.setFont (DefaultLookAndFeel::arial ((float) (xRouting::cellSize - 7)));
        const auto& labels = grid.getRowLabels();
        for (int r = 0; r < labels.size(); ++r)
            g.drawText (labels[r], labelX, top + r * xRouting::cellSize, labelWidth - 4, xRouting::cellSize,
                        juce::Justification::centredRight, true);
    }

    if (hasTapList())
    {
        paintLegend (g);
        g.setColour (juce::Colour (xRouting::labelColour));
        g.setFont (DefaultLookAndFeel::arial (13.0f));
        const auto list = tapList->getBounds();
        // The caption sits in the 14 px that resized leaves above the list.
        g.drawText ("Default Signal Tap:", list.getX(), list.getY() - 14, list.getWidth(), 14,
                    juce::Justification::centredLeft, false);
    }
}

void Routing::paintLegend (juce::Graphics& g)
{
    g.setFont (DefaultLookAndFeel::arial (12.0f));
    for (int t = 0; t < RoutingTable::numTaps; ++t)
    {
        const int x = legendArea.getX() + (t % legendPairsPerLine) * legendPairWidth;
        const int y = legendArea.getY() + (t / legendPairsPerLine) * legendLineHeight;
        const juce::Rectangle<float> marker ((float) x + 2.0f, (float) y + 2.0f, 12.0f, 12.0f);
        g.setColour (RoutingTable::markerColour (t));
        // Even taps are drawn as filled dots and odd taps as rings, so neighbouring taps differ in
        // shape as well as colour.
        if (t % 2 == 0)
            g.fillEllipse (marker);
        else
            g.drawEllipse (marker.reduced (0.75f), 1.5f);
        g.setColour (juce::Colour (xRouting::labelColour));
        g.drawText (RoutingTable::tapName (t), x + 18, y, legendPairWidth - 20, legendLineHeight,
                    juce::Justification::centredLeft, true);
    }
}

void Routing::resized()
{
    // Pages 0 and 1 start the grid at y 2; the others start at y 28.
    const int y = index <= 1 ? 2 : 28;
    // Tap-list pages keep 42 px below the grid for two legend lines plus a gap.
    const int reserve = hasTapList() ? 2 * legendLineHeight + 10 : 2;
    const int width = juce::jmin (grid.getWidth() + 20, getWidth() - 76);
    const int height = juce::jmin ((grid.getNumRows() + RoutingTable::headerCells (index)) * xRouting::cellSize + 20,
                                   getHeight() - y - reserve);
    // No room left for scroll bars the grid does not need.
    const int fittedWidth = grid.getWidth() <= width ? juce::jmin (width, grid.getWidth() + (grid.getHeight() > height ? 12 : 0)) : width;
    // For example, a grid 600 wide and 500 high in a width of 700 and a height of 400 gets
    // fittedWidth = min(700, 612) = 612, which adds only the vertical bar's 12 px.
    const int fittedHeight = grid.getHeight() <= height ? juce::jmin (height, grid.getHeight() + (grid.getWidth() > width ? 12 : 0)) : height;
    viewport.setBounds (gridX, y, fittedWidth, fittedHeight);

    for (int k = 0; k < numPresets; ++k)
        if (presets[k] != nullptr)
            presets[k]->setBounds (getWidth() - 420 + 105 * k, 4, 100, 22);

    if (tapList != nullptr)
    {
        const int below = viewport.getBottom() + 4;
        tapList->setBounds (tapListX, below + 14, 140, 22);
        // paintLegend reads this area, so the legend follows the viewport's bottom edge.
        legendArea = { 0, below, legendPairsPerLine * legendPairWidth, 2 * legendLineHeight };
    }
}

//==============================================================================
void Routing::buttonClicked (juce::Button* button)
{
    for (int k = 0; k < numPresets; ++k)
        if (button == presets[k].get())
            askForPreset (k);
}

void Routing::askForPreset (int k)
{
    PromptQuestion q;
    q.icon = PromptQuestion::Icon::question;
    q.title = "Load routing preset? ";
    q.buttons = { "Ok", "Cancel" };

    // The lambda captures page and k by value, not this, so answering the prompt does not depend
    // on the page still existing; answer 0 is the first button, "Ok".
    const int page = index;
    askUser (q, [page, k] (int answer)
    {
        if (answer == 0)
            applyRoutingPreset (k, page);
    });
}

void Routing::routingChanged (const void* param)
{
    // A hidden page does nothing here and paints itself whole once it shows.
    if (isShowing())
        grid.repaintRowsOf (param);
}
