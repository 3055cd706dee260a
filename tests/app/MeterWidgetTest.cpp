// The meter bars, the framed meters with their ballistics and scales, the
// fader's own meters and the indicator lamp.

#include "tests/app/GuiTestSupport.h"
#include "tests/app/MeterSupport.h"

#include "app/meters/gMeter.h"
#include "app/meters/gui_meter_led.h"
#include "app/controls/mFader.h"
#include "app/meters/xMeter.h"

using namespace apptest;
using namespace metertest;

namespace
{
    /** The part of a bar that is lit, as a fraction of its height, from the top or the bottom. */
    float litFraction (const xMeter& bar)
    {
        // 0 means an empty bar and 1 a full one, whatever the bar's pixel height.
        return bar.getLitArea().getHeight() / static_cast<float> (bar.getHeight());
    }

    float litTopFraction (const xMeter& bar)
    {
        // 0 means the lit area starts at the bar's top edge.
        return bar.getLitArea().getY() / static_cast<float> (bar.getHeight());
    }

    juce::Colour pixelAt (juce::Component& c, int x, int y)
    {
        // A new snapshot is rendered on every call, so the colour reflects the state at that
        // moment.
        return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (x, y);
    }
}

//==============================================================================
TEST (xMeterTest, ANewBarHasItsDocumentedDefaults)
{
    // A new bar is kind 0, green, with its position and floor both at -80 dB.
    xMeter bar;
    EXPECT_EQ (bar.getKind(), 0);
    EXPECT_EQ (bar.getColour(), juce::Colour (0xff00ec27));
    EXPECT_FLOAT_EQ (bar.getPosition(), -80.0f);
    EXPECT_FLOAT_EQ (bar.getFloor(), -80.0f);
}

TEST (xMeterTest, LevelGivesTheUnlitPixelsFromTheTop)
{
    // Position is height * dB / floor, capped at the height: -35 dB on a -70 floor and 140 pixels
    // gives 140 * 35/70 = 70; the lit part is the rest, 140 - 70 = 70.
    struct Case { float dB; float position; float litFromBottom; };
    const Case cases[] = {
        { -90.0f, 140.0f, 0.0f },     // below the floor: empty
        { -70.0f, 140.0f, 0.0f },     // at the floor: empty
        { -35.0f, 70.0f, 70.0f },
        { -7.0f, 14.0f, 126.0f },
        { 0.0f, 0.0f, 140.0f },
        { 3.5f, -7.0f, 140.0f },      // above 0 dB: negative position, a full bar
    };

    xMeter bar;
    // The floor is set before the bounds so the level maps onto the final height.
    bar.setFloor (-70.0f);
    bar.setBounds (0, 0, 6, 140);

    for (const auto& c : cases)
    {
        bar.setLevel (c.dB);
        EXPECT_FLOAT_EQ (bar.getPosition(), c.position) << c.dB;
        EXPECT_FLOAT_EQ (bar.getLitArea().getHeight(), c.litFromBottom) << c.dB;
        // The bottom edge is only checked when something is lit, because an empty area has no
        // meaningful edge.
        if (c.litFromBottom > 0.0f)
        {
            EXPECT_FLOAT_EQ (bar.getLitArea().getBottom(), 140.0f) << c.dB;
        }
    }
}

TEST (xMeterTest, ReductionKindsLightFromTheTop)
{
    // With floor -20 and 100 pixels, -15 dB gives position 100 * 15/20 = 75; both reduction kinds
    // light the remaining 25 pixels from the top down.
    for (int kind : { xMeter::reduction, xMeter::fadingReduction })
    {
        xMeter bar;
        bar.setKind (kind);
        bar.setFloor (-20.0f);
        bar.setBounds (0, 0, 4, 100);

        bar.setLevel (-15.0f);   // position 75: the top 25 pixels lit
        EXPECT_FLOAT_EQ (bar.getLitArea().getY(), 0.0f);
        EXPECT_FLOAT_EQ (bar.getLitArea().getHeight(), 25.0f);

        bar.setLevel (-20.0f);
        EXPECT_TRUE (bar.getLitArea().isEmpty());
    }
}

