#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "app/controls/iButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/meters/gMeter.h"

#include <array>

class Cparam;
class EffectUnits;

/** The "FX" tab: the four effect units side by side, independent of the
    selected channel. Per unit: the type list and the browser button, the
    picture that opens the unit's window, "Tap", "Insert", the channels on the
    unit's insert positions A and B with their insert switches, and the input
    and output meters.

    The position lists follow every input's, bus's and the main bus's
    insert slot at all times (records reach this page whichever tab shows).
    What runs per unit whether a window is open or not (tap blink, A/B copy,
    the windows' editors) stays with EffectUnits; this page only shows the
    tap state EffectUnits reports and asks it to open windows and browsers.

    GUI thread only. Created once with the fader section; must go before the
    EffectUnits it was given. */
class ChannelEffect : public ChannelPage,
                      private juce::Button::Listener,
                      private juce::ComboBox::Listener
{
public:
    static constexpr int numUnits = 4;
    static constexpr int mainItem = 23;

    explicit ChannelEffect (EffectUnits& units);
    ~ChannelEffect() override;

    /** The page shows the units whatever channel is selected. */
    void setChannel (int) override {}
    void handleChange (const ChangeRecord& record) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    /** Position list item of a strip (inputs 1-16, buses 17-22, main 23; 0 otherwise). */
    static int itemOfChannel (int strip) noexcept;
    /** The strip a position list item stands for (-1 for "OFF" or out of range). */
    static int channelOfItem (int item) noexcept;

    struct Column
    {
        xCombobox typeList;
        xButton typeButton, picture, insert;
        xButton tap { juce::Colour (0xff42f2e8).withAlpha (0.4f) };
        std::array<juce::ComboBox, 2> positions;
        std::array<iButton, 2> switches;
        gMeter input { 0 }, output { 0 };
    };
    Column& getColumn (int unit) noexcept { return columns[(size_t) juce::jlimit (0, numUnits - 1, unit)]; }

private:
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void positionChosen (int unit, int side, int item);
    void refreshLists();
    void refreshSwitches (int unit);
    void showTapState (int unit, bool visible, bool lit);
    int unitX (int unit) const noexcept { return 70 + unit * (getWidth() / numUnits); }

    EffectUnits& effects;
    std::array<Column, numUnits> columns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelEffect)
};
