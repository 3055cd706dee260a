/*
 * Draws the stereo delay panel: eleven knobs bound to the unit's parameters 1-12 except 3, over a
 * background and a mode screen that are drawn in code and kept in the image cache. Parameter 3 has
 * no knob. Its step is mirrored in shownMode, which picks the mode screen, and a button laid over
 * that screen advances the step. show calls the base show, then binds knobs and reads the mode.
 * handleChange keeps both current from 'N' records, repainting only the screen area when the mode
 * moves.
 */
#include "views/effects/Cfxstdelay.h"

#include "app/controls/ControlArtwork.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr int backgroundWidth = 753;
    constexpr int backgroundHeight = 209;
    constexpr int modeX = 254, modeY = 57, modeWidth = 150, modeHeight = 110;
    constexpr int screenWidth = 147, screenHeight = 110;
    constexpr int knobSize = 41;

    // Top-left corners of the knobs of parameters 1-12 (3 is the mode picture).
    constexpr juce::Point<int> knobPlace[] = {
        { 111, 55 }, { 185, 55 }, { 0, 0 }, { 453, 55 }, { 547, 55 }, { 641, 55 },
        { 111, 123 }, { 185, 123 }, { 435, 123 }, { 509, 123 }, { 583, 123 }, { 657, 123 }
    };
    // These entries are indexed by parameter number minus 1, like knobPlace. The empty third entry
    // belongs to the mode, which the caption loop skips.
    const char* const captions[] = {
        "Mix", "Time", "", "Factor L", "Factor R", "Offset LR",
        "Lo Cut", "Hi Cut", "Feed Lo Cut", "Feed L", "Feed R", "Feed Hi Cut"
    };

    // The low bits give 1 for the background and 2-4 for the three mode screens, under fixed high
    // bytes.
    constexpr juce::int64 artKey (int what) { return (juce::int64 (0x5a) << 56) | (juce::int64 (0x22) << 48) | what; }

    template <typename Draw>
    juce::Image cached (juce::int64 key, int width, int height, Draw&& draw)
    {
        // Whenever the cache no longer holds the key, the image is redrawn, so background() and
        // modeScreen() can be called on every paint.
        auto image = juce::ImageCache::getFromHashCode (key);
        if (image.isValid())
            return image;
        image = juce::Image (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics g (image);
            draw (g);
        }
        // The inner scope above ends the Graphics context, so drawing is finished before the image
        // is cached and returned.
        juce::ImageCache::addImageToCache (image, key);
        return image;
    }

    void arrow (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
    {
        juce::Path p;
        p.addArrow ({ from, to }, 1.4f, 6.0f, 5.0f);
        g.fillPath (p);
    }

    void box (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& text)
    {
        g.drawRect (r, 1.2f);
        g.drawText (text, r, juce::Justification::centred);
    }
}

Cfxstdelay::Cfxstdelay (int unitIndex) : EffectContent (unitIndex)
{
    setName ("Cfxstdelay");
    const auto strip = ControlArtwork::knobStrip (knobFrames, knobSize);
    // Parameter numbers are 1-based and knob k lives at knobs[k - 1]. knobs[2] therefore stays
    // null, and getKnob(3) returns nullptr.
    for (int k = 1; k <= numParams; ++k)
    {
        if (k == modeParam)
            continue;
        auto& knob = knobs[(size_t) k - 1];
        // All knobs share one strip of 65 frames rendered at 41 px.
        knob = std::make_unique<FxRotary> (strip, knobFrames);
        knob->setName ("Knob " + juce::String (k));
        addAndMakeVisible (*knob);
    }
    modeButton.setName ("Mode");
    modeButton.addListener (this);
    addAndMakeVisible (modeButton);
}

Cfxstdelay::~Cfxstdelay()
{
    modeButton.removeListener (this);
}

juce::String Cfxstdelay::modeTitle (int mode)
{
    static const char* const titles[] = { "Stereo Feed Mode", "Cross Feed Mode", "Mono Feed Mode" };
    // Modes outside 0-2 are clamped, e.g. 5 shows the Mono title.
    return titles[juce::jlimit (0, 2, mode)];
}

Cparam* Cfxstdelay::param (int parameterNumber) const noexcept
{
    auto* root = getMixerRoot();
    // Returns null when there is no mixer root or the unit index is outside the fxunits range.
    if (root == nullptr || unit < 0 || unit >= Croot::numFxUnits)
        return nullptr;
    return root->fxunits[unit]->getParam (parameterNumber);
}

