/*
 * Builds vertical faders: a main slider that writes one parameter's step, an optional three-value
 * slider for a second parameter, and meter slots fed with raw readings. setParam and
 * setSecondParam fit the slider ranges to the parameters' positions, and slider moves come through
 * sliderValueChanged to mainMoved or secondMoved. setLevel and setReduction apply ballistics to
 * stored values, then pass display values to the meters. Layout and painting branch on the type:
 * the channel fader has its own dB scale, while the three threshold types share a simpler ruler.
 */
#include "app/controls/mFader.h"
#include "app/controls/BoundSlider.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

namespace
{
    // Pixel height of each channel-fader level bar.
    constexpr int channelMeterHeight = 123;
    constexpr int channelScaleLabels = 8;
    constexpr int channelScaleTicks = 16;
    // Eight label pitches span the scale: 8 x 20.75 = 166 = faderTravel.
    constexpr float labelPitch = 20.75f;     // 1/8 of the travel: +10, +5, 0, -5, -10, -20, -30, -50 dB
    // 16 x 10.375 = 166, so ticks fall on every label and halfway between labels.
    constexpr float tickPitch = 10.375f;     // 1/16 of the travel
    // Tick 4 sits 4 x 10.375 = 41.5 px down, the same as label 2 (2 x 20.75), which is the "0"
    // label.
    constexpr int zeroDbTick = 4;
    constexpr int channelFaderMoveEntry = 1;  // the second "autosel" preference

    const char* const channelLabels[channelScaleLabels] = { "10", "5", "0", "5", "10", "20", "30", "50" };
    // thresholdLevel draws these on even divisions only, k / 2 indexing 0..4 for its 8 divisions.
    const char* const levelLabels[] = { "10", "0 ", "-10", "-30", "-oo" };

    constexpr float levelFall = 3.0f;             // dB per update while far above the new value
    constexpr juce::uint32 reductionColour = 0xff2070ff;

    constexpr juce::uint32 scaleHighlighted = 0xffaaaaaa;
    constexpr juce::uint32 scaleNormal = 0xff848688;

    // A null parameter counts as off.
    bool isOn (const Cparam* p)
    {
        return p != nullptr && p->getStep() == 1;
    }

    int positionsOf (const Cparam& p)
    {
        return juce::jmax (2, p.numPositions());   // JUCE needs a non-empty range
    }

    void setupSlider (juce::Slider& s, juce::Slider::SliderStyle style, const juce::String& name)
    {
        s.setName (name);
        s.setSliderStyle (style);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Until a parameter is bound the range is 0..4096 in whole steps; setParam and
        // setSecondParam narrow it.
        s.setRange (0.0, mFader::unboundMaximum, 1.0);
        s.setSliderSnapsToMousePosition (false);
        s.setVelocityBasedMode (false);
        // Velocity mode is off, but the true flag lets any of the listed modifiers switch it on
        // while held, which drags with the fine sensitivity.
        s.setVelocityModeParameters (BoundSlider::fineSensitivity, 1, 0.0, true,
                                     juce::ModifierKeys::ctrlAltCommandModifiers);
    }
}

//==============================================================================
mFader::MeterSlot::MeterSlot()
{
    // Disabled and ignoring clicks, so the slot never takes a mouse press from the fader.
    setEnabled (false);
    setInterceptsMouseClicks (false, false);
}

void mFader::MeterSlot::paint (juce::Graphics& g)
{
    // Black first, so the meter paints over its own slot.
    g.fillAll (juce::Colours::black);
    xMeter::paint (g);
}

//==============================================================================
mFader::mFader (int faderType)
    : type (faderType), highlight (faderType == channelFader)
{
    for (auto& m : levelMeters)
    {
        m.setKind (xMeter::level);
        // Wide threshold faders reach -80 dB and all other types stop at -60 dB; the display law
        // maps the -70 dB rest of the channel fader to -60, which is exactly that floor.
        m.setFloor (type == thresholdWide ? -80.0f : -60.0f);
        addAndMakeVisible (m);
    }
    reductionMeter.setKind (xMeter::reduction);
    reductionMeter.setColour (juce::Colour (reductionColour));
    reductionMeter.setFloor (reductionFloor);
    addChildComponent (reductionMeter);
    // Must follow the floors being set, since resetMeters gives each bar its floor.
    resetMeters();

    setupSlider (mainSlider, juce::Slider::LinearVertical, type == channelFader ? "main" : "knob");
    mainSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff808080).withAlpha (0.5f));
    mainSlider.addListener (this);
    addAndMakeVisible (mainSlider);

    setupSlider (secondSlider, juce::Slider::ThreeValueVertical, "auto");
    // The outer thumbs sit at the range ends, so only the middle value carries a step.
    secondSlider.setMinAndMaxValues (0.0, unboundMaximum, juce::dontSendNotification);
    secondSlider.addListener (this);
    // Hidden until setSecondShown(true), along with the reduction bar.
    addChildComponent (secondSlider);
}

