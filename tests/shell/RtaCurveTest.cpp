// The spectrum display fed with fixed spectra: peak-hold markers, the
// automatic gain, the range and gain scale, the spectrograph palette and its
// image, what a repaint without new data shows, 64-bit level products and
// the compact page's frequency labels.

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/rta/CrtaCurve.h"
#include "views/rta/RtaPage.h"

#include "model/Clocal.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    // Levels and gains are in 1/256 dB, so -10 * dB is -2560 and an 18 dB gain reads back as 4608.
    constexpr int dB = 256;

    // The shared peak-hold preference; tests change its step, and the fixture restores it.
    Cparam& peakHold() { return *getMixerRoot()->prefs->rta->peakhold; }

    /** A curve with its own buffer; update() is one stream-4 record and its paint. */
    class Fed
    {
    public:
        // The data source hands back this object's own array, so writes to values before update()
        // are what the next update reads. Every column starts at -32768, the lowest 16-bit level,
        // which the tests treat as silence with no bar and no marker. onAutoGain is collected into
        // written so tests can see when the automatic gain stores a value.
        explicit Fed (int width = 500, int height = 300)
        {
            std::fill (std::begin (values), std::end (values), (int16_t) -32768);
            curve.setDataSource ([this] { return values; });
            curve.setSize (width, height);
            curve.onAutoGain = [this] (float g) { written.push_back (g); };
        }

        // Sets every column to one level; single columns are then overwritten through values
        // directly.
        void fill (int level) { std::fill (std::begin (values), std::end (values), (int16_t) level); }

        juce::Image paint()
        {
            // At least 1 x 1 so that curves sized 0 wide or 0 high still have an image to paint
            // into.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, curve.getWidth()), juce::jmax (1, curve.getHeight()), true);
            juce::Graphics g (image);
            // Painting without markNewData() first is a plain repaint: the repaint test expects it
            // to draw the last update again without counting it.
            curve.paintEntireComponent (g, false);
            return image;
        }

        // Only a paint after markNewData() counts as an update: peak decay, hold counters, the
        // gain steps and the spectrograph scroll all advance here.
        juce::Image update()
        {
            curve.markNewData();
            return paint();
        }

        // With n of 0 nothing is painted.
        void updates (int n)
        {
            for (int k = 0; k < n; ++k)
                update();
        }

        int16_t values[CrtaCurve::numColumns];
        CrtaCurve curve;
        std::vector<float> written;
    };

    /** Keeps the settings a test touches and puts them back. */
    class RtaCurveTest : public ::testing::Test
    {
    protected:
        // lastQuiet is static and shared by every curve, so its value is saved here and put back
        // after each test along with the peak-hold step.
        void SetUp() override
        {
            buildModel();
            holdBefore = peakHold().getStep();
            quietBefore = CrtaCurve::getLastQuiet();
        }

        void TearDown() override
        {
            peakHold().setStep (holdBefore);
            CrtaCurve::setLastQuiet (quietBefore);
        }

        int holdBefore = 0;
        bool quietBefore = false;
    };
}

TEST_F (RtaCurveTest, PeakHoldTwoSecondsKeepsTheMarkerFortyUpdatesThenLowersIt)
{
    // Step 2 is labelled "2s"; on this curve it holds the peak for 40 updates.
    peakHold().setStep (2);   // "2s"
    Fed f;
    f.curve.setScale (30, false, 0, true);
    const int column = 40;

    f.values[column] = -10 * dB;   // the peak, once
    f.update();
    f.values[column] = -25 * dB;   // then lower
    // -10 dB is 10 dB below the top of a 30 dB range with no gain, so the bar is 300 - 300 * 10 /
    // 30 = 200 px high. The marker is measured in pixels above the bottom edge.
    const int top = 300 - 100;     // -10 dB of 30 on 300 px

    struct Row { int afterPeak; int peak; int drawnMarker; };
    // The peak stays for 39 updates. From the 40th update on it drops 25 units (about 0.1 dB) per
    // update, so update 50 has dropped 11 times, 11 * 25 = 275. The marker follows one update
    // later: 25 units is 25 * 300 / 30 / 256, about 0.98 px, so it is one pixel lower at update
    // 41.
    const Row rows[] = {
        { 1, -10 * dB, top },           // drawn one update after the level was reached
        { 39, -10 * dB, top },
        { 40, -10 * dB - 25, top },     // the 40th update lowers it first
        { 41, -10 * dB - 50, top - 1 },
        { 50, -10 * dB - 275, top - 1 - (275 - 25) * 300 / 30 / 256 - 1 },
    };

    int done = 0;
    for (const auto& r : rows)
    {
        // Updates add up on one curve, so only the difference to the previous row is run.
        f.updates (r.afterPeak - done);
        done = r.afterPeak;
        EXPECT_EQ (f.curve.getPeak (column), r.peak) << "after " << r.afterPeak;
        // For the last row only an upper bound on the marker is checked, not its exact pixel.
        if (r.afterPeak < 50)
            EXPECT_EQ (f.curve.getDrawnMarker (column), r.drawnMarker) << "after " << r.afterPeak;
        else
            EXPECT_LT (f.curve.getDrawnMarker (column), top - 1) << "after " << r.afterPeak;
        // Column 41 is never written and stays at -32768, so it must never get a marker.
        EXPECT_EQ (f.curve.getDrawnMarker (column + 1), -1) << "a silent column has no marker";
    }
}

