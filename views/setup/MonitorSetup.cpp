/*
 * Builds the Monitor page from the solo group of the mixer configuration. The constructor fills
 * the source list, binds each control to one Csolo parameter, and builds three fader columns whose
 * fader and value box share a parameter, each with its own scale. handleChange matches a local
 * record's node against the bound parameters and refreshes only the control showing it, or both
 * parts of a fader column. paint draws the heading and captions, and resized places everything at
 * fixed coordinates.
 */
#include "views/setup/MonitorSetup.h"

#include "model/Cconfig.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 background = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 muteRed = 0xffff4242;
    constexpr juce::uint32 darkTrack = 0xff212121;
    // Spacing passed to both solo radio groups, which share the same two labels.
    constexpr int soloPitch = 60;

    const char* const soloLabels[] = { "PFL", "AFL" };

    // Item i stands for source step i (ids are i + 1).
    const char* const sourceItems[] = {
        "OFF", "LR", "LR PFL", "LR AFL", "AUX", "USB 17/18",
        "BUS 1", "BUS 2", "BUS 3", "BUS 4", "BUS 5", "BUS 6",
        "BUS 1/2", "BUS 3/4", "BUS 5/6",
    };

    // One scale type for each fader, in Fader order, handed to Cfaderscale as it stands.
    constexpr int scaleTypes[MonitorSetup::numFaders] = { 6, 7, 10 };

    struct Caption
    {
        const char* text;
        int x, y, width;
    };

    // The first four label rows at x 50; the last three sit under the fader columns at y 306, each
    // 35 px left of its fader (fader at 150, caption at 115).
    constexpr Caption captions[] = {
        { "Monitor Source", 50, 48, 160 }, { "Channel Solo", 50, 78, 160 },
        { "Bus Solo", 50, 108, 160 }, { "PFL Attenuation", 50, 138, 160 },
        { "Monitor Level", 115, 306, 100 }, { "Source Trim", 215, 306, 100 }, { "Dim Gain", 315, 306, 100 },
    };

    // The solo member is a reference bound in the initialiser list, before the constructor body
    // runs, so the model must be built inside this call; solo is declared first, so it is bound
    // before any control.
    Csolo& builtSolo()
    {
        buildModel();
        return *getMixerRoot()->config->solo;
    }
}

//==============================================================================
MonitorSetup::MonitorSetup()
    : juce::Component ("MonitorSetup"),
      solo (builtSolo()),
      channelSolo (2, false, soloLabels, soloPitch, juce::Colour (textColour)),
      busSolo (2, false, soloLabels, soloPitch, juce::Colour (textColour)),
      dim (juce::Colour (accent)),
      mono (juce::Colour (accent)),
      mute (juce::Colour (muteRed))
{
    // A JUCE ComboBox reserves item id 0 for "no selection", so ids start at 1: "LR" at index 1
    // gets id 2.
    for (int i = 0; i < (int) std::size (sourceItems); ++i)
        source.addItem (sourceItems[i], i + 1);
    // Only the list's frame, text and arrow get colours; the fill stays transparent over the page
    // background.
    source.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    source.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
    source.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
    source.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    addAndMakeVisible (source);
    source.setParam (solo.source);

    addAndMakeVisible (channelSolo);
    channelSolo.setParam (solo.chmode);
    addAndMakeVisible (busSolo);
    busSolo.setParam (solo.busmode);
    addAndMakeVisible (pflDim);
    pflDim.setParam (solo.dimpfl);

    dim.setButtonText ("Dim");
    mono.setButtonText ("Mono");
    mute.setButtonText ("Mute");
    // Only the Mute button gets a custom off-state text colour.
    mute.setColour (juce::TextButton::textColourOffId, juce::Colour (textColour));
    for (auto* b : { &dim, &mono, &mute })
        addAndMakeVisible (*b);
    dim.setParam (solo.dim);
    mono.setParam (solo.mono);
    mute.setParam (solo.mute);

    // In Fader order; fader f and value box f are bound to the same node, which is why
    // handleChange refreshes both.
    Cparam* const faderParams[numFaders] = { solo.level, solo.sourcetrim, solo.dimatt };
    for (int f = 0; f < numFaders; ++f)
    {
        // Level and trim fill with the accent; the dim gain the other way round.
        const bool inverted = f == dimFader;
        faders[f].setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (inverted ? darkTrack : accent));
        faders[f].setColour (juce::Slider::trackColourId, juce::Colour (inverted ? accent : darkTrack));
        addAndMakeVisible (faders[f]);
        faders[f].setParam (faderParams[f]);

        // Each column gets its own scale, owned here and built with the type for that fader.
        scales[f] = std::make_unique<Cfaderscale> (scaleTypes[f]);
        addAndMakeVisible (*scales[f]);

        // Outline and fill match the page background, so only the accent-coloured number shows.
        valueBoxes[f].setColour (juce::TextEditor::outlineColourId, juce::Colour (background));
        valueBoxes[f].setColour (juce::TextEditor::backgroundColourId, juce::Colour (background));
        valueBoxes[f].setColour (juce::TextEditor::textColourId, juce::Colour (accent));
        addAndMakeVisible (valueBoxes[f]);
        valueBoxes[f].setParam (faderParams[f]);
    }

    setSize (pageWidth, pageHeight);
}