mFader::~mFader()
{
    mainSlider.removeListener (this);
    secondSlider.removeListener (this);
}

// Any index other than 0 or 1 is clamped: -1 gives bar 0 and 5 gives bar 1.
juce::Component& mFader::getLevelMeterSlot (int index) noexcept { return levelMeters[juce::jlimit (0, 1, index)]; }
juce::Component& mFader::getReductionMeterSlot() noexcept { return reductionMeter; }

//==============================================================================
float mFader::levelRestValue() const noexcept
{
    return type == thresholdWide ? -80.0f : -70.0f;
}

float mFader::levelDisplay (float s) const noexcept
{
    // Threshold wide and narrow show the stored dB unchanged.
    if (type == thresholdWide || type == thresholdNarrow)
        return s;

    // Three linear pieces that join: -5 becomes -10, -20 becomes -30, -50 becomes -50, and -70
    // becomes -60; at -10 and -30 both neighbouring pieces give -20 and -40.
    if (s > -10.0f)
        return 2.0f * s;
    if (s > -30.0f)
        return s - 10.0f;
    return s / 2.0f - 25.0f;
}

void mFader::setLevel (int bar, int16_t raw)
{
    // Any bar other than 1 is treated as bar 0.
    const int b = bar == 1 ? 1 : 0;
    // Raw units are 1/256 dB: -2560 is -10 dB.
    const float v = static_cast<float> (raw) / 256.0f;
    float& s = storedLevels[b];

    // Rises at once; falls 3 dB only when the reading is more than 3 dB lower and the stored value
    // is above rest. From -10, a reading of -20 gives -13 and a reading of -12 keeps -10.
    if (v > s)
        s = v;
    else if (s > levelRestValue() && v < s - levelFall)
        s -= levelFall;

    // While disconnected, resetMeters overwrites the level just stored, so the ballistics start
    // again from rest once a mixer is connected.
    if (! isMixerConnected())
    {
        resetMeters();
        return;
    }

    levelMeters[b].setLevel (levelDisplay (s));
}

void mFader::setReduction (int16_t raw)
{
    const float v = static_cast<float> (raw) / 256.0f;
    // Counts up from the floor by the reduction: -5 dB gives -20 + 5 = -15, 0 dB leaves the bar at
    // -20, and -25 dB would give 5, clamped to 0.
    const float x = juce::jlimit (reductionFloor, 0.0f, reductionFloor - v);

    // The meter is touched only on a change; while disconnected a changed value still shows the
    // floor.
    if (x != storedReduction)
    {
        storedReduction = x;
        reductionMeter.setLevel (isMixerConnected() ? x : reductionFloor);
    }
}

void mFader::resetMeters()
{
    // Resets both bars even when only one is shown, so switching to stereo starts from rest.
    for (int b = 0; b < 2; ++b)
    {
        storedLevels[b] = levelRestValue();
        levelMeters[b].setLevel (levelMeters[b].getFloor());
    }
    storedReduction = reductionFloor;
    reductionMeter.setLevel (reductionFloor);
}

//==============================================================================
void mFader::setParam (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    jassert (param->isParam());
    // Whole steps from 0 to positions - 1, so each slider value is a step index.
    mainSlider.setRange (0.0, double (positionsOf (*param) - 1), 1.0);
    // Sets the value before the fader is shown; update sends no notification, so binding writes
    // nothing back to the parameter.
    update();
    setVisible (true);
}

void mFader::update()
{
    // Without dontSendNotification, sliderValueChanged would call setStep again with the value
    // just read.
    if (param != nullptr)
        mainSlider.setValue (param->getStep(), juce::dontSendNotification);
}

void mFader::setSecondParam (Cparam* newParam)
{
    secondParam = newParam;
    if (secondParam == nullptr)
        return;

    const double top = double (positionsOf (*secondParam) - 1);
    secondSlider.setRange (0.0, top, 1.0);
    // Both outer thumbs are placed at the new range ends, leaving the middle thumb as the only
    // value.
    secondSlider.setMinAndMaxValues (0.0, top, juce::dontSendNotification);
    updateSecond();
}

