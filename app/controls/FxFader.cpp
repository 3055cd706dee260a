/*
 * Draws an image fader from a table of twelve styles. Each style gives the cap travel, the area
 * where an invisible xFader takes the mouse, the slot size, and the cap's position, size and line
 * colour. Binding a parameter sets the maximum to its last position and derives the pixels per
 * step. paint reads the step again and places the cap by counting down from the maximum, so the
 * top of the travel shows the highest value.
 */
#include "app/controls/FxFader.h"
#include "app/controls/ControlArtwork.h"

#include "model/Cparam.h"

namespace
{
    struct FaderStyle
    {
        int travel;
        // Styles with an empty area give the inner fader no size, so it takes no mouse.
        juce::Rectangle<int> innerFader;   // where the mouse is taken
        int width, height;                 // slot picture
        int capX, capYOffset, capWidth, capHeight;
        juce::uint32 capLine;
    };

    // Styles 8 and 9 have a wider slot with the cap set in; 10 is display only.
    const FaderStyle faderStyles[FxFader::numStyles] = {
        {  82, {},                  20, 100, 0, 0, 20, 18, 0xffededed },
        {  64, { 0, 0, 12,  82 },   12,  82, 0, 0, 12, 18, 0xffededed },
        { 150, { 0, 0, 17, 182 },   17, 182, 0, 0, 17, 32, ControlArtwork::accent },
        { 102, { 0, 0, 19, 126 },   19, 126, 0, 0, 19, 24, 0xffededed },
        { 102, { 0, 0, 19, 126 },   19, 126, 0, 0, 19, 24, 0xfffc8000 },
        {  96, { 0, 0, 47, 114 },   47, 114, 0, 0, 47, 18, 0xffff4242 },
        {  96, { 0, 0, 47, 114 },   47, 114, 0, 0, 47, 18, 0xff22ff22 },
        {  96, { 0, 0, 47, 114 },   47, 114, 0, 0, 47, 18, 0xfffed641 },
        { 116, { 0, 10, 41, 154 },  41, 164, 8, 4, 25, 40, ControlArtwork::accent },   // fits the effect window under its caption
        { 116, { 0, 10, 41, 154 },  41, 164, 9, 4, 23, 40, 0xfffc8000 },
        {  82, {},                  20, 100, 0, 0, 20, 18, 0xff8a8a8a },
        { 109, { 0, 8, 20, 146 },   20, 154, 0, 0, 20, 37, 0xffededed },
    };

    const FaderStyle& styleOf (int style)
    {
        // Out-of-range styles clamp to the ends, so 15 uses style 11.
        return faderStyles[juce::jlimit (0, FxFader::numStyles - 1, style)];
    }
}

FxFader::FxFader (int faderStyle, int maximum)
    : style (juce::jlimit (0, numStyles - 1, faderStyle)), maxValue (maximum)
{
    const auto& s = styleOf (style);
    // The slot's marks are centred on the cap's middle at its start position, capYOffset +
    // capHeight / 2; for style 8 that is 4 + 20 = 24.
    background = ControlArtwork::faderBackground (s.width, s.height, s.capYOffset + s.capHeight / 2, s.travel);
    cap = ControlArtwork::faderCap (s.capWidth, s.capHeight, juce::Colour (s.capLine));
    recomputeScale();
    addAndMakeVisible (fader);
}

juce::Rectangle<int> FxFader::getStyleBounds (int style)
{
    const auto& s = styleOf (style);
    return { s.width, s.height };
}

void FxFader::recomputeScale()
{
    const int span = maxValue - minValue;
    // A travel of 150 over 16 positions (maximum 15) gives 10 px per step. A span of zero or less
    // gives 0, which keeps the cap at the top.
    pixelsPerStep = span > 0 ? float (styleOf (style).travel) / float (span) : 0.0f;
}

void FxFader::setParam (Cparam* newParam)
{
    if (newParam == nullptr)
        return;

    // Style 0 hides itself before binding, so its inner fader stays unbound.
    if (style == 0)
    {
        setVisible (false);
        return;
    }

    // A one-position parameter gives a maximum of 0 and so a scale of 0.
    maxValue = newParam->numPositions() - 1;
    recomputeScale();
    repaint();
    fader.setParam (newParam);
    fader.setBounds (styleOf (style).innerFader);
    refreshValue();
}

void FxFader::update()
{
    fader.update();
    const int shownValue = value;
    refreshValue();
    if (value != shownValue)
        repaint();
}

void FxFader::refreshValue()
{
    if (const auto* p = fader.getParam())
        value = p->getStep();
    // The jmax keeps the range from inverting when the maximum is below the minimum.
    value = juce::jlimit (minValue, juce::jmax (minValue, maxValue), value);
}

void FxFader::setDoubleClickValue (double position)
{
    fader.setDoubleClickReturnValue (true, position);
}

int FxFader::getCapOffset() const
{
    // With maximum 15, value 5 and 10 px per step, the cap sits 100 px below the top of its
    // travel; the +0.5 rounds to the nearest pixel.
    return static_cast<int> (float (maxValue - value) * pixelsPerStep + 0.5f);
}

void FxFader::paint (juce::Graphics& g)
{
    // The step is read again here, so a repaint from any cause shows the current value.
    refreshValue();

    const auto& s = styleOf (style);
    g.drawImageAt (background, 0, 0);
    g.drawImageAt (cap, s.capX, getCapOffset() + s.capYOffset);
}

void FxFader::resized()
{
    fader.setBounds (styleOf (style).innerFader);
}
