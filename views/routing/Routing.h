#pragma once

#include "views/routing/xRouting.h"

#include "app/controls/xCombobox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;

/** One routing page of the In/Out window (index 0-5: "Input", "USB Returns",
    "USB Sends", "Strabo", "Aux Out", "Main Out") for one model family: the row
    labels, the grid in a viewport, on pages 1-3 four built-in patch presets
    (each asks "Load routing preset? " first), and on pages 2-4 the default tap
    applied while patching outputs, with a legend of the tap colours.

    Created by the main component with the other five and recreated when the
    model family changes. Change records reach it as repaint() (a routing
    change) and refreshTapSelection(). GUI thread only. */
class Routing : public juce::Component,
                public juce::Button::Listener
{
public:
    static constexpr int numPages = 6;
    static constexpr int numPresets = 4;
    static constexpr int pageWidth = 876;
    static constexpr int pageHeight = 486;

    Routing (int pageIndex, int modelFamily);
    ~Routing() override;

    static juce::String pageName (int index);

    int getIndex() const noexcept { return index; }
    int getModelFamily() const noexcept { return modelFamily; }

    /** The page's source and tap parameters of a row (tap: an output's "pos",
        or the fixed marker value of the row). */
    Cparam* sourceOf (int row) const noexcept;
    Cparam* tapOf (int row) const noexcept;

    /** Pages with a default-tap list show the current selection again. */
    void refreshTapSelection();

    xRouting& getGrid() noexcept { return grid; }
    /** A source or tap changed: while the page shows, its rows are repainted
        (only those; a page that shows later paints itself whole). */
    void routingChanged (const void* param);
    juce::Viewport& getViewport() noexcept { return viewport; }
    /** Preset button 0-3 (pages 1-3 only; nullptr elsewhere). */
    juce::TextButton* getPresetButton (int k) noexcept;
    /** The default-tap list (pages 2-4 only; nullptr elsewhere). */
    xCombobox* getTapList() noexcept { return tapList.get(); }

    static juce::StringArray presetNames (int page);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    class GridViewport : public juce::Viewport
    {
    public:
        std::function<void()> onScroll;
        void visibleAreaChanged (const juce::Rectangle<int>&) override { if (onScroll) onScroll(); }
    };

    bool hasTapList() const noexcept { return index >= 2 && index <= 4; }
    bool hasPresets() const noexcept { return index >= 1 && index <= 3; }
    void askForPreset (int k);
    void paintLegend (juce::Graphics& g);

    const int index;
    const int modelFamily;
    xRouting grid;
    GridViewport viewport;
    std::unique_ptr<juce::TextButton> presets[numPresets];
    std::unique_ptr<xCombobox> tapList;
    juce::Rectangle<int> legendArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Routing)
};