void mFader::updateSecond()
{
    if (secondParam != nullptr)
        secondSlider.setValue (secondParam->getStep(), juce::dontSendNotification);
}

void mFader::setSecondShown (bool shouldBeShown)
{
    // Returns early when nothing changes, avoiding a relayout and repaint.
    if (secondShown == shouldBeShown)
        return;

    secondShown = shouldBeShown;
    secondSlider.setVisible (secondShown);
    reductionMeter.setVisible (secondShown);
    resized();
    // The repaint is needed because the top of the black meter bar depends on secondShown.
    repaint();
}

void mFader::setMeterCount (int count)
{
    // Any count other than 2 becomes 1.
    meterCount = count == 2 ? 2 : 1;
    resized();
    repaint();
}

void mFader::setThumbColour (juce::Colour colour)
{
    mainSlider.setColour (juce::Slider::thumbColourId, colour);
}

void mFader::setHighlight (bool shouldHighlight)
{
    if (highlight != shouldHighlight)
    {
        highlight = shouldHighlight;
        repaint();
    }
}

//==============================================================================
void mFader::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &mainSlider)
        mainMoved();
    else if (slider == &secondSlider)
        secondMoved();
}

void mFader::mainMoved()
{
    if (param == nullptr)
        return;

    // The cast truncates; with a step of 1 the slider already holds whole values.
    param->setStep (static_cast<int> (mainSlider.getValue()));
    selectChannelOfFader();
}

void mFader::selectChannelOfFader()
{
    auto* root = getMixerRoot();
    auto* local = getLocalRoot();
    // If any of the trees or the preferences is missing, nothing is selected.
    if (root == nullptr || local == nullptr || root->localprefs == nullptr)
        return;

    if (! isOn (root->localprefs->autosel[channelFaderMoveEntry]))
        return;

    // The first strip whose mix fader is this parameter wins: a match on strip 5 sets the local
    // channel selection step to 5.
    for (int i = 0; i < Cchannel::numStrips; ++i)
    {
        const auto* strip = root->strips[i];
        if (strip != nullptr && strip->mix != nullptr && strip->mix->fader == param)
        {
            local->chan->selidx->setStep (i);
            return;
        }
    }
}

void mFader::secondMoved()
{
    // A hidden or unbound second slider writes nothing.
    if (! secondShown || secondParam == nullptr)
        return;

    secondParam->setStep (static_cast<int> (secondSlider.getValue()));
    // Puts the outer thumbs back at 0 and the top step after every move.
    secondSlider.setMinAndMaxValues (0.0, double (positionsOf (*secondParam) - 1), juce::dontSendNotification);
}

//==============================================================================
void mFader::resized()
{
    if (type == channelFader)
        layoutChannelFader();
    else
        layoutThresholdFader();
}

void mFader::layoutChannelFader()
{
    const int w = getWidth();
    const int h = getHeight();
    // Meters start at 80 % of the width and 30 % of the height: 40 x 200 gives x 32, y 60.
    const int meterX = static_cast<int> (0.8 * w);
    const int meterY = static_cast<int> (0.3 * h);

    if (meterCount == 1)
    {
        levelMeters[0].setBounds (meterX, meterY, 2, channelMeterHeight);
        levelMeters[1].setVisible (false);
    }
    else
    {
        // Stereo bars are 2 px wide each, placed at meterX - 1 and meterX + 2 with a 1 px gap
        // between them.
        levelMeters[0].setBounds (meterX - 1, meterY, 2, channelMeterHeight);
        levelMeters[1].setBounds (meterX + 2, meterY, 2, channelMeterHeight);
        levelMeters[1].setVisible (true);
    }

    secondSlider.setBounds (meterX, 6, static_cast<int> (0.2 * w), 106);
    reductionMeter.setBounds (meterX, 12, 2, 47);
    mainSlider.setBounds (static_cast<int> (0.2 * w), 1, static_cast<int> (0.6 * w), h);

    // Sensitivity is left unchanged at 36 px or less; at 200 px a full sweep takes 400 px of drag
    // with fine on, else 164 px.
    if (h > minFineHeight)
    {
        const auto* root = getMixerRoot();
        const bool fine = root != nullptr && root->localprefs != nullptr && isOn (root->localprefs->fdrfine);
        mainSlider.setMouseDragSensitivity (fine ? 2 * h : h - minFineHeight);
    }
}

