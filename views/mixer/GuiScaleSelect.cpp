/*
 * Offers four preset GUI scales and two fitted ones, writes the choice to the guiscale preference
 * and dismisses its call-out box. Choosing the preset already in force re-posts the preference
 * instead of writing it. Standard also asks the owner to restore the standard window size.
 */
#include "views/mixer/GuiScaleSelect.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr float standardWidth = 1154.0f;
    constexpr float standardHeight = 712.0f;
    constexpr float smallestScale = 0.5f;
}

GuiScaleSelect::GuiScaleSelect (MainSection::Owner& o)
    : owner (o)
{
    setName ("GuiScaleSelect");
    const char* texts[numButtons] = { "Standard", "Medium", "High", "Ultra", "Window Width", "Window Height" };
    for (int k = 0; k < numButtons; ++k)
    {
        buttons[k].setButtonText (texts[k]);
        buttons[k].addListener (this);
        addAndMakeVisible (buttons[k]);
    }
    setSize (defaultWidth, defaultHeight);
}

GuiScaleSelect::~GuiScaleSelect()
{
    for (auto& b : buttons)
        b.removeListener (this);
}

float GuiScaleSelect::presetScale (int k) noexcept
{
    constexpr float scales[4] = { 1.0f, 1.3510638f, 1.7021277f, 2.0f };
    // An out-of-range k is clamped, so -1 gives 1.0 and 7 gives 2.0.
    return scales[juce::jlimit (0, 3, k)];
}

float GuiScaleSelect::fittedScale (juce::Point<float> physical, bool fitWidth) noexcept
{
    const float g = fitWidth ? physical.x : physical.y;
    const float standard = fitWidth ? standardWidth : standardHeight;
    // Fitting the width at 1731 physical pixels gives 1731 / 1154 = 1.5. At 500, which is not
    // above half of 1154, the floor of 0.5 is used, so a fitted scale is never below 0.5.
    return g > standard / 2.0f ? g / standard : smallestScale;
}

void GuiScaleSelect::buttonClicked (juce::Button* button)
{
    auto* guiscale = getMixerRoot()->localprefs->guiscale;
    for (int k = 0; k < numButtons; ++k)
    {
        if (button != &buttons[k])
            continue;
        if (k <= ultra)
        {
            const float scale = presetScale (k);
            // Values within 1e-4 count as equal, so a preset already in force is not written
            // again.
            if (std::abs (scale - guiscale->getValue()) > 1.0e-4f)
                guiscale->setValue (scale);
            else
                postReceived (guiscale);   // applied again, nothing to send
            if (k == standard)
                owner.restoreStandardSize();
        }
        else
        {
            // The fit buttons always write, without the equality check the presets use.
            guiscale->setValue (fittedScale (owner.physicalContentSize(), k == windowWidth));
        }
    }
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void GuiScaleSelect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The caption sits in the gap between the last preset button, which ends at y 119, and the
    // first fit button at y 134.
    g.drawText ("Fit current:", 2, 118, getWidth() - 4, 18, juce::Justification::centred);
}

void GuiScaleSelect::resized()
{
    const int w = getWidth() - 4;
    for (int k = 0; k < 4; ++k)
        buttons[k].setBounds (2, 3 + 30 * k, w, 26);
    for (int k = 0; k < 2; ++k)
        buttons[windowWidth + k].setBounds (2, 134 + 36 * k, w, 32);
}