TEST_F (RtaCurveTest, PeakHoldOffDrawsNoMarkerNotEvenFromEarlierUpdates)
{
    peakHold().setStep (4);
    Fed f;
    f.curve.setScale (30, false, 0, true);
    f.fill (-30 * dB);
    // Column 10 peaks above the -30 dB floor and then drops to -20 dB, so a held marker stands
    // above its bar; two more updates let the marker be drawn.
    f.values[10] = -5 * dB;
    f.update();
    f.values[10] = -20 * dB;
    f.updates (2);
    ASSERT_GE (f.curve.getDrawnMarker (10), 0) << "hold on: a marker above the bar";

    // Turning hold off must also hide the markers left from the earlier updates, starting with the
    // very next update.
    peakHold().setStep (0);
    for (int k = 0; k < 3; ++k)
    {
        const auto image = f.update();
        for (int i = 0; i < CrtaCurve::numColumns; ++i)
            ASSERT_EQ (f.curve.getDrawnMarker (i), -1) << "column " << i << ", update " << k;
        // Nothing in the marker colour anywhere in column 10.
        const int x = (f.curve.getColumnX (10) + f.curve.getColumnX (11)) / 2;
        for (int y = 0; y < image.getHeight(); ++y)
            ASSERT_NE (image.getPixelAt (x, y).getGreen(), 0xff) << "marker pixel at y " << y;
    }
}

TEST_F (RtaCurveTest, AutomaticGainJumpsToTheLoudestColumnAndHolds)
{
    struct Row { bool spectrograph; int hold; };
    // The hold after a jump is 20 updates for bars and 10 for the spectrograph.
    for (const Row r : { Row { false, 20 }, Row { true, 10 } })
    {
        Fed f;
        f.curve.setSpectrograph (r.spectrograph);
        f.curve.resized();
        f.curve.setScale (30, true, 18, true);
        ASSERT_EQ (f.curve.getGain(), 18 * dB);

        f.fill (-40 * dB);
        f.values[70] = -10 * dB;
        // The loudest column is at -10 dB, so the gain jumps straight from 18 dB to 10 dB,
        // bringing the peak to the top of the range.
        f.update();
        EXPECT_EQ (f.curve.getGain(), 10 * dB) << "spectrograph " << r.spectrograph;
        EXPECT_EQ (f.curve.getAgcHold(), r.hold) << "spectrograph " << r.spectrograph;
        EXPECT_TRUE (f.written.empty()) << "the jump writes nothing";

        // Held for exactly r.hold updates, with the counter at 0 at the end; the following update
        // may move the gain again.
        f.updates (r.hold);
        EXPECT_EQ (f.curve.getGain(), 10 * dB) << "held, spectrograph " << r.spectrograph;
        EXPECT_EQ (f.curve.getAgcHold(), 0);
        f.update();
        EXPECT_NE (f.curve.getGain(), 10 * dB) << "moves again, spectrograph " << r.spectrograph;
    }
}

TEST_F (RtaCurveTest, QuietSignalRaisesTheGainAQuarterDecibelPerUpdateToItsLimit)
{
    struct Row { int range; bool spectrograph; int limitDb; };
    const Row rows[] = { { 30, false, 60 }, { 60, false, 30 }, { 30, true, 60 }, { 60, true, 30 } };

    for (const auto& r : rows)
    {
        // With lastQuiet already true, a quiet spectrum is no change of direction, so the gain
        // rises on every update without a hold.
        CrtaCurve::setLastQuiet (true);   // no direction change: no hold in bar mode
        Fed f;
        f.curve.setSpectrograph (r.spectrograph);
        f.curve.resized();
        f.curve.setScale (r.range, true, 18, true);
        f.fill (-100 * dB);

        f.update();
        // Each quiet update raises the gain by 64 units, a quarter decibel.
        EXPECT_EQ (f.curve.getGain(), 18 * dB + 64) << "range " << r.range << " spectrograph " << r.spectrograph;
        f.update();
        EXPECT_EQ (f.curve.getGain(), 18 * dB + 128) << "range " << r.range << " spectrograph " << r.spectrograph;

        // 400 updates are more than the (60 - 18) * 4 = 168 steps needed. The gain stops at 60 dB
        // for range 30 and at 30 dB for range 60 in both modes, and the stored value is reported
        // in dB.
        f.updates (400);
        EXPECT_EQ (f.curve.getGain(), r.limitDb * dB) << "range " << r.range << " spectrograph " << r.spectrograph;
        ASSERT_FALSE (f.written.empty());
        EXPECT_FLOAT_EQ (f.written.back(), (float) r.limitDb);
    }
}