void mFader::layoutThresholdFader()
{
    const int w = getWidth();
    const int h = getHeight();

    levelMeters[0].setBounds (22, 9, 8, h - 18);
    levelMeters[1].setVisible (false);
    // The level threshold fader's slider is 2 px wider than the others'.
    mainSlider.setBounds (11, 0, w - (type == thresholdLevel ? 12 : 14), h);
}

//==============================================================================
void mFader::paint (juce::Graphics& g)
{
    if (type == channelFader)
        paintChannelScale (g);
    else
        paintThresholdScale (g);
}

void mFader::paintChannelScale (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // m centres the 166 px scale: h = 200 gives m = 17 and 0 dB at int(17 + 41.5) = 58.
    const int m = (h - faderTravel) / 2;
    const int zeroDbY = static_cast<int> (float (m) + tickPitch * zeroDbTick);

    // The black bar behind the meters, from 0 dB (or above the weight slider) down.
    const auto meters = levelMeters[0].getBounds().getUnion (meterCount == 2 ? levelMeters[1].getBounds() : levelMeters[0].getBounds());
    // With the weight slider shown the bar reaches 6 px above the scale; otherwise it starts at 0
    // dB.
    const int barTop = secondShown ? m - 6 : zeroDbY;
    g.setColour (juce::Colours::black);
    g.fillRect (meters.getX() - 1, barTop, meters.getWidth() + 2, juce::jmax (0, meters.getBottom() - barTop));

    g.setColour (juce::Colour (highlight ? scaleHighlighted : scaleNormal));
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::bold));

    for (int k = 0; k < channelScaleLabels; ++k)
        g.drawFittedText (channelLabels[k], 0, static_cast<int> (float (m) + labelPitch * float (k) - 5.0f), 9, 11,
                          juce::Justification::centredRight, 1, 0.5f);

    for (int i = 0; i < channelScaleTicks; ++i)
    {
        const int y = static_cast<int> (float (m) + tickPitch * float (i));
        // The 0 dB tick stops 3 px from the right edge instead of 11, so it stands out.
        g.fillRect (10, y, juce::jmax (0, w - (i == zeroDbTick ? 3 : 11) - 10), 1);
    }
    // A closing line at m + 166 marks the bottom of the scale.
    g.fillRect (0, m + faderTravel, juce::jmax (0, w - 11), 1);

    // The fader slot.
    const float slotX = float (w / 2 - 2);
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (slotX, 8.0f, 3.0f, float (h - 16), 2.0f);
    g.setColour (juce::Colour (0xff032a26));
    g.drawVerticalLine (w / 2 - 3, 9.0f, float (h - 9));
    g.setColour (juce::Colour (0xff3b3b3b));
    g.drawVerticalLine (w / 2 + 1, 9.0f, float (h - 9));
}

void mFader::paintThresholdScale (juce::Graphics& g)
{
    const int w = getWidth();
    // Narrow faders use 6 divisions and the others 8.
    const int divisions = type == thresholdNarrow ? 6 : 8;
    // Lines span the height less 9 px at each end: h = 200 gives 182 / 8 = 22.75 px per division.
    const float division = float (getHeight() - 18) / float (divisions);

    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    // Inclusive bound: 8 divisions draw 9 lines.
    for (int k = 0; k <= divisions; ++k)
    {
        g.setColour (juce::Colour (scaleNormal));
        g.fillRect (13, static_cast<int> (9.0f + float (k) * division), juce::jmax (0, w - 13), 1);

        juce::String label;
        // The level type labels k = 0, 2, 4, 6, 8; the other types label k = 1..n as -10, -20 and
        // so on (down to -80 for 8 divisions), leaving the top line blank.
        if (type == thresholdLevel)
            label = (k % 2 == 0) ? juce::String (levelLabels[k / 2]) : juce::String();
        else if (k > 0)
            label = juce::String (-10 * k);

        g.setColour (juce::Colour (scaleHighlighted));
        g.drawFittedText (label, 0, static_cast<int> (float (k) * division + 4.0f), 12, 11, juce::Justification::centredRight, 1, 0.5f);
    }

    g.setColour (juce::Colour (scaleNormal));
    // A full-width line at y 9 marks the top of the scale.
    g.fillRect (0, 9, w, 1);
}