FxRotary* Cfxstdelay::getKnob (int parameterNumber) noexcept
{
    return parameterNumber >= 1 && parameterNumber <= numParams ? knobs[(size_t) parameterNumber - 1].get() : nullptr;
}

void Cfxstdelay::show (int unitIndex, int page, int effectNumber)
{
    EffectContent::show (unitIndex, page, effectNumber);
    for (int k = 1; k <= numParams; ++k)
    {
        auto* p = param (k);
        // Parameters with one position or fewer are skipped. Their knobs keep any earlier binding,
        // and shownMode keeps its last value.
        if (p == nullptr || p->numPositions() <= 1)
            continue;
        if (k == modeParam)
            shownMode = p->getStep();
        else if (auto* knob = getKnob (k))
            knob->setParam (p);
    }
    // Layout is redone because knob sizes come from each knob's frame size when it is positive.
    resized();
    repaint();
}

void Cfxstdelay::handleChange (const ChangeRecord& record)
{
    // Only 'N' records that carry a parameter pointer are handled.
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    for (int k = 1; k <= numParams; ++k)
    {
        // Each current parameter is compared by address with the record. The first match handles
        // the record and ends the search.
        if (record.pointer != param (k))
            continue;
        if (k == modeParam)
        {
            shownMode = param (k)->getStep();
            // Only the mode screen's rectangle is repainted.
            repaint (modeX, modeY, modeWidth, modeHeight);
        }
        else if (auto* knob = getKnob (k))
        {
            // A knob still bound to a different parameter object is rebound before its display is
            // refreshed.
            if (knob->getParam() != record.pointer)
                knob->setParam (param (k));
            knob->update();
        }
        return;
    }
}

void Cfxstdelay::buttonClicked (juce::Button* button)
{
    if (button != &modeButton)
        return;
    if (auto* p = param (modeParam); p != nullptr && p->numPositions() > 1)
        p->setStep (p->getStep() >= 2 ? 0 : p->getStep() + 1);
}

void Cfxstdelay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    // The mode screen is drawn over the background at the same rectangle the mode button covers.
    g.drawImageAt (background(), 0, 0);
    g.drawImageAt (modeScreen (shownMode), modeX, modeY);
}

void Cfxstdelay::resized()
{
    for (int k = 1; k <= numParams; ++k)
        if (auto* knob = getKnob (k))
            knob->setBounds (knobPlace[k - 1].x, knobPlace[k - 1].y, knob->getFrameWidth() > 0 ? knob->getFrameWidth() : knobSize,
                             knob->getFrameHeight() > 0 ? knob->getFrameHeight() : knobSize);
    modeButton.setBounds (modeX, modeY, modeWidth, modeHeight);
}

//==============================================================================
juce::Image Cfxstdelay::background()
{
    return cached (artKey (1), backgroundWidth, backgroundHeight, [] (juce::Graphics& g)
    {
        const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) backgroundWidth, (float) backgroundHeight);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3d40), 0.0f, 0.0f, juce::Colour (0xff1d1f21), 0.0f, all.getBottom(), false));
        g.fillRoundedRectangle (all.reduced (1.0f), 6.0f);
        g.setColour (juce::Colour (0xff0a0a0a));
        g.drawRoundedRectangle (all.reduced (1.0f), 6.0f, 2.0f);

        g.setColour (juce::Colour (ControlArtwork::accent));
        g.setFont (juce::Font ("Arial", 18.0f, juce::Font::bold));
        g.drawText ("STEREO DELAY", 14, 10, 300, 24, juce::Justification::centredLeft);

        // Section frames: input, feedback.
        g.setColour (juce::Colour (0xff5a5d60));
        // The first frame surrounds the left knob pair (x 100-240). The second surrounds the
        // feedback row at y 123, and the third the upper-right knobs at y 55.
        g.drawRoundedRectangle (100.0f, 38.0f, 140.0f, 160.0f, 4.0f, 1.0f);
        g.drawRoundedRectangle (420.0f, 116.0f, 300.0f, 82.0f, 4.0f, 1.0f);
        g.drawRoundedRectangle (440.0f, 38.0f, 280.0f, 72.0f, 4.0f, 1.0f);

        g.setColour (juce::Colour (0xffd0d0d0));
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::bold));
        for (int k = 0; k < numParams; ++k)
        {
            if (k + 1 == modeParam)
                continue;
            const auto at = knobPlace[k];
            // The caption box is 81 px wide and starts 20 px left of the knob, so its centre, at x
            // + 20.5, lines up with the knob's centre.
            g.drawText (captions[k], at.x - 20, at.y - 15, knobSize + 40, 13, juce::Justification::centred);

            // Scale dots around the knob.
            const auto centre = juce::Point<float> ((float) at.x + knobSize / 2.0f, (float) at.y + knobSize / 2.0f);
            for (int t = 0; t <= 10; ++t)
            {
                // Eleven dots span a 270-degree sweep from -0.75π to +0.75π, 27 degrees apart, on
                // a radius of 24.5 px (half the knob plus 4).
                const float angle = -0.75f * juce::MathConstants<float>::pi + 1.5f * juce::MathConstants<float>::pi * (float) t / 10.0f;
                const auto dot = centre.getPointOnCircumference (knobSize / 2.0f + 4.0f, angle);
                g.fillEllipse (dot.x - 1.0f, dot.y - 1.0f, 2.0f, 2.0f);
            }
        }
        g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
        g.drawText ("FEEDBACK", 430, 186, 100, 12, juce::Justification::centredLeft);
    });
}

