#pragma once

#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "files/StripCopyPaste.h"

#include <juce_gui_basics/juce_gui_basics.h>

class StripCopyState;

/** The paste chooser the main section shows in a call-out box at its Paste
    button: "FROM: <copied strip>" and "TO: <selected strip>" (read when
    painting, so the target is the strip selected at that moment), a
    "Select All" toggle, six toggles bound to the paste scopes of
    "local/chan/pastescope" ("Config", "Input", "Gate", "EQ", "Comp",
    "Sends/Out") and "Paste", which pastes onto the selected strip and closes
    the box.

    "Select All" sets all six scopes to its own new state, so turning it on
    and off again clears them.

    Message thread. Created anew at each click of Paste and owned by its
    call-out box; the copy state is not owned and outlives it. */
class Cpasteselect : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int defaultWidth = 100;
    static constexpr int defaultHeight = 224;

    Cpasteselect (StripCopyState& copies, int sourceStrip);
    ~Cpasteselect() override;

    juce::String getFromText() const;
    juce::String getToText() const;

    tButton& getScopeButton (int scope) noexcept { return scopeButtons[scope]; }
    xButton& getSelectAllButton() noexcept { return selectAll; }
    xButton& getPasteButton() noexcept { return pasteButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    void selectAllClicked();
    void pasteClicked();

    StripCopyState& copies;
    const int sourceStrip;

    xButton selectAll;
    tButton scopeButtons[StripCopyPaste::numScopes] {
        tButton (StripCopyPaste::scopeName (0)), tButton (StripCopyPaste::scopeName (1)),
        tButton (StripCopyPaste::scopeName (2)), tButton (StripCopyPaste::scopeName (3)),
        tButton (StripCopyPaste::scopeName (4)), tButton (StripCopyPaste::scopeName (5))
    };
    xButton pasteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cpasteselect)
};
