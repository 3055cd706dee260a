#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/effects/Cfxinfobox.h"
#include "views/effects/EffectContent.h"
#include "views/effects/EffectTap.h"
#include "app/controls/Cpresetselect.h"
#include "model/ChangeRecord.h"

#include <array>
#include <functional>
#include <memory>

class Cpreset;
class EffectComponent;

/** The four effect units as the views see them: what runs for every unit
    whether its window is open or not, and the windows' editors.

    Per unit it owns the two side strips of the effect window (button strip,
    meter strip), the tap record and the current editor; the window itself
    belongs to the shell, which hands it over through the window host.

    Records (handleChange, from the fader section's dispatch):
    - "/fx/N/type": the A/B link is cleared, the tap parameter redone, an
      open window gets a new editor and title;
    - an effect parameter: the tap's blink interval (when it is the tap
      parameter), the open editor, and with the A/B link on a local change
      of a dual effect is copied to the other half (received values never are);
    - "fxlayer": the page is refreshed; "fxAB": the link button;
    - meter stream 3: open windows' meter strips and editors;
    - the tick: the blink of every unit's "Tap" buttons; the ticks are given
      back once no blinking button is on show (the page hidden, the window
      closed).

    GUI thread only. Created once with the fader section; outlives the windows. */
class EffectUnits
{
public:
    static constexpr int numUnits = 4;
    /** After an effect preset is loaded online, the unit's list is asked again this much later. */
    static constexpr int presetRequestDelayMs = 500;

    /** show = true: open (or find) the unit's window and return it; false:
        close it and return nullptr. */
    using WindowHost = std::function<juce::DocumentWindow* (int unit, bool show)>;
    using Clock = std::function<juce::uint32()>;

    EffectUnits();
    ~EffectUnits();

    void setWindowHost (WindowHost host) { windowHost = std::move (host); }
    /** The millisecond clock of taps and blinks (tests inject their own). */
    void setClock (Clock newClock);
    /** Asks for the 50-ms ticks (true) while a unit blinks where its "Tap"
        buttons can be seen (the effects page or the unit's open window), gives
        them back (false) otherwise: a blink nobody sees wakes no thread. */
    void setTickUser (std::function<void (bool)> user);
    /** The effects page, with its "Tap" buttons, shown (true) or hidden. */
    void setTapPageShown (bool shown);
    void setPresets (Cpreset* presetFiles) noexcept { presets = presetFiles; }
    void setFileChooser (Cpresetselect::Chooser chooser) { fileChooser = std::move (chooser); }
    /** Requests a node of the mixer ("/fx/N/par"). */
    void setNodeRequester (std::function<void (const char*)> requester) { nodeRequester = std::move (requester); }

    //==============================================================================
    /** show = true: a new editor for the unit's effect, the page refreshed,
        the window opened (or found), titled "FX n - " and the effect name, and
        given a new content; false closes the window. */
    void openEffectWindow (int unit, bool show);
    /** Page count, `fxlayer` clamped, the editor's show and the strip's pages. */
    void refreshEffectPage (int unit);
    void tapTempo (int unit);
    /** The browser of the unit in a call-out box pointing at target. */
    void showBrowser (int unit, juce::Component& target);

    void handleChange (const ChangeRecord& record);

    /** Told whenever a unit's "Tap" buttons change: shown (the effect has a
        tap parameter) and lit. For the effects page's own "Tap" buttons. */
    std::function<void (int unit, bool visible, bool lit)> onTapShown;

    //==============================================================================
    bool isWindowOpen (int unit) const noexcept;
    EffectContent* getEditor (int unit) const noexcept;
    EffectComponent* getComponent (int unit) const noexcept;
    Cfxinfobox& getButtonStrip (int unit) noexcept { return *units[(size_t) clampUnit (unit)].buttons; }
    Cfxinfobox& getMeterStrip (int unit) noexcept { return *units[(size_t) clampUnit (unit)].meter; }
    EffectTap& getTap (int unit) noexcept { return units[(size_t) clampUnit (unit)].tap; }

    /** "FX 1 - " ... "FX 4 - " followed by the effect's name. */
    static juce::String windowTitle (int unit);
    /** The current effect number of a unit (catalogue row; 0 for a corrupt type). */
    static int effectNumber (int unit) noexcept;
    /** A new editor for an effect number (the base panel for effects without their own). */
    static std::unique_ptr<EffectContent> makeEditor (int unit, int effectNumber);

private:
    class DelayedCall : public juce::Timer
    {
    public:
        std::function<void()> call;
        void timerCallback() override { stopTimer(); if (call != nullptr) call(); }
    };

    struct Unit
    {
        std::unique_ptr<Cfxinfobox> buttons, meter;
        std::unique_ptr<EffectContent> editor;
        juce::Component::SafePointer<EffectComponent> component;
        EffectTap tap;
        DelayedCall request;
    };

    static int clampUnit (int unit) noexcept { return juce::jlimit (0, numUnits - 1, unit); }
    void typeChanged (int unit);
    void refreshTap (int unit);
    void showTapState (int unit);
    void parameterChanged (int unit, const ChangeRecord& record);
    void copyLinked (int unit, const ChangeRecord& record);
    void toggleLink (int unit);
    void advancePage (int unit);
    void savePreset (int unit);
    void loadPreset (int unit);
    void updateTickWish();
    juce::uint32 now() const { return clock != nullptr ? clock() : juce::Time::getMillisecondCounter(); }

    std::array<Unit, numUnits> units;
    WindowHost windowHost;
    Clock clock;
    std::function<void (bool)> tickUser;
    bool wantingTicks = false;
    bool tapPageShown = false;
    Cpreset* presets = nullptr;
    Cpresetselect::Chooser fileChooser;
    std::function<void (const char*)> nodeRequester;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectUnits)
};
