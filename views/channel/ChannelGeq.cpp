#include "views/channel/ChannelGeq.h"

#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/Model.h"
#include "model/StripEq.h"

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 bandPanel = 0xff161718;
    constexpr juce::uint32 caption = 0xffaaaaaa;
    constexpr juce::uint32 tick = 0xff5a5a5a;
    constexpr juce::uint32 centreTick = 0xff8a8a8a;

    constexpr int numBuses = 6;
    constexpr int scaleX = 755;
    constexpr int overlayX = 106;
    constexpr int overlayY = 32;
    constexpr int overlayWidth = 651;

    const char* const modeLabels[3] = { "PEQ", "GEQ", "ZEQ" };

    /** The fader's slot picture of style 4: where its cap centre stands for
        +15 dB (top) and the travel down to -15 dB. */
    constexpr int capCentreTop = 12;
    constexpr int travel = 102;

    int faderX (int band) { return ChannelGeq::firstFaderX + ChannelGeq::faderPitch * band; }

    /** The y of a gain in dB on the faders' travel. */
    int levelY (int dB) { return ChannelGeq::faderY + capCentreTop + (15 - dB) * travel / 30; }
}

bool ChannelGeq::hasGraphicEq (int i) noexcept
{
    return (i >= Cchannel::firstBus && i < Cchannel::firstBus + numBuses) || i == Cchannel::mainStrip;
}

ChannelGeq::ChannelGeq()
    : modeGroup (3, true, modeLabels, 19, juce::Colour (caption))
{
    setName ("GEQ");
    setOpaque (true);

    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);

    // Behind the faders, transparent to the mouse: the analyser overlay's place.
    rtaSlot.setName ("RTA overlay");
    rtaSlot.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (rtaSlot);

    for (auto& fader : bandFaders)
    {
        fader = std::make_unique<FxFader> (faderStyle, faderMaximum);
        fader->setDoubleClickValue (flatStep);
        addAndMakeVisible (*fader);
    }

    addAndMakeVisible (modeGroup);
    eqOn.setButtonText ("EQ");
    reset.setButtonText ("RESET");
    reset.addListener (this);
    rtaOn.setButtonText ("RTA");
    rtaPost.setButtonText ("Post");
    rtaSpec.setButtonText ("Spec");
    for (auto* b : { &eqOn, &reset, &rtaOn, &rtaPost, &rtaSpec })
        addAndMakeVisible (*b);

    // Binds the three analyser switches to "rtaongeq", "geqpost" and "modegeq".
    rtaOverlay = std::make_unique<RtaOverlay> (RtaOverlay::Kind::graphic, rtaSlot, &rtaOn, &rtaPost, &rtaSpec);

    bindControls();
}

ChannelGeq::~ChannelGeq()
{
    reset.removeListener (this);
}

Cgeq* ChannelGeq::geq() const noexcept
{
    auto* r = getMixerRoot();
    return r != nullptr && hasGraphicEq (index) ? r->strips[index]->geq : nullptr;
}

//==============================================================================
void ChannelGeq::setChannel (int newIndex)
{
    auto* r = getMixerRoot();
    if (! hasGraphicEq (newIndex) || r == nullptr || r->strips[newIndex]->geq == nullptr)
        return;

    index = newIndex;
    inputField.setChannel (index);
    outputField.setChannel (index);
    bindControls();

    // Clears the overlay's buffer; when the overlay is on, also sets it up,
    // steers the analyser to this bus and subscribes the spectrum.
    rtaOverlay->setChannel (index);
    bringFadersToFront();
    repaint();
}

void ChannelGeq::bindControls()
{
    auto* g = geq();
    if (g == nullptr)
        return;
    for (int k = 0; k < numBands; ++k)
        bandFaders[(size_t) k]->setParam (g->bands[k]);
    auto* eq = getMixerRoot()->strips[index]->eq;
    eqOn.setParam (eq->on);
    modeGroup.setParam (eq->mode);
    modeGroup.update();
}

void ChannelGeq::bringFadersToFront()
{
    for (auto& fader : bandFaders)
        fader->toFront (false);
}

void ChannelGeq::askReset()
{
    const int asked = index;
    PromptQuestion q;
    q.title = "Reset GEQ and lose";
    q.message = "current settings?";
    q.buttons = { "Ok", "Cancel" };
    // The answer resets the bus shown when asking, whatever is selected by then.
    askUser (q, [asked] (int answer)
    {
        auto* r = getMixerRoot();
        if (answer != 0 || r == nullptr || ! hasGraphicEq (asked) || r->strips[asked]->geq == nullptr)
            return;
        for (auto* band : r->strips[asked]->geq->bands)
            band->setStep (flatStep);   // written and sent only when it changes or was never set
    });
}

void ChannelGeq::buttonClicked (juce::Button* button)
{
    if (button == &reset)
        askReset();
}

