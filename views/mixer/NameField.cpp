/*
 * Shows a channel's or DCA's name on its colour, reading both from the mixer tree through configOf
 * and redrawing the text itself in paint rather than letting the click area draw it. setChannel
 * binds the field to an index and fills text and colour together, and handleChange calls it again
 * when that channel's name or colour parameter changes. A click either opens the editor in a
 * call-out box or moves the local channel selection.
 */
#include "views/mixer/NameField.h"
#include "views/mixer/NameColourSelector.h"

#include "app/controls/TreeText.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    // Indexed by the low three bits of a colour index, so 8-15 reuse the entries of 0-7 (11 & 7 =
    // 3).
    constexpr juce::uint32 colourTable[8] = { 0xff000000, 0xffe72d2e, 0xff35e72d, 0xfffcf300,
                                              0xff0060ff, 0xffed27ac, 0xff2de0e7, 0xffffffff };

    // Field index 32 is DCA 0 in the tree, so 35 is the last DCA.
    constexpr int firstDca = 32;
    constexpr int numChannels = 32;
}

NameField::NameField (int channelIndex, bool clickable)
    : index (channelIndex)
{
    area.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    area.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (area);
    // A field that is not clickable leaves its area deaf to the mouse, and onClick is never set
    // for it.
    area.setInterceptsMouseClicks (clickable, false);
    if (clickable)
        area.onClick = [this] { clickedArea(); };
    setChannel (channelIndex);
}

juce::Colour NameField::baseColour (int c) noexcept
{
    return juce::Colour (colourTable[c & 7]);
}

juce::String NameField::defaultLabel (int i)
{
    // Example: 0 gives "01", 15 gives "16"; indexes outside 0-35 get an empty string.
    if (i >= 0 && i < 16)  return juce::String (i + 1).paddedLeft ('0', 2);
    if (i == 16)           return "Aux";
    if (i >= 17 && i < 21) return "FX " + juce::String (i - 16);
    if (i >= 21 && i < 27) return "Bus " + juce::String (i - 20);
    if (i >= 27 && i < 31) return "FX " + juce::String (i - 26);
    if (i == 31)           return "LR";
    if (i >= firstDca && i < firstDca + 4) return "DCA " + juce::String (i - firstDca + 1);
    return {};
}

static Cchconfig* configOf (int i) noexcept
{
    // Returns null when there is no mixer root or the index is neither a channel nor a DCA;
    // nameParam and colourParam pass that null on.
    auto* root = getMixerRoot();
    if (root == nullptr)
        return nullptr;
    if (i >= 0 && i < numChannels)
        return root->strips[i]->config;
    if (i >= firstDca && i < firstDca + Cdca::numDcas)
        return root->dcas[i - firstDca]->config;
    return nullptr;
}

Cparam* NameField::nameParam (int i) noexcept
{
    auto* c = configOf (i);
    return c != nullptr ? c->name : nullptr;
}

Cparam* NameField::colourParam (int i) noexcept
{
    auto* c = configOf (i);
    return c != nullptr ? c->color : nullptr;
}

void NameField::setChannel (int channelIndex)
{
    index = channelIndex;
    juce::String text;
    if (auto* name = nameParam (index))
        text = TreeText::toDisplay (name->getString().c_str());
    // An empty stored name falls back to the default label, so channel 16 without a name shows
    // "Aux".
    setText (text.isEmpty() ? defaultLabel (index) : text);
    auto* colour = colourParam (index);
    setColour (colour != nullptr ? colour->getStep() : 0);
}

juce::Colour NameField::fillColour (int c) noexcept
{
    // 0-7 fill with the base colour, 8 with grey, 9-15 with black; paint outlines 8-15 in the base
    // colour.
    if (c <= 7)
        return baseColour (c);
    return c == 8 ? juce::Colour (0xff808080) : juce::Colours::black;
}

juce::Colour NameField::textColourFor (int c) noexcept
{
    // 0 gives grey text, 1-7 black text on the colour, and 8-15 the base colour as text (10 gives
    // base 2).
    if (c == 0)
        return juce::Colour (0xff808080);
    return c <= 7 ? juce::Colours::black : baseColour (c);
}

void NameField::setColour (int c)
{
    // Out-of-range indexes are clamped: 20 becomes 15, -1 becomes 0.
    colourIndex = juce::jlimit (0, numColours - 1, c);
    textColour = textColourFor (colourIndex);
    repaint();
}

void NameField::setText (const juce::String& newText)
{
    // The text is kept as the area's button text; paint draws it and getText reads it back.
    area.setButtonText (newText);
    repaint();
}

void NameField::handleChange (const ChangeRecord& record)
{
    // The parameters are looked up on every record, because setChannel may have rebound the index.
    if (record.code == 'N' && record.pointer != nullptr
        && (record.pointer == nameParam (index) || record.pointer == colourParam (index)))
        setChannel (index);
}

void NameField::paint (juce::Graphics& g)
{
    const auto field = getLocalBounds().reduced (1);
    g.setColour (fillColour (colourIndex));
    g.fillRect (field);
    if (colourIndex >= 8)
    {
        g.setColour (baseColour (colourIndex));
        g.drawRect (field, 1);
    }
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // Up to two lines, squeezed horizontally down to 0.8 before the text is cut.
    g.drawFittedText (area.getButtonText(), field.reduced (2, 1), juce::Justification::centred, 2, 0.8f);
}

void NameField::resized()
{
    area.setBounds (getLocalBounds());
}

void NameField::clickedArea()
{
    // An edit click opens the editor at the field's screen bounds; any other click selects only
    // channels 0-31, so a plain click on a DCA field does nothing.
    if (area.wasEditClick())
    {
        openEditor (index, getScreenBounds());
        return;
    }
    if (index >= 0 && index < numChannels)
        if (auto* local = getLocalRoot())
            local->chan->selidx->setStep (index);
}

void NameField::openEditor (int channelIndex, juce::Rectangle<int> screenArea)
{
    // The call-out box takes the selector; an index without a config opens nothing.
    if (auto* group = configOf (channelIndex))
        juce::CallOutBox::launchAsynchronously (std::make_unique<NameColourSelector> (*group), screenArea, nullptr);
}