TEST_F (RtaCurveTest, BarModeHoldsTwentyUpdatesWhenTheDirectionTurns)
{
    // lastQuiet false followed by a quiet spectrum is a turn of direction. The first step still
    // happens, then 20 updates hold the gain, and lastQuiet becomes true.
    CrtaCurve::setLastQuiet (false);
    Fed f;
    f.curve.setScale (30, true, 18, true);
    f.fill (-80 * dB);
    f.update();
    EXPECT_EQ (f.curve.getGain(), 18 * dB + 64);
    EXPECT_EQ (f.curve.getAgcHold(), 20);
    EXPECT_TRUE (CrtaCurve::getLastQuiet()) << "shared by every curve";
    f.updates (20);
    EXPECT_EQ (f.curve.getGain(), 18 * dB + 64);
    f.update();
    EXPECT_EQ (f.curve.getGain(), 18 * dB + 128);
}

TEST_F (RtaCurveTest, RangeAndManualGainPlaceTheBars)
{
    // Peak hold is off so only bars are drawn.
    peakHold().setStep (0);
    struct Row { int range; int gainDb; int levelDb; int height; int bar; };
    // Bar height is (level + gain + range) / range of the height, limited to 0 ... height. For
    // example, (-70 + 30 + 60) / 60 * 300 = 100, and (5 + 20 + 30) / 30 * 300 is limited to 300.
    const Row rows[] = {
        { 60, 30, -70, 300, 100 },    // a third of the height
        { 30, 0, -15, 300, 150 },
        { 30, 0, -30, 300, 0 },       // at the bottom edge: no bar
        { 30, 0, 0, 300, 300 },
        { 30, 20, 5, 300, 300 },      // above the top: limited to the height
    };

    for (const auto& r : rows)
    {
        Fed f (200, r.height);
        f.curve.setScale (r.range, false, r.gainDb, false);
        f.fill (r.levelDb * dB);
        f.update();
        EXPECT_EQ (f.curve.getBarHeight (50), r.bar) << "range " << r.range << " gain " << r.gainDb << " level " << r.levelDb;
    }
}

TEST_F (RtaCurveTest, LevelTimesScaleKeepsItsSignAtTheLargestWindow)
{
    // A spectrum above 0 dB makes the automatic gain negative; then silence
    // on a 10000-px curve multiplies past 32 bits.
    Fed f (200, 10000);
    f.curve.setScale (30, true, 18, false);
    // 32767, the highest 16-bit level, drives the automatic gain to -32767 and fills the whole
    // 10000 px.
    f.fill (32767);
    f.update();
    ASSERT_EQ (f.curve.getGain(), -32767);
    EXPECT_EQ (f.curve.getBarHeight (50), 10000);

    // -32768 with a gain of -32767 is the most negative sum. Every bar must come out 0 and not
    // wrap round to a height.
    f.fill (-32768);
    f.update();
    for (int i = 0; i < CrtaCurve::numColumns; ++i)
        ASSERT_EQ (f.curve.getBarHeight (i), 0) << "column " << i;
}

TEST_F (RtaCurveTest, PaletteRunsFromTransparentToRed)
{
    Fed f;
    struct Row { int index; juce::uint32 argb; };
    // Entry 0 is fully transparent and every other entry shown has alpha 0xb0. The colour runs
    // blue, cyan, green, yellow and red across entries 49 to 249.
    const Row rows[] = {
        { 0, 0x00000000 }, { 49, 0xb00000fa }, { 50, 0xb00000ff }, { 100, 0xb000fffa },
        { 149, 0xb000ff00 }, { 200, 0xb0fffa00 }, { 249, 0xb0ff0000 },
    };
    for (const auto& r : rows)
        EXPECT_EQ (f.curve.getPaletteColour (r.index).getARGB(), r.argb) << "entry " << r.index;
}

