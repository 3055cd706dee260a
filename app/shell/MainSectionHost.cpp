/*
 * Carries out the main section's requests on the main content component: windows, meter
 * subscriptions, choosers, strip copy and paste, and GUI scale. Window indices from fx1 to fx4 go
 * to the mixer page's effect units and all others to the window registry. applyGuiScale resizes
 * the content, sets the desktop scale in two steps and then gives the utility, effect and progress
 * windows their sizes under the new scale.
 */
#include "app/shell/MainSectionHost.h"

#include "app/shell/MainContentComponent.h"
#include "app/shell/SyncProgressWindow.h"
#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "files/StripCopyState.h"
#include "link/OscSub.h"
#include "views/effects/EffectComponent.h"
#include "views/mixer/Cutilityselect.h"
#include "views/mixer/GuiScaleSelect.h"

juce::Point<int> MainSectionHost::contentSizeFor (float scale) noexcept
{
    // The title bar grows with the scale too.
    constexpr float titleBarDepth = 34.0f;
    // Only scales above 1 add title-bar depth: 1.5 gives 0.5 × 34 = 17 extra, so 1731 × 1085; 0.75
    // gives 865 × 534 with nothing added.
    const float extra = scale > 1.0f ? (scale - 1.0f) * titleBarDepth : 0.0f;
    return { (int) (scale * (float) standardWidth), (int) (scale * (float) standardHeight + extra) };
}

void MainSectionHost::openWindow (int index, bool show)
{
    auto& windows = content.getWindows();
    // The effect units number their windows from 0, so fx1 maps to unit 0 and fx4 to unit 3.
    if (index >= WindowIndex::fx1 && index <= WindowIndex::fx4)
    {
        content.getMixerPage().getEffectUnits().openEffectWindow (index - WindowIndex::fx1, show);
        return;
    }
    if (show)
        windows.openWindow (index, true);
    else
        windows.closeWindow (index);
}

bool MainSectionHost::isWindowOpen (int index) const
{
    if (index >= WindowIndex::fx1 && index <= WindowIndex::fx4)
        return content.getMixerPage().getEffectUnits().isWindowOpen (index - WindowIndex::fx1);
    return content.getWindows().isOpen (index);
}

void MainSectionHost::closeAllWindows (bool reset) { content.getWindows().closeAllWindows (reset); }
void MainSectionHost::rebuildRoutingPages() { content.rebuildRoutingPages(); }

void MainSectionHost::subscribeMeters (int stream, bool on)
{
    if (on)
        content.getSubscriptions().subscribeMeters (stream);
    else
        content.getSubscriptions().unsubscribeMeters (stream);
}

void MainSectionHost::showPresetSelector (int mode) { content.showPresetSelector (mode); }
void MainSectionHost::copyStrip() { content.getStripCopies().copy(); }
bool MainSectionHost::isPasteArmed() const { return content.getStripCopies().isPasteArmed(); }
void MainSectionHost::disarmPaste() { content.getStripCopies().disarm(); }
void MainSectionHost::showPasteSelector() { content.showPasteSelector(); }

void MainSectionHost::showUtilitySelector (juce::Rectangle<int> button)
{
    // The call-out box takes ownership of the selector. The button rectangle is in the main
    // section's coordinates and is converted to screen coordinates to anchor the box.
    juce::CallOutBox::launchAsynchronously (std::make_unique<Cutilityselect> (*this),
                                            content.getMainSection().localAreaToGlobal (button), nullptr);
}

void MainSectionHost::showGuiScaleSelector (juce::Rectangle<int> button)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<GuiScaleSelect> (*this),
                                            content.getMainSection().localAreaToGlobal (button), nullptr);
}

juce::DocumentWindow* MainSectionHost::mainWindow() const
{
    return content.findParentComponentOfClass<juce::DocumentWindow>();
}

void MainSectionHost::applyGuiScale (float scale)
{
    auto& desktop = juce::Desktop::getInstance();
    // Starting from scale 1 means the content size set below is in plain pixels.
    desktop.setGlobalScaleFactor (1.0f);
    auto* window = mainWindow();
    const bool fullScreen = window != nullptr && window->isFullScreen();
    // The window leaves full screen so it can take the new content size; it goes back to full
    // screen after the layout.
    if (fullScreen)
        window->setFullScreen (false);

    const auto size = contentSizeFor (scale);
    content.setSize (size.x, size.y);

    desktop.setGlobalScaleFactor (scale);
    // After the first assignment the window keeps its physical size, so the content's logical
    // width is physical over scale. At 1.5 with a window of 1731 this reads 1154 and the scale
    // stays 1.5. If the window only reached 1500, it reads 1000, and the scale becomes 1.5 × 1000
    // / 1154 ≈ 1.30.
    desktop.setGlobalScaleFactor (scale * (float) content.getWidth() / (float) standardWidth);

    content.resized();
    if (fullScreen)
        window->setFullScreen (true);
    auto& windows = content.getWindows();
    // Utility windows take their sizes again under the new scale, open effect windows return to
    // the effect component's size, and an open progress window to its scaled size.
    windows.reapplyWindowSizes();
    for (int index = WindowIndex::fx1; index <= WindowIndex::fx4; ++index)
        if (auto* w = windows.getWindow (index))
            w->setSize (EffectComponent::windowWidth, EffectComponent::windowHeight);
    if (auto* progress = content.getSyncProgress().getWindow())
        progress->setSize (SyncProgressWindow::scaledWidth, SyncProgressWindow::scaledHeight);
}

void MainSectionHost::centreMainWindow()
{
    // The content returns to 1154 × 712, and the window is re-centred at whatever size that leaves
    // it.
    content.setSize (standardWidth, standardHeight);
    if (auto* window = mainWindow())
        window->centreWithSize (window->getWidth(), window->getHeight());
}

void MainSectionHost::restoreStandardSize()
{
    auto* window = mainWindow();
    // In full screen the window decides the content size, so the content is left as it is.
    if (window == nullptr || ! window->isFullScreen())
        content.setSize (standardWidth, standardHeight);
}

juce::Point<float> MainSectionHost::physicalContentSize() const
{
    // Logical size times the desktop scale: 1154 wide at 1.5 gives 1731.
    const float scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    return { scale * (float) content.getWidth(), scale * (float) content.getHeight() };
}
