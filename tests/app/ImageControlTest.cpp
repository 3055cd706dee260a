#include "tests/app/GuiTestSupport.h"

#include "app/controls/FxFader.h"
#include "app/controls/FxRotary.h"

using namespace apptest;

namespace
{
    /** A film strip whose frames are plain colours, so a painted frame can be
        told from the pixels. */
    juce::Colour frameColour (int frame) { return juce::Colour (0xff000000u | juce::uint32 (frame * 20 + 10) << 16 | 0x4080u); }

    juce::Image colouredStrip (int numFrames, int size)
    {
        // The image starts cleared, and frame i fills the square from x = i * size.
        juce::Image strip (juce::Image::ARGB, numFrames * size, size, true);
        juce::Graphics g (strip);
        for (int i = 0; i < numFrames; ++i)
        {
            g.setColour (frameColour (i));
            g.fillRect (i * size, 0, size, size);
        }
        return strip;
    }
}

TEST (FxRotaryTest, FrameFollowsTheStep)
{
    struct Case { int factor, offset, step, frame; };
    const Case cases[] = {
        // offset 0: the strip spans the 101 positions
        { 1, 0, 0, 0 }, { 1, 0, 50, 5 }, { 1, 0, 100, 10 }, { 1, 0, 9, 0 }, { 1, 0, 10, 1 },
        { 2, 0, 50, 10 },                       // factor 2 reaches the end at half travel, then clamps
        // offset: offset + factor * step, clamped to the last frame
        { 1, 2, 3, 5 }, { 2, 1, 3, 7 }, { 1, 2, 50, 10 }, { 1, 2, 0, 2 },
    };

    constexpr int numFrames = 11;
    constexpr int size = 16;
    const auto strip = colouredStrip (numFrames, size);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "factor " << c.factor << " offset " << c.offset << " step " << c.step);
        LooseGroup g;
        Cparam* pan = g.addPan();   // 101 positions
        pan->receiveStep (c.step);

        FxRotary knob (strip, numFrames, c.factor, c.offset);
        knob.setBounds (0, 0, size, size);
        // The parameter already holds its step, so binding alone must set the frame.
        knob.setParam (pan);
        EXPECT_EQ (knob.getFrameWidth(), size);
        EXPECT_EQ (knob.getFrameHeight(), size);
        EXPECT_EQ (knob.getKnob().getBounds(), juce::Rectangle<int> (0, 0, size, size));
        EXPECT_EQ (knob.getFrame(), c.frame);

        const auto picture = knob.createComponentSnapshot (knob.getLocalBounds());
        // The centre pixel identifies the painted frame by its colour.
        EXPECT_EQ (picture.getPixelAt (size / 2, size / 2), frameColour (c.frame));
    }
}

TEST (FxRotaryTest, UpdateRecomputesTheFrameAndWritesNothing)
{
    LooseGroup g;
    Cparam* pan = g.addPan();
    // This knob uses the constructor's default factor and offset.
    FxRotary knob (colouredStrip (11, 16), 11);
    knob.setParam (pan);

    RecordingSink sink;
    pan->receiveStep (100);
    // The sink is cleared after the receive, so only records from update are counted.
    sink.clear();
    knob.update();
    EXPECT_EQ (knob.getFrame(), 10);
    EXPECT_EQ (knob.getKnob().getValue(), 100.0);
    // update reads the parameter and must not write it back.
    EXPECT_EQ (sink.count ('N'), 0);
}

