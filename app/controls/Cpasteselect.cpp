/*
 * A pop-up panel that chooses which scopes of a strip copy get pasted. Two captions show the
 * source strip given at construction and the presets' currently selected strip. Each scope toggle
 * is bound to a pastescope parameter of the local channel, so the choice lives in the model.
 * Select All sets every one of those parameters at once. Paste calls the copy state's paste and
 * then closes the enclosing CallOutBox.
 */
#include "app/controls/Cpasteselect.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "files/Cpreset.h"
#include "files/StripCopyState.h"

#include "model/Clocal.h"

namespace
{
    const juce::Colour background (0xff212121);
    const juce::Colour captionColour (0xffaaaaaa);
    const juce::Colour buttonOnColour (0xff42f2e8);

    constexpr int captionHeight = 18;
    constexpr int firstScopeY = 66;
    constexpr int scopeStep = 22;
    constexpr int buttonHeight = 26;
    constexpr int pasteHeight = 22;
}

Cpasteselect::Cpasteselect (StripCopyState& c, int source)
    : copies (c), sourceStrip (source), selectAll (buttonOnColour), pasteButton (buttonOnColour)
{
    selectAll.setButtonText ("Select All");
    selectAll.addListener (this);
    addAndMakeVisible (selectAll);

    Clocal& local = copies.getPresets().getLocal();
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
    {
        // Binding to the model means the scope choices outlast this panel.
        scopeButtons[k].setParam (local.chan->pastescope[k]);
        addAndMakeVisible (scopeButtons[k]);
    }

    pasteButton.setButtonText ("Paste");
    pasteButton.addListener (this);
    addAndMakeVisible (pasteButton);

    setSize (defaultWidth, defaultHeight);
}

Cpasteselect::~Cpasteselect()
{
    // Listeners are removed here because both buttons registered this panel in the constructor.
    selectAll.removeListener (this);
    pasteButton.removeListener (this);
}

juce::String Cpasteselect::getFromText() const
{
    return juce::String ("FROM: ") + StripCopyPaste::displayName (sourceStrip);
}

juce::String Cpasteselect::getToText() const
{
    // The target is read at paint time, so the caption follows the selection each time the panel
    // repaints.
    return juce::String ("TO: ") + StripCopyPaste::displayName (copies.getPresets().getSelectedStrip());
}

void Cpasteselect::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (captionColour);
    g.setFont (DefaultLookAndFeel::arial (14.0f, true));
    g.drawText (getFromText(), 2, 2, getWidth() - 4, captionHeight, juce::Justification::centred);
    g.drawText (getToText(), 2, 20, getWidth() - 4, captionHeight, juce::Justification::centred);
}

void Cpasteselect::resized()
{
    const int w = getWidth() - 4;
    selectAll.setBounds (2, 40, w, buttonHeight);
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        scopeButtons[k].setBounds (6, firstScopeY + scopeStep * k, w, buttonHeight);
    // The paste button is pinned 24 px above the bottom edge, whatever the height.
    pasteButton.setBounds (2, getHeight() - 24, w, pasteHeight);
}

void Cpasteselect::buttonClicked (juce::Button* button)
{
    if (button == &selectAll)
        selectAllClicked();
    else if (button == &pasteButton)
        pasteClicked();
}

void Cpasteselect::selectAllClicked()
{
    // Unbound, the button shows only what this panel gives it.
    const bool on = ! selectAll.getToggleState();
    // Set without notification so that buttonClicked is not entered again for this toggle.
    selectAll.setToggleState (on, juce::dontSendNotification);

    Clocal& local = copies.getPresets().getLocal();
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
    {
        // Writes 1 or 0 to every scope parameter. update then redraws each bound button from its
        // parameter.
        local.chan->pastescope[k]->setStep (on ? 1 : 0);
        scopeButtons[k].update();
    }
}

void Cpasteselect::pasteClicked()
{
    // The paste runs first. The panel is dismissed only when it sits inside a CallOutBox; anywhere
    // else it stays open.
    copies.paste();
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