// The level, not the pixel position, is kept: -35 dB is 35 pixels on a 70 bar and becomes 70
// pixels once the bar is 140 tall.
TEST (xMeterTest, KeepsItsLevelWhenLaidOutAgain)
{
    xMeter bar;
    bar.setFloor (-70.0f);
    bar.setBounds (0, 0, 6, 70);
    bar.setLevel (-35.0f);
    bar.setBounds (0, 0, 6, 140);
    EXPECT_FLOAT_EQ (bar.getPosition(), 70.0f);
}

TEST (xMeterTest, LevelBarIsGreenBelowYellowAndRedAtTheTop)
{
    xMeter bar;
    bar.setColour (juce::Colour (0xff00ec27));
    bar.setFloor (-70.0f);
    bar.setBounds (0, 0, 8, 100);
    // At 0 dB the bar is full, so the gradient can be read from the bottom (green) through 10%
    // (yellow) to the top (red).
    bar.setLevel (0.0f);

    const auto bottom = pixelAt (bar, 4, 95);
    const auto top = pixelAt (bar, 4, 0);
    const auto tenPercent = pixelAt (bar, 4, 10);
    EXPECT_GT (bottom.getGreen(), 200);
    EXPECT_LT (bottom.getRed(), 40);
    EXPECT_GT (top.getRed(), 240);
    EXPECT_LT (top.getGreen(), 40);
    EXPECT_GT (tenPercent.getRed(), 230);
    EXPECT_GT (tenPercent.getGreen(), 230);

    bar.setLevel (-70.0f);
    // At the floor nothing is lit, and the unlit part draws nothing at all: the pixel is fully
    // transparent.
    EXPECT_EQ (pixelAt (bar, 4, 95).getAlpha(), 0);
}

//==============================================================================
TEST (gMeterTest, TypesHaveTheirFloorsKindsColoursAndScales)
{
    // Types 0 and 1 are green half-alpha level meters with dB labels; types 2 to 6 are full-alpha
    // reduction meters, type 4 in blue, and types 5 and 6 have no scale labels.
    struct Case { int type; float floor; int kind; juce::uint32 rgb; float alpha; juce::StringArray labels; };
    const Case cases[] = {
        { 0, -70.0f, 2, 0x00ec27, 0.5f, { " 0", " -5", "-10", "-20", "-30", "-40", "-50" } },
        { 1, -70.0f, 2, 0x00ec27, 0.5f, { " 0", " -5", "-10", "-20", "-30", "-40", "-50" } },
        { 2, -60.0f, 3, 0xff0000, 1.0f, { " 10", " 20", " 30", " 40", " 50", " 60" } },
        { 3, -18.0f, 3, 0xff0000, 1.0f, { "  3", "  6", "  9", " 12", " 15", " 18" } },
        { 4, -12.0f, 1, 0x2070ff, 1.0f, { "  2", "  4", "  6", "  8", " 10", " 12" } },
        { 5, -9.0f, 3, 0xff0000, 1.0f, {} },
        { 6, -30.0f, 3, 0xff0000, 1.0f, {} },
    };

    for (const auto& c : cases)
    {
        gMeter m (c.type);
        EXPECT_FLOAT_EQ (m.getFloor(), c.floor) << c.type;
        EXPECT_EQ (m.getBar (0).getKind(), c.kind) << c.type;
        EXPECT_NEAR (m.getBar (0).getColour().getFloatAlpha(), c.alpha, 0.01f) << c.type;
        EXPECT_EQ (m.getBar (0).getColour().getARGB() & 0xffffff, c.rgb) << c.type;
        EXPECT_EQ (gMeter::scaleLabels (c.type), c.labels) << c.type;
        // A new meter's stored value starts at its floor.
        EXPECT_FLOAT_EQ (m.getStoredValue (0), c.floor) << c.type;
    }
}