MonitorSetup::~MonitorSetup() = default;

//==============================================================================
void MonitorSetup::handleChange (const ChangeRecord& record)
{
    // Nodes are compared by identity; records that are not local, or that carry no node, are
    // ignored.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    const auto* p = record.pointer;

    // At most one branch runs; the fader loop is reached only when no button or list matches.
    if (p == solo.source)
        source.update();
    else if (p == solo.chmode)
        channelSolo.update();
    else if (p == solo.busmode)
        busSolo.update();
    else if (p == solo.dimpfl)
        pflDim.update();
    else if (p == solo.dim)
        dim.update();
    else if (p == solo.mono)
        mono.update();
    else if (p == solo.mute)
        mute.update();
    else
        for (int f = 0; f < numFaders; ++f)
            if (p == faders[f].getParam())
            {
                // The fader and its value box show one node, so both are refreshed together.
                faders[f].update();
                valueBoxes[f].update();
            }
}

//==============================================================================
void MonitorSetup::paint (juce::Graphics& g)
{
    // Only the heading and captions are painted; the controls draw themselves.
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    g.drawText ("Monitor Settings:", 30, 15, 160, 30, juce::Justification::centredLeft);

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    for (const auto& c : captions)
        g.drawText (c.text, c.x, c.y, c.width, 30, juce::Justification::centredLeft);
}

void MonitorSetup::resized()
{
    // Fixed coordinates; the page is always pageWidth by pageHeight.
    source.setBounds (150, 50, 100, 24);
    channelSolo.setBounds (150, 80, 200, 26);
    busSolo.setBounds (150, 110, 200, 26);
    pflDim.setBounds (150, 140, 200, 26);
    dim.setBounds (346, 140, 43, 24);
    mono.setBounds (450, 140, 43, 24);
    mute.setBounds (450, 260, 43, 24);

    // Columns are 100 px apart; each fader runs from y 200 to 314, its scale 4 px shorter at each
    // end (204 to 310), and its value box just above it (184 to 201).
    faders[levelFader].setBounds (150, 200, 32, 114);
    faders[trimFader].setBounds (250, 200, 32, 114);
    faders[dimFader].setBounds (350, 200, 32, 114);

    scales[levelFader]->setBounds (138, 204, 42, 106);
    scales[trimFader]->setBounds (238, 204, 42, 106);
    scales[dimFader]->setBounds (350, 204, 32, 106);

    valueBoxes[levelFader].setBounds (140, 184, 66, 17);
    valueBoxes[trimFader].setBounds (240, 184, 62, 17);
    valueBoxes[dimFader].setBounds (344, 184, 62, 17);
}
