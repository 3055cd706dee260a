// The "Meter" page (every input, return, send, bus, main and monitor meter)
// and the main/monitor meter of the "Mon" window, fed by meter records.

#include "tests/app/GuiTestSupport.h"
#include "tests/app/MeterSupport.h"

#include "app/meters/MainSoloMeter.h"
#include "app/meters/MeterIO.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/StripMix.h"

using namespace apptest;
using namespace metertest;

namespace
{
    // A bar counts as lit whenever its lit area has any size; how much of the bar is lit plays no
    // part here.
    bool lit (const gMeter& m, int bar) { return ! m.getBar (bar).getLitArea().isEmpty(); }

    /** Every meter of the page, with a name for the messages. */
    std::vector<std::pair<juce::String, gMeter*>> allMeters (MeterIO& page)
    {
        // Gathers the meters group by group in the order input, USB return, effects return, bus
        // output, effects send, KESA send, then mon/solo and main; the names only label failure
        // messages.
        std::vector<std::pair<juce::String, gMeter*>> all;
        for (int k = 0; k < MeterIO::numInputs; ++k)     all.push_back ({ "input " + juce::String (k), &page.getInput (k) });
        for (int k = 0; k < MeterIO::numUsbReturns; ++k) all.push_back ({ "usb " + juce::String (k), &page.getUsbReturn (k) });
        for (int k = 0; k < MeterIO::numFxReturns; ++k)  all.push_back ({ "fx return " + juce::String (k), &page.getFxReturn (k) });
        for (int k = 0; k < MeterIO::numBusOutputs; ++k) all.push_back ({ "bus " + juce::String (k), &page.getBusOutput (k) });
        for (int k = 0; k < MeterIO::numFxSends; ++k)    all.push_back ({ "fx send " + juce::String (k), &page.getFxSend (k) });
        for (int k = 0; k < MeterIO::numKesaSends; ++k)  all.push_back ({ "kesa " + juce::String (k), &page.getKesaSend (k) });
        all.push_back ({ "mon/solo", &page.getMonSolo() });
        all.push_back ({ "main", &page.getMain() });
        return all;
    }

    // Stops at the first lit bar on the whole page, so a false result means every bar of every
    // meter is empty.
    bool anyLit (MeterIO& page)
    {
        for (auto& [name, m] : allMeters (page))
            for (int b = 0; b < m->getMeterCount(); ++b)
                if (lit (*m, b))
                    return true;
        return false;
    }

    /** Distinct levels for every entry of the three streams the page shows. */
    void fillStreams (Block& mix, Block& inputs, Block& kesa)
    {
        // Entry i of stream 1 gets -2 - 1.5*(i%30) dB, e.g. entry 36 gives 36%30 = 6, so -11 dB,
        // raw -2816; the modulo keeps the lowest level at -45.5 dB (inputs -55.4, KESA -51.5),
        // above the -70 dB floor, so every entry shown lights its bar.
        for (int i = 0; i < 40; ++i)
            mix.values[(size_t) i] = raw (-2.0f - 1.5f * static_cast<float> (i % 30));
        for (int i = 0; i < 36; ++i)
            inputs.values[(size_t) i] = raw (-1.0f - 1.7f * static_cast<float> (i % 33));
        for (int i = 0; i < 44; ++i)
            kesa.values[(size_t) i] = raw (-4.0f - 2.5f * static_cast<float> (i % 20));
    }
}