TEST_F (RtaCurveTest, SpectrographScrollsOneRowPerUpdateOnly)
{
    Fed f (200, 50);
    f.curve.setSpectrograph (true);
    f.curve.resized();
    f.curve.setOpacity (1.0f);
    f.curve.setScale (30, false, 0, false);
    ASSERT_TRUE (f.curve.getImage().isValid());

    // Level 0 with gain 0 in a 30 dB range reaches the top entry. Each update writes its row at
    // the bottom, y 49 of 50.
    f.fill (0);           // 0 dB after gain: palette 249, red
    f.update();
    const auto& image = f.curve.getImage();
    EXPECT_GT (image.getPixelAt (100, 49).getRed(), 0x90);
    EXPECT_EQ (image.getPixelAt (100, 48).getAlpha(), 0) << "rows above still empty";

    // A repaint for another reason neither scrolls nor blanks.
    f.paint();
    f.paint();
    EXPECT_EQ (image.getPixelAt (100, 48).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (100, 49).getRed(), 0x90);

    // The next update moves every row up one, so the red row is now at 48 and the new transparent
    // row is at 49.
    f.fill (-40 * dB);    // far below: entry 0, transparent
    f.update();
    EXPECT_GT (image.getPixelAt (100, 48).getRed(), 0x90) << "the old row moved up";
    EXPECT_EQ (image.getPixelAt (100, 49).getAlpha(), 0);

    // clearImage() empties the rows already drawn.
    f.curve.clearImage();
    EXPECT_EQ (image.getPixelAt (100, 48).getAlpha(), 0);
}

TEST_F (RtaCurveTest, RepaintWithoutNewDataDrawsTheLastUpdateAgain)
{
    peakHold().setStep (2);
    Fed f (200, 100);
    f.curve.setScale (30, false, 0, false);
    f.fill (-10 * dB);
    // Two updates with hold on: the peak is held at -10 dB while the bars show -20 dB.
    f.update();
    f.fill (-20 * dB);
    const auto afterUpdate = f.update();
    const auto repainted = f.paint();
    ASSERT_GT (f.curve.getBarHeight (30), 0);
    for (int y = 0; y < 100; y += 3)
        ASSERT_EQ (afterUpdate.getPixelAt (61, y), repainted.getPixelAt (61, y)) << "row " << y;
    EXPECT_EQ (f.curve.getPeak (30), -10 * dB) << "no update was counted";
    // Only the second update counted toward the hold, so a repaint leaves the counter at 1.
    EXPECT_EQ (f.curve.getHoldCount (30), 1);
}

TEST_F (RtaCurveTest, TinyAndEmptySizesDrawWithoutAnImageFault)
{
    struct Row { int width; int height; bool image; };
    // A zero width or height gives no spectrograph image; 100 x 1 and 1 x 2 do. Every size must
    // stand updates in both modes.
    for (const Row r : { Row { 0, 0, false }, Row { 100, 0, false }, Row { 0, 50, false }, Row { 100, 1, true }, Row { 1, 2, true } })
    {
        Fed f (r.width, r.height);
        f.curve.setSpectrograph (true);
        f.curve.resized();
        f.curve.setScale (30, true, 18, false);
        EXPECT_EQ (f.curve.getImage().isValid(), r.image) << r.width << " x " << r.height;
        f.fill (-10 * dB);
        f.updates (3);
        f.curve.setSpectrograph (false);
        f.updates (2);
    }
}

TEST_F (RtaCurveTest, CompactPageUnder440PixelsShowsEverySecondLabel)
{
    struct Row { bool compact; int width; const char* labels; };
    // A compact page narrower than 440 px drops every second label; 440 px, or any width when not
    // compact, keeps them all.
    const Row rows[] = {
        { true, 400, "20 60 100 400 800 2k 4k 6k 10k Hz  " },
        { true, 439, "20 60 100 400 800 2k 4k 6k 10k Hz  " },
        { true, 440, "20 40 60 80 100 200 400 600 800 1k 2k 3k 4k 5k 6k 8k 10k Hz  " },
        { false, 300, "20 40 60 80 100 200 400 600 800 1k 2k 3k 4k 5k 6k 8k 10k Hz  " },
    };
    for (const auto& r : rows)
    {
        juce::Array<int> xs;
        const auto labels = RtaPage::frequencyLabels (r.compact, r.width, &xs);
        EXPECT_EQ (labels.joinIntoString (" "), r.labels) << "compact " << r.compact << " width " << r.width;
        ASSERT_EQ (xs.size(), labels.size());
        // The first label sits 4 px left of the curve's edge.
        EXPECT_EQ (xs[0], -4);
        // Labels are placed on a log axis spanning 1000:1, and 10k is 500 times the first
        // frequency, shifted 9 px left. At a width of 400 this gives (int) (0.8997 * 400) - 9 =
        // 350. It is the second-to-last position.
        EXPECT_EQ (xs[xs.size() - 2], (int) (std::log (500.0) / std::log (1000.0) * r.width) - 9) << "10k";
    }
}