juce::Image Cfxstdelay::modeScreen (int mode)
{
    // The mode is clamped so each of the three pictures has its own key, artKey(2) to artKey(4).
    const int m = juce::jlimit (0, 2, mode);
    return cached (artKey (2 + m), screenWidth, screenHeight, [m] (juce::Graphics& g)
    {
        const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) screenWidth, (float) screenHeight);
        g.setColour (juce::Colour (0xff081214));
        g.fillRoundedRectangle (all, 5.0f);
        g.setColour (juce::Colour (0xff2f5f60));
        g.drawRoundedRectangle (all.reduced (1.0f), 5.0f, 1.5f);

        const auto lit = juce::Colour (ControlArtwork::accent);
        g.setColour (lit);
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::bold));
        g.drawText (modeTitle (m), 0, 4, screenWidth, 14, juce::Justification::centred);

        g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
        const juce::Rectangle<float> left (58.0f, 28.0f, 34.0f, 18.0f), right (58.0f, 74.0f, 34.0f, 18.0f);
        g.drawText ("L", 6, 28, 14, 18, juce::Justification::centred);
        g.drawText ("R", 6, 74, 14, 18, juce::Justification::centred);
        g.drawText ("L", 128, 28, 14, 18, juce::Justification::centred);
        g.drawText ("R", 128, 74, 14, 18, juce::Justification::centred);
        box (g, left, "DLY");
        box (g, right, "DLY");

        // In Mono, both inputs meet at a circle centred at (42, 60) that fans out to both delay
        // boxes. The other two modes feed each input straight to its own box.
        if (m == 2)
        {
            // Mono: both inputs summed into both lines.
            arrow (g, { 20.0f, 37.0f }, { 38.0f, 60.0f });
            arrow (g, { 20.0f, 83.0f }, { 38.0f, 60.0f });
            g.drawEllipse (36.0f, 54.0f, 12.0f, 12.0f, 1.2f);
            arrow (g, { 48.0f, 60.0f }, { 58.0f, 37.0f });
            arrow (g, { 48.0f, 60.0f }, { 58.0f, 83.0f });
        }
        else
        {
            arrow (g, { 20.0f, 37.0f }, { 58.0f, 37.0f });
            arrow (g, { 20.0f, 83.0f }, { 58.0f, 83.0f });
        }
        arrow (g, { 92.0f, 37.0f }, { 126.0f, 37.0f });
        arrow (g, { 92.0f, 83.0f }, { 126.0f, 83.0f });

        // The feedback paths.
        juce::Path fb;
        // Cross mode routes each output's feedback down to the opposite line's input, so the two
        // paths cross in the middle. Stereo and Mono loop each output over the top or under the
        // bottom back into its own line.
        if (m == 1)
        {
            fb.startNewSubPath (108.0f, 37.0f);
            fb.lineTo (108.0f, 50.0f);
            fb.lineTo (50.0f, 72.0f);
            fb.lineTo (50.0f, 80.0f);
            fb.startNewSubPath (108.0f, 83.0f);
            fb.lineTo (108.0f, 70.0f);
            fb.lineTo (50.0f, 48.0f);
            fb.lineTo (50.0f, 40.0f);
        }
        else
        {
            fb.startNewSubPath (108.0f, 37.0f);
            fb.lineTo (108.0f, 20.0f);
            fb.lineTo (50.0f, 20.0f);
            fb.lineTo (50.0f, 35.0f);
            fb.startNewSubPath (108.0f, 83.0f);
            fb.lineTo (108.0f, 100.0f);
            fb.lineTo (50.0f, 100.0f);
            fb.lineTo (50.0f, 85.0f);
        }
        g.setColour (lit.withAlpha (0.6f));
        g.strokePath (fb, juce::PathStrokeType (1.2f));
    });
}