//==============================================================================
TEST (MeterIOTest, MetersSitWhereThePageLaysThemOut)
{
    // Each case holds a meter's bounds, type, bar count and left-scale flag; the first input and
    // first USB return are 36 wide to carry the scale, and input 16 and USB return 16 are two-bar
    // meters 25 wide.
    MeterIO page;
    struct Case { gMeter* meter; juce::Rectangle<int> bounds; int type; int bars; bool scale; };
    const Case cases[] = {
        { &page.getInput (0),     { 8, 30, 36, 100 },    1, 1, true },
        { &page.getInput (1),     { 44, 30, 24, 100 },   1, 1, false },
        { &page.getInput (15),    { 380, 30, 24, 100 },  1, 1, false },
        { &page.getInput (16),    { 408, 30, 25, 100 },  1, 2, false },
        { &page.getUsbReturn (0), { 8, 185, 36, 100 },   1, 1, true },
        { &page.getUsbReturn (7), { 188, 185, 24, 100 }, 1, 1, false },
        { &page.getUsbReturn (16),{ 408, 185, 25, 100 }, 1, 2, false },
        { &page.getFxSend (0),    { 450, 30, 24, 100 },  1, 1, false },
        { &page.getFxSend (3),    { 522, 30, 24, 100 },  1, 1, false },
        { &page.getFxReturn (0),  { 560, 30, 25, 100 },  1, 2, false },
        { &page.getFxReturn (3),  { 644, 30, 25, 100 },  1, 2, false },
        { &page.getBusOutput (0), { 690, 30, 24, 100 },  1, 1, false },
        { &page.getBusOutput (5), { 810, 30, 24, 100 },  1, 1, false },
        { &page.getKesaSend (0),  { 450, 185, 24, 100 }, 1, 1, false },
        { &page.getKesaSend (15), { 810, 185, 24, 100 }, 1, 1, false },
        { &page.getMonSolo(),     { 850, 30, 47, 255 },  0, 2, true },
        { &page.getMain(),        { 910, 30, 47, 255 },  0, 2, true },
    };

    // Every meter on this page, scaled or not, must use the light background.
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.meter->getBounds(), c.bounds);
        EXPECT_EQ (c.meter->getType(), c.type) << c.bounds.toString();
        EXPECT_EQ (c.meter->getMeterCount(), c.bars) << c.bounds.toString();
        EXPECT_EQ (c.meter->hasScaleLeft(), c.scale) << c.bounds.toString();
        EXPECT_TRUE (c.meter->hasLightBackground()) << c.bounds.toString();
    }

    // The titles come back in group order, with mon/solo before main.
    EXPECT_EQ (MeterIO::groupTitles(), juce::StringArray ({ "Analog Inputs", "USB Returns", "Effects Sends", "Effects Returns",
                                                            "Bus Outputs", "KESA STRABO Sends", "Mon/Solo", "Main" }));
}

TEST (MeterIOTest, StreamOneFeedsReturnsBusesSendsMainAndMonitor)
{
    // The link object registers itself as the link status for the whole test; without a connected
    // link, updates rest at the floor and nothing would light.
    LinkState link (true);
    MeterIO page;
    Block mix;
    // Entry 36 of stream 1 is main's left bar; -6 dB is drawn at the -12 dB display position, so
    // on a -70 dB floor the unlit part from the top is 12/70 of the bar height.
    mix.values[36] = raw (-6.0f);

    page.handleChange (mix.record (1));
    const auto& mainLeft = page.getMain().getBar (0);
    EXPECT_NEAR (mainLeft.getPosition(), 12.0f / 70.0f * static_cast<float> (mainLeft.getHeight()), 0.001f);
    // Entry 37 keeps the silence value of -128 dB, so main's right bar stays empty.
    EXPECT_FALSE (lit (page.getMain(), 1));

    // One entry at a time lights exactly its own bar.
    struct Case { int value; gMeter* meter; int bar; };
    // Stream 1 layout seen here: entries 18-25 pair into the four effects returns (left, right),
    // 26-31 are buses 0-5, 32-35 sends 0-3, 36/37 main and 38/39 mon/solo, left then right.
    const Case cases[] = {
        { 18, &page.getFxReturn (0), 0 }, { 19, &page.getFxReturn (0), 1 }, { 25, &page.getFxReturn (3), 1 },
        { 26, &page.getBusOutput (0), 0 }, { 31, &page.getBusOutput (5), 0 },
        { 32, &page.getFxSend (0), 0 }, { 35, &page.getFxSend (3), 0 },
        { 37, &page.getMain(), 1 }, { 38, &page.getMonSolo(), 0 }, { 39, &page.getMonSolo(), 1 },
    };
    for (const auto& c : cases)
    {
        // The reset and a fresh all-silent block leave only one entry above silence, so a lit bar
        // can come only from this case.
        page.resetAll();
        Block one;
        one.values[(size_t) c.value] = raw (-1.0f);
        page.handleChange (one.record (1));
        EXPECT_TRUE (lit (*c.meter, c.bar)) << c.value;

        // Counting lit bars across the whole page proves that the entry reaches no other meter.
        int litBars = 0;
        for (auto& [name, m] : allMeters (page))
            for (int b = 0; b < m->getMeterCount(); ++b)
                litBars += lit (*m, b) ? 1 : 0;
        EXPECT_EQ (litBars, 1) << c.value;
    }
}