TEST (gMeterTest, MinusSixDecibelsShowsAtTheMinusTwelvePosition)
{
    LinkState link (true);
    gMeter m (0);
    m.setMeterCount (2);
    m.setBounds (0, 0, 47, 150);
    const float h = static_cast<float> (m.getBar (0).getHeight());

    // The value is raw 1/256 dB; the stored value stays -6 but the bar uses the display law, -6
    // becoming -12, which is 12/70 of the height on the -70 floor.
    m.setValue (raw (-6.0f), 0);
    EXPECT_FLOAT_EQ (m.getStoredValue (0), -6.0f);
    EXPECT_NEAR (m.getBar (0).getPosition(), 12.0f / 70.0f * h, 0.001f);
    EXPECT_TRUE (m.getBar (1).getLitArea().isEmpty());

    // The rest of the display law: below -10 dB one height per dB.
    struct Case { float stored; float shown; };
    // Between 0 and -10 dB the display value doubles, e.g. -5 to -10; below that it is 10 dB
    // lower, e.g. -20 to -30 and -60 to -70.
    const Case cases[] = { { 0.0f, 0.0f }, { -5.0f, -10.0f }, { -10.0f, -20.0f }, { -20.0f, -30.0f }, { -60.0f, -70.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (gMeter::levelDisplay (c.stored), c.shown) << c.stored;
}

TEST (gMeterTest, LevelRisesAtOnceAndFallsThreeThenOneDecibelPerUpdate)
{
    LinkState link (true);
    // Type 1 keeps a stored level with ballistics, so each update is compared with the last stored
    // value.
    gMeter m (1);
    m.setBounds (0, 0, 24, 100);

    m.setValue (raw (0.0f), 0);
    EXPECT_FLOAT_EQ (m.getStoredValue (0), 0.0f);

    std::vector<float> expected;
    // Nineteen steps of 3 dB: -3, -6 ... -57.
    for (float s = -3.0f; s >= -57.0f; s -= 3.0f)
        expected.push_back (s);
    // Within 3 dB of the -60 target the fall slows to 1 dB per update, and the value then holds at
    // -59.
    expected.insert (expected.end(), { -58.0f, -59.0f, -59.0f, -59.0f });

    for (size_t i = 0; i < expected.size(); ++i)
    {
        m.setValue (raw (-60.0f), 0);
        EXPECT_FLOAT_EQ (m.getStoredValue (0), expected[i]) << "update " << i + 1;
    }

    // A value above the stored one, -20 over -59, is taken at once.
    m.setValue (raw (-20.0f), 0);
    EXPECT_FLOAT_EQ (m.getStoredValue (0), -20.0f);
}

TEST (gMeterTest, ReductionGrowsFromTheTopByItsShareOfTheRange)
{
    LinkState link (true);
    struct Case { int type; float reduction; float litShare; };
    // Lit share is reduction / floor, from the top: type 3 has floor -18, so -6 dB lights 6/18 =
    // 1/3; beyond the floor it is capped full, and zero or a gain lights nothing.
    const Case cases[] = {
        { 3, -6.0f, 1.0f / 3.0f },   // 18 dB range: the top third
        { 2, -30.0f, 0.5f },
        { 4, -3.0f, 0.25f },
        { 5, -9.0f, 1.0f },
        { 6, -45.0f, 1.0f },         // beyond the range: full
        { 3, 0.0f, 0.0f },           // no reduction: empty
        { 3, 4.0f, 0.0f },           // a gain: empty
    };

    for (const auto& c : cases)
    {
        gMeter m (c.type);
        // Types 5 and 6 are given narrow 4-pixel bars; the width has no effect on the share.
        m.setBounds (0, 0, c.type >= 5 ? 4 : 20, 90);
        m.setValue (raw (c.reduction), 0);
        EXPECT_NEAR (litFraction (m.getBar (0)), c.litShare, 0.001f) << c.type << " " << c.reduction;
        EXPECT_FLOAT_EQ (litTopFraction (m.getBar (0)), 0.0f);
    }
}

TEST (gMeterTest, WithoutAMixerEveryUpdateRestsAtTheFloor)
{
    LinkState link (true);
    gMeter level (0), reduction (3);
    level.setMeterCount (2);
    level.setBounds (0, 0, 40, 120);
    reduction.setBounds (0, 0, 20, 90);
    level.setValue (raw (-3.0f), 0);
    level.setValue (raw (-3.0f), 1);
    reduction.setValue (raw (-9.0f), 0);
    // Bar 1 is lit before the disconnect, so its later emptiness can only come from it.
    ASSERT_FALSE (level.getBar (1).getLitArea().isEmpty());

    link.connected = false;
    level.setValue (raw (-3.0f), 0);
    reduction.setValue (raw (-9.0f), 0);
    // Only bar 0 was updated after the disconnect, yet both bars are empty and at -70 dB, so a
    // single update resets every bar.
    for (int b = 0; b < 2; ++b)
    {
        EXPECT_TRUE (level.getBar (b).getLitArea().isEmpty()) << b;
        EXPECT_FLOAT_EQ (level.getStoredValue (b), -70.0f);
    }
    EXPECT_TRUE (reduction.getBar (0).getLitArea().isEmpty());
    // The reduction meter rests at its own -18 dB floor.
    EXPECT_FLOAT_EQ (reduction.getStoredValue (0), -18.0f);
}

TEST (gMeterTest, ResetToFloorEmptiesEveryBar)
{
    LinkState link (true);
    gMeter m (0);
    m.setMeterCount (2);
    m.setBounds (0, 0, 47, 200);
    // Even a level above 0 dB is cleared; every bar is reset to the -70 dB floor.
    m.setValue (raw (2.0f), 0);
    m.setValue (raw (-1.0f), 1);
    m.resetToFloor();
    for (int b = 0; b < 2; ++b)
    {
        EXPECT_TRUE (m.getBar (b).getLitArea().isEmpty());
        EXPECT_FLOAT_EQ (m.getStoredValue (b), -70.0f);
    }
}

TEST (gMeterTest, BackgroundFollowsTheLightFlag)
{
    gMeter m (1);
    m.setBounds (0, 0, 24, 100);
    // x 1 lies at the bar area's left edge, where only the background shows: dark by default, grey
    // once the light flag is set.
    EXPECT_EQ (pixelAt (m, 1, 50), juce::Colour (0xff111111));
    m.setLightBackground (true);
    EXPECT_EQ (pixelAt (m, 1, 50), juce::Colour (0xff848688));
}

//==============================================================================
TEST (mFaderMeterTest, LevelBarsFollowTheFaderScaleLaw)
{
    LinkState link (true);
    struct Case { int type; float stored; float shown; };
    // The channel fader maps -6 to -12, -20 to -30 and -40 to -45, and caps -70 at its -60 floor;
    // threshold types show the stored value unchanged.
    const Case cases[] = {
        { mFader::channelFader, -6.0f, -12.0f },
        { mFader::channelFader, -20.0f, -30.0f },
        { mFader::channelFader, -40.0f, -45.0f },
        { mFader::channelFader, -70.0f, -60.0f },
        { mFader::thresholdLevel, -50.0f, -50.0f },
        { mFader::thresholdWide, -40.0f, -40.0f },
        { mFader::thresholdNarrow, -25.0f, -25.0f },
    };
    for (const auto& c : cases)
    {
        mFader f (c.type);
        EXPECT_FLOAT_EQ (f.levelDisplay (c.stored), c.shown) << c.type << " " << c.stored;
    }

    mFader strip (mFader::channelFader);
    strip.setBounds (0, 0, 47, 220);
    const float h = static_cast<float> (strip.getLevelMeter (0).getHeight());
    strip.setLevel (0, raw (-6.0f));
    // The channel fader's floor is -60, so -6 dB, shown as -12, sits 12/60 of the height from the
    // top.
    EXPECT_NEAR (strip.getLevelMeter (0).getPosition(), 12.0f / 60.0f * h, 0.001f);   // floor -60

    mFader wide (mFader::thresholdWide);
    wide.setBounds (0, 0, 40, 180);
    const float wh = static_cast<float> (wide.getLevelMeter (0).getHeight());
    wide.setLevel (0, raw (-40.0f));
    // The wide threshold type's floor is -80, so -40 dB sits halfway down.
    EXPECT_NEAR (wide.getLevelMeter (0).getPosition(), 0.5f * wh, 0.001f);            // floor -80
}

TEST (mFaderMeterTest, LevelFallsThreeDecibelsPerUpdateOnly)
{
    LinkState link (true);
    mFader f (mFader::channelFader);
    f.setBounds (0, 0, 47, 220);
    f.setLevel (1, raw (0.0f));
    // Unlike gMeter there is no 1 dB step: 19 updates of 3 dB reach -57.
    for (int i = 1; i <= 19; ++i)
    {
        f.setLevel (1, raw (-60.0f));
        EXPECT_FLOAT_EQ (f.getStoredLevel (1), -3.0f * static_cast<float> (i)) << i;
    }
    // The -60 target is within 3 dB, so no step is taken and -57 is kept.
    f.setLevel (1, raw (-60.0f));
    EXPECT_FLOAT_EQ (f.getStoredLevel (1), -57.0f);   // within 3 dB: kept

    link.connected = false;
    // While disconnected, the -1 dB value is ignored; the stored level drops to -70 and the bar
    // empties, even though the display floor is -60.
    f.setLevel (1, raw (-1.0f));
    EXPECT_TRUE (f.getLevelMeter (1).getLitArea().isEmpty());
    EXPECT_FLOAT_EQ (f.getStoredLevel (1), -70.0f);
}

TEST (mFaderMeterTest, ReductionBarShowsTwentyDecibels)
{
    LinkState link (true);
    mFader f (mFader::channelFader);
    f.setBounds (0, 0, 47, 220);
    // The reduction bar is checked after the second meter is shown; it is blue and lights from the
    // top.
    f.setSecondShown (true);
    const auto& bar = f.getReductionMeter();
    EXPECT_EQ (bar.getColour(), juce::Colour (0xff2070ff));
    EXPECT_EQ (bar.getKind(), xMeter::reduction);

    struct Case { float reduction; float stored; float litShare; };
    // Stored is -20 minus the reduction, kept within -20..0: -6 gives -14, lighting 6/20 = 0.3;
    // -30 is capped at 0 (full); a gain or zero gives -20 (empty).
    const Case cases[] = { { -6.0f, -14.0f, 0.3f }, { -30.0f, 0.0f, 1.0f }, { 2.0f, -20.0f, 0.0f }, { 0.0f, -20.0f, 0.0f } };
    for (const auto& c : cases)
    {
        f.setReduction (raw (c.reduction));
        EXPECT_FLOAT_EQ (f.getStoredReduction(), c.stored) << c.reduction;
        EXPECT_NEAR (litFraction (bar), c.litShare, 0.001f) << c.reduction;
    }

    f.setReduction (raw (-10.0f));
    // A shown -10 dB reduction is cleared by the next update once the link drops.
    link.connected = false;
    f.setReduction (raw (-12.0f));
    EXPECT_TRUE (bar.getLitArea().isEmpty());
}

//==============================================================================
TEST (gui_meter_ledTest, PlainStylesFillRedOrDarkRed)
{
    // Styles 0 to 4 start off, fill dark red when off and plain red when on.
    for (int style = 0; style <= 4; ++style)
    {
        gui_meter_led led (style);
        led.setBounds (0, 0, 10, 6);
        EXPECT_FALSE (led.isOn());
        EXPECT_EQ (pixelAt (led, 5, 3), juce::Colour (0xff4d0000)) << style;
        led.setOn (true);
        EXPECT_EQ (pixelAt (led, 5, 3), juce::Colour (0xffff0000)) << style;
    }
}

TEST (gui_meter_ledTest, PictureStylesShowTheirPictures)
{
    // 4 by 4 solid pictures, yellow for on and blue for off, make any drawn pixel easy to
    // identify.
    juce::Image onImage (juce::Image::ARGB, 4, 4, true), offImage (juce::Image::ARGB, 4, 4, true);
    onImage.clear (onImage.getBounds(), juce::Colours::yellow);
    offImage.clear (offImage.getBounds(), juce::Colours::blue);

    gui_meter_led pair (7), single (12);
    for (auto* led : { &pair, &single })
    {
        led->setImages (onImage, offImage);
        led->setBounds (0, 0, 8, 8);
    }

    // Style 7 shows the off picture while off; style 12 draws nothing while off, and both show the
    // on picture once switched on.
    EXPECT_EQ (pixelAt (pair, 4, 4), juce::Colours::blue);
    EXPECT_EQ (pixelAt (single, 4, 4).getAlpha(), 0);
    pair.setOn (true);
    single.setOn (true);
    EXPECT_EQ (pixelAt (pair, 4, 4), juce::Colours::yellow);
    EXPECT_EQ (pixelAt (single, 4, 4), juce::Colours::yellow);
}
