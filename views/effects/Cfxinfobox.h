#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/xButton.h"
#include "app/meters/gMeter.h"

#include <functional>
#include <memory>

/** A side strip of an effect window, one of two modes:

    - buttons (left strip, 50 wide): "Save", "Load" and "A/B-Link" icon
      buttons with their captions, and the "Page" button, shown only when the
      effect has more than one page ("1/3" ... or "A"/"B" on a dual effect);
    - meter (right strip, 44 wide): the unit's two input levels and "Tap",
      shown only when the effect has a tap parameter.

    The strips belong to the unit's record handler and outlive the windows;
    the owner sets the on... callbacks. GUI thread only. */
class Cfxinfobox : public juce::Component,
                   public juce::Button::Listener
{
public:
    enum Mode { buttons = 0, meter = 1 };

    Cfxinfobox (int unitIndex, Mode mode);
    ~Cfxinfobox() override;

    /** a = page count - 1, b = current layer, e = effect number. */
    void setPages (int a, int b, int e);
    juce::String getPageText() const { return page.getButtonText(); }
    bool isPageVisible() const noexcept { return page.isVisible(); }

    void setLinkState (bool on);
    void setTapVisible (bool visible);
    void setTapLit (bool on);
    bool isTapLit() const noexcept { return tap.getToggleState(); }
    bool isTapVisible() const noexcept { return tap.isVisible(); }
    void setLevels (int16_t left, int16_t right);
    void resetMeter() { levels.resetToFloor(); }

    std::function<void()> onSave, onLoad, onLink, onPage, onTap;

    juce::Button& getSaveButton() noexcept { return *saveButton; }
    juce::Button& getLoadButton() noexcept { return *loadButton; }
    juce::Button& getLinkButton() noexcept { return *linkButton; }
    xButton& getPageButton() noexcept { return page; }
    xButton& getTapButton() noexcept { return tap; }
    gMeter& getMeter() noexcept { return levels; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const int unit;
    const Mode mode;
    std::unique_ptr<juce::Button> saveButton, loadButton, linkButton;
    xButton page;
    xButton tap { juce::Colour (0xff42f2e8).withAlpha (0.4f) };
    gMeter levels { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxinfobox)
};