TEST (MeterIOTest, StreamTwoFeedsInputsAndUsbReturnsStreamFiveTheKesaSends)
{
    LinkState link (true);
    // Each case builds its own page, so the meter is picked by a captureless lambda that converts
    // to a function pointer and is applied once the page exists.
    struct Case { int stream; int value; gMeter* (*meter) (MeterIO&); int bar; };
    const Case cases[] = {
        { 2, 0,  [] (MeterIO& p) { return &p.getInput (0); }, 0 },
        { 2, 15, [] (MeterIO& p) { return &p.getInput (15); }, 0 },
        { 2, 16, [] (MeterIO& p) { return &p.getInput (16); }, 0 },
        { 2, 17, [] (MeterIO& p) { return &p.getInput (16); }, 1 },
        { 2, 18, [] (MeterIO& p) { return &p.getUsbReturn (0); }, 0 },
        { 2, 33, [] (MeterIO& p) { return &p.getUsbReturn (15); }, 0 },
        { 2, 34, [] (MeterIO& p) { return &p.getUsbReturn (16); }, 0 },
        { 2, 35, [] (MeterIO& p) { return &p.getUsbReturn (16); }, 1 },
        { 5, 8,  [] (MeterIO& p) { return &p.getKesaSend (0); }, 0 },
        { 5, 23, [] (MeterIO& p) { return &p.getKesaSend (15); }, 0 },
    };

    for (const auto& c : cases)
    {
        // A new page per case means no bar from an earlier case can still be lit.
        MeterIO page;
        Block one;
        one.values[(size_t) c.value] = raw (-1.0f);
        page.handleChange (one.record (c.stream));
        EXPECT_TRUE (lit (*c.meter (page), c.bar)) << c.stream << "/" << c.value;
    }

    // Entries of stream 5 outside 8-23 are not shown.
    MeterIO page;
    Block kesa;
    // Entries 7 and 24 sit just outside either end of 8-23, and 0 and 43 are the first and last
    // entries filled.
    for (int i : { 0, 7, 24, 43 })
        kesa.values[(size_t) i] = raw (0.0f);
    page.handleChange (kesa.record (5));
    EXPECT_FALSE (anyLit (page));
}

TEST (MeterIOTest, OtherStreamsAndRecordsLeaveThePageAlone)
{
    LinkState link (true);
    MeterIO page;
    Block loud;
    for (auto& v : loud.values)
        v = raw (0.0f);

    // Every entry is at 0 dB, which would fill any bar, so an empty page proves streams other than
    // 1, 2 and 5 are ignored.
    for (int stream : { 0, 3, 4, 6, 7, 8, 9 })
        page.handleChange (loud.record (stream));
    // A record whose letter is not 'M', one with 2 in its second field, and one without data are
    // all passed over.
    page.handleChange (ChangeRecord::make ('N', 1, 1, loud.values.data()));
    page.handleChange (ChangeRecord::make ('M', 2, 1, loud.values.data()));
    page.handleChange (ChangeRecord::make ('M', 1, 1, nullptr));
    EXPECT_FALSE (anyLit (page));
}

TEST (MeterIOTest, AfterDisconnectEveryMeterIsEmpty)
{
    LinkState link (true);
    MeterIO page;
    Block mix, inputs, kesa;
    fillStreams (mix, inputs, kesa);
    page.handleChange (mix.record (1));
    page.handleChange (inputs.record (2));
    page.handleChange (kesa.record (5));
    ASSERT_TRUE (anyLit (page));

    // The disconnect: the flag drops, the store is zeroed and a record per stream follows.
    link.connected = false;
    // The zeroed block holds 0 dB everywhere, a full-scale level, so the empty page shows that
    // values arriving while disconnected are not drawn.
    auto zeroes = Block::zeroed();
    for (int stream = 0; stream < 10; ++stream)
        page.handleChange (zeroes.record (stream));
    EXPECT_FALSE (anyLit (page));
    // Each meter's first stored value must fall back to that meter's own floor, not to the 0 dB
    // sent.
    for (auto& [name, m] : allMeters (page))
        EXPECT_FLOAT_EQ (m->getStoredValue (0), m->getFloor()) << name;
}