TEST (FxFaderTest, StylesPlaceTheInnerFaderAndScaleTheTravel)
{
    struct Case { int style; int travel; juce::Rectangle<int> inner; };
    const Case cases[] = {
        { 1, 64, { 0, 0, 12, 82 } },    { 2, 150, { 0, 0, 17, 182 } },  { 3, 102, { 0, 0, 19, 126 } },
        { 4, 102, { 0, 0, 19, 126 } },  { 5, 96, { 0, 0, 47, 114 } },   { 6, 96, { 0, 0, 47, 114 } },
        { 7, 96, { 0, 0, 47, 114 } },   { 8, 116, { 0, 10, 41, 154 } }, { 9, 116, { 0, 10, 41, 154 } },
        { 10, 82, { 0, 0, 0, 0 } },     { 11, 109, { 0, 8, 20, 146 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "style " << c.style);
        LooseGroup g;
        Cparam* pan = g.addPan();   // 101 positions: travel over 100 steps

        FxFader fader (c.style, 60);
        // Before binding, the travel is divided by the constructor's maximum of 60; after binding
        // to the pan, the divisor is 100. For style 2 that is 150 / 60 = 2.5 before and 1.5 after.
        EXPECT_FLOAT_EQ (fader.getPixelsPerStep(), float (c.travel) / 60.0f);
        fader.setBounds (FxFader::getStyleBounds (c.style));
        fader.setParam (pan);
        EXPECT_EQ (fader.getMaxValue(), 100);
        EXPECT_FLOAT_EQ (fader.getPixelsPerStep(), float (c.travel) / 100.0f);
        EXPECT_EQ (fader.getFader().getBounds(), c.inner);

        for (int step : { 0, 37, 100 })
        {
            pan->receiveStep (step);
            fader.update();
            // The cap offset runs down from the top: step 100 sits at 0 and step 0 at the full
            // travel. For style 2 at step 37, 63 * 150 / 100 = 94.5, plus 0.5, truncates to 95.
            EXPECT_EQ (fader.getCapOffset(), static_cast<int> (float (100 - step) * float (c.travel) / 100.0f + 0.5f));
        }
    }
}

TEST (FxFaderTest, StyleZeroHidesAndNullBindsNothing)
{
    LooseGroup g;
    Cparam* pan = g.addPan();

    FxFader hidden (0, 60);
    hidden.setVisible (true);
    hidden.setParam (pan);
    // Style 0 keeps the fader hidden even after setVisible (true), and ignores the parameter.
    EXPECT_FALSE (hidden.isVisible());
    EXPECT_EQ (hidden.getParam(), nullptr);

    FxFader unbound (2, 60);
    unbound.setParam (nullptr);
    EXPECT_EQ (unbound.getParam(), nullptr);
    // With no parameter the maximum stays 60, and value 0 sits at style 2's full travel of 150.
    EXPECT_EQ (unbound.getCapOffset(), 150);   // value 0 of 60 sits at the bottom
}

TEST (FxFaderTest, DraggingTheInvisibleFaderWritesAndDoubleClickReturns)
{
    LooseGroup g;
    Cparam* pan = g.addPan();
    pan->receiveStep (0);

    FxFader fader (2, 60);
    fader.setParam (pan);
    fader.setDoubleClickValue (50);
    // A transparent thumb means the inner slider is dragged without being seen.
    EXPECT_TRUE (fader.getFader().findColour (juce::Slider::thumbColourId).isTransparent());

    // The fader sits at (10, 10) inside the 320 by 340 window.
    Host host (fader, FxFader::getStyleBounds (2).withPosition (10, 10));
    Mouse mouse (host);
    RecordingSink sink;

    auto& inner = fader.getFader();
    const juce::Point<float> start (8.0f, 170.0f);
    mouse.moveTo (inner, start);
    mouse.press (inner, start);
    mouse.dragTo (inner, start.translated (0.0f, -50.0f));   // 50 of 250 px: a fifth of 100 steps
    mouse.release (inner, start.translated (0.0f, -50.0f));
    // Dragging 50 px up from step 0 must land on step 20.
    EXPECT_EQ (pan->getStep(), 20);

    mouse.doubleClick (inner, start);
    EXPECT_EQ (pan->getStep(), 50);
    fader.update();
    // Step 50 gives (100 - 50) * 150 / 100 = 75 px.
    EXPECT_EQ (fader.getCapOffset(), 75);
}