//==============================================================================
void ChannelGeq::handleChange (const ChangeRecord& record)
{
    auto* r = getMixerRoot();
    if (r == nullptr)
        return;

    if (rtaOverlay->handleChange (record))
    {
        // Turned on, the overlay has set itself up for this bus, steered
        // the analyser and subscribed the spectrum.
        auto* l = getLocalRoot();
        if (l != nullptr && (record.pointer == l->rta->modegeq || record.pointer == l->rta->rtaongeq))
            bringFadersToFront();
        return;
    }

    if (record.code == RecordCode::meter)
    {
        inputField.handleChange (record);
        outputField.handleChange (record);
        return;
    }
    if ((record.code != RecordCode::local && record.code != RecordCode::received) || record.pointer == nullptr)
        return;

    auto* g = geq();
    if (g == nullptr)
        return;
    const void* p = record.pointer;
    inputField.handleChange (record);

    for (int k = 0; k < numBands; ++k)
        if (p == g->bands[k])
        {
            bandFaders[(size_t) k]->update();
            return;
        }

    auto* eq = r->strips[index]->eq;
    if (p == eq->on)
        eqOn.update();
    if (p == eq->mode)
        modeGroup.update();
}

//==============================================================================
void ChannelGeq::drawArtwork (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (panel));
    g.fillRect (81, 2, 700, getHeight() - 4);
    g.setColour (juce::Colour (bandPanel));
    g.fillRect (100, 30, 660, 180);

    // Per band: the groove's shadow left of the fader, a level tick every
    // 5 dB, the band's name under it.
    const int top = levelY (15), bottom = levelY (-15);
    g.setFont (juce::Font ("Arial", 9.0f, juce::Font::plain));
    auto* gq = geq();
    for (int k = 0; k < numBands; ++k)
    {
        const int x = faderX (k);
        g.setColour (juce::Colours::black);
        g.fillRect (x - 2, top, 2, bottom - top);
        for (int dB = -15; dB <= 15; dB += 5)
        {
            g.setColour (juce::Colour (dB == 0 ? centreTick : tick));
            g.fillRect (x - 2, levelY (dB), 2, 1);
        }
        // The groove under the fader's own picture.
        g.setColour (juce::Colour (0xff0b0b0b));
        g.fillRect (x + 8, top, 3, bottom - top);
        if (gq != nullptr)
        {
            g.setColour (juce::Colour (caption));
            g.drawText (gq->bands[k]->getName(), x - 1, 168, faderPitch, 12, juce::Justification::centred, false);
        }
    }

    // The dB scale right of the last band.
    g.setFont (juce::Font ("Arial", 9.0f, juce::Font::plain));
    for (int dB = -15; dB <= 15; dB += 5)
    {
        const int y = levelY (dB);
        g.setColour (juce::Colour (dB == 0 ? centreTick : tick));
        g.fillRect (scaleX, y, 3, 1);
        g.setColour (juce::Colour (caption));
        const juce::String text = dB > 0 ? "+" + juce::String (dB) : juce::String (dB);
        g.drawText (text, scaleX + 3, y - 6, 22, 12, juce::Justification::centredLeft, false);
    }
    g.drawText ("dB", scaleX + 3, bottom + 8, 22, 12, juce::Justification::centredLeft, false);
}

void ChannelGeq::paint (juce::Graphics& g)
{
    // The overlay repaints 20 times a second through this page: the still
    // artwork comes from an image.
    if (artwork.isNull() || artwork.getWidth() != getWidth() || artwork.getHeight() != getHeight())
    {
        if (getWidth() <= 0 || getHeight() <= 0)
            return;
        artwork = juce::Image (juce::Image::RGB, getWidth(), getHeight(), false);
        juce::Graphics ig (artwork);
        drawArtwork (ig);
    }
    g.drawImageAt (artwork, 0, 0);
}

void ChannelGeq::resized()
{
    const int h = getHeight();
    inputField.setBounds (0, 0, ChannelInputField::fieldWidth, h);
    outputField.setBounds (800, 0, ChannelOutputField::fieldWidth, h);

    const auto faderSize = FxFader::getStyleBounds (faderStyle);
    for (int k = 0; k < numBands; ++k)
        bandFaders[(size_t) k]->setBounds (faderX (k), faderY, faderSize.getWidth(), faderSize.getHeight());

    eqOn.setBounds (100, 216, 50, 20);
    reset.setBounds (160, 216, 50, 20);
    modeGroup.setBounds (100, 240, 50, 58);
    rtaOn.setBounds (710, 216, 50, 20);
    rtaPost.setBounds (710, 240, 50, 20);
    rtaSpec.setBounds (710, 264, 50, 20);

    rtaSlot.setBounds (overlayX, overlayY, overlayWidth, faderSize.getHeight());
    rtaOverlay->placeOver (rtaSlot);
    rtaOverlay->getCurve().setVisible (rtaOverlay->isOn());
    bringFadersToFront();
}