TEST (MeterIOTest, PageWithEveryStreamRunningAsAPicture)
{
    LinkState link (true);
    MeterIO page;
    Block mix, inputs, kesa;
    fillStreams (mix, inputs, kesa);
    page.handleChange (mix.record (1));
    page.handleChange (inputs.record (2));
    page.handleChange (kesa.record (5));

    // The point (34, 110) lies inside the first input meter (offset 26, 80), where a -1 dB bar is
    // lit, so it must differ from the light background colour; the corner shows the page colour.
    const auto image = page.createComponentSnapshot (page.getLocalBounds());
    // A lit bar of input 1 (-1 dB: nearly full) and the title area's page colour.
    EXPECT_NE (image.getPixelAt (8 + 26, 30 + 80), juce::Colour (0xff848688));
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff3e3e3e));

    // The old picture is deleted first, so the check passes only if the stream opened and the new
    // PNG was written beside the test executable.
    const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("meter-page-offline.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out));
}

//==============================================================================
TEST (MainSoloMeterTest, TwoStereoMetersFedByStreamOne)
{
    // The window places mon/solo at x 14 and main at x 68, both 47 by 200, each a two-bar type 0
    // meter with a scale.
    LinkState link (true);
    MainSoloMeter meter;
    EXPECT_EQ (meter.getMonSolo().getBounds(), juce::Rectangle<int> (14, 20, 47, 200));
    EXPECT_EQ (meter.getMain().getBounds(), juce::Rectangle<int> (68, 20, 47, 200));
    for (auto* m : { &meter.getMonSolo(), &meter.getMain() })
    {
        EXPECT_EQ (m->getType(), 0);
        EXPECT_EQ (m->getMeterCount(), 2);
        EXPECT_TRUE (m->hasLightBackground());
        EXPECT_TRUE (m->hasScaleLeft());
    }

    // Entries 36-39 are main left/right and mon/solo left/right; the first update rises at once,
    // so the stored values equal the dB sent.
    Block mix;
    mix.values[36] = raw (-6.0f);
    mix.values[37] = raw (-20.0f);
    mix.values[38] = raw (-3.0f);
    mix.values[39] = raw (-40.0f);
    meter.handleChange (mix.record (1));
    EXPECT_FLOAT_EQ (meter.getMain().getStoredValue (0), -6.0f);
    EXPECT_FLOAT_EQ (meter.getMain().getStoredValue (1), -20.0f);
    EXPECT_FLOAT_EQ (meter.getMonSolo().getStoredValue (0), -3.0f);
    EXPECT_FLOAT_EQ (meter.getMonSolo().getStoredValue (1), -40.0f);
    const auto& mainLeft = meter.getMain().getBar (0);
    EXPECT_NEAR (mainLeft.getPosition(), 12.0f / 70.0f * static_cast<float> (mainLeft.getHeight()), 0.001f);

    // Other streams are not its own.
    Block loud;
    for (auto& v : loud.values)
        v = raw (0.0f);
    // Stream 2 at 0 dB everywhere must not touch main, which keeps its -6 dB.
    meter.handleChange (loud.record (2));
    EXPECT_FLOAT_EQ (meter.getMain().getStoredValue (0), -6.0f);

    // After refreshing, main's left bar is empty even though it stored -6 dB, so the call clears
    // the shown levels rather than redrawing them.
    meter.refreshMeters();
    EXPECT_FALSE (lit (meter.getMain(), 0));
    EXPECT_FALSE (lit (meter.getMonSolo(), 1));
}

TEST (MainSoloMeterTest, PaintsItsFrameAndTitles)
{
    MainSoloMeter meter;
    EXPECT_EQ (meter.getWidth(), 128);
    const auto image = meter.createComponentSnapshot (meter.getLocalBounds());
    // Columns 0 and 1 are the frame colour, and x 5, left of the mon/solo meter at x 14, is the
    // dark fill inside the frame.
    EXPECT_EQ (image.getPixelAt (0, 100), juce::Colour (0xff606060));
    EXPECT_EQ (image.getPixelAt (1, 100), juce::Colour (0xff606060));
    EXPECT_EQ (image.getPixelAt (5, 100), juce::Colour (0xff111111));

    // Scans the 47 by 16 strip below main's bottom edge at y 220 for any pixel with red above
    // 0x40, which only title ink gives.
    bool titleInk = false;
    for (int x = 68; x < 115 && ! titleInk; ++x)
        for (int y = 222; y < 238 && ! titleInk; ++y)
            titleInk = image.getPixelAt (x, y).getRed() > 0x40;
    EXPECT_TRUE (titleInk);   // "L R" under the main meter
}
