#pragma once

#include "views/mixer/MainSection.h"

class MainContentComponent;

/** The main component's side of the main section: windows, meter
    subscriptions, the file and paste choosers, the copy state and the GUI
    scale.

    GUI scale S: the main component becomes S x 1154 by S x 712 (plus 34
    pixels per unit above 1 for the title bar), and the desktop scale is set
    so that the window shows it; JUCE keeps a window's physical size when the
    desktop scale changes, so the second assignment corrects for a window
    that could not grow.

    Owned by the main component, which outlives it; GUI thread only. */
class MainSectionHost : public MainSection::Owner
{
public:
    static constexpr int standardWidth = 1154;
    static constexpr int standardHeight = 712;

    explicit MainSectionHost (MainContentComponent& content) noexcept : content (content) {}

    /** The main component's size for GUI scale S (before the desktop scale). */
    static juce::Point<int> contentSizeFor (float scale) noexcept;

    void openWindow (int index, bool show) override;
    bool isWindowOpen (int index) const override;
    void closeAllWindows (bool reset) override;
    void rebuildRoutingPages() override;
    void subscribeMeters (int stream, bool on) override;
    void showPresetSelector (int mode) override;
    void copyStrip() override;
    bool isPasteArmed() const override;
    void disarmPaste() override;
    void showPasteSelector() override;
    void showUtilitySelector (juce::Rectangle<int> button) override;
    void showGuiScaleSelector (juce::Rectangle<int> button) override;
    void applyGuiScale (float scale) override;
    void centreMainWindow() override;
    void restoreStandardSize() override;
    juce::Point<float> physicalContentSize() const override;

private:
    juce::DocumentWindow* mainWindow() const;

    MainContentComponent& content;

    JUCE_DECLARE_NON_COPYABLE (MainSectionHost)
};
