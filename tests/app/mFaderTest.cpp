/*
 * Checks mFader against the shared mixer and local trees. The drag distance follows the fine
 * preference and the strip height, moving a channel fader can select its channel, a second slider
 * writes only while shown, and meters and sliders get fixed bounds. Preferences turns both
 * preferences it touches back off on destruction, so one test's settings do not reach the next.
 */
#include "tests/app/GuiTestSupport.h"

#include "app/controls/mFader.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

using namespace apptest;

namespace
{
    constexpr int onStep = 1;
    constexpr int offStep = 0;

    struct Preferences
    {
        // These are references into the global trees, which persist between tests. That is why the
        // destructor resets the preferences.
        Croot& root = *getMixerRoot();
        Clocal& local = *getLocalRoot();
        Cparam* fine = root.localprefs->fdrfine;
        Cparam* selectOnMove = root.localprefs->autosel[1];   // "Channel fader move"

        ~Preferences()
        {
            fine->setStep (offStep);
            selectOnMove->setStep (offStep);
        }
    };

    /** Drags the main slider of a fader up by distance pixels from step 0. */
    int dragUpFromBottom (mFader& fader, Host& host, float distance)
    {
        // The parameter is received at 0 and pushed to the slider without writing. The drag starts
        // 20 pixels above the slider's bottom edge and returns the resulting step.
        fader.getParam()->receiveStep (0);
        fader.update();
        Mouse mouse (host);
        auto& slider = fader.getMainSlider();
        const juce::Point<float> start (slider.getWidth() / 2.0f, slider.getHeight() - 20.0f);
        mouse.moveTo (slider, start);
        mouse.press (slider, start);
        mouse.dragTo (slider, start.translated (0.0f, -distance));
        mouse.release (slider, start.translated (0.0f, -distance));
        return fader.getParam()->getStep();
    }
}

TEST (mFaderTest, FineAdjustmentSetsTheDragDistanceFromTheHeight)
{
    Preferences prefs;
    Cparam* fader = prefs.root.strips[7]->mix->fader;

    struct Case { int fine; int height; int distance; };
    // With fine on, the distance is twice the height (300 to 600, 120 to 240). With it off, it is
    // 36 less than the height (300 to 264, 120 to 84).
    const Case cases[] = { { onStep, 300, 600 }, { offStep, 300, 264 }, { onStep, 120, 240 }, { offStep, 120, 84 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "fine " << c.fine << " height " << c.height);
        prefs.fine->setStep (c.fine);

        mFader strip (mFader::channelFader);
        strip.setParam (fader);
        Host host (strip, { 10, 10, 60, c.height }, 100, c.height + 20);
        EXPECT_EQ (strip.getMainSlider().getMouseDragSensitivity(), c.distance);

        // Full range after exactly the distance; two pixels short is not there yet.
        EXPECT_EQ (dragUpFromBottom (strip, host, float (c.distance - 2)),
                   static_cast<int> (std::floor (1023.0 * (c.distance - 2) / c.distance + 0.5)));
        EXPECT_EQ (dragUpFromBottom (strip, host, float (c.distance)), 1023);
    }
}

TEST (mFaderTest, ChannelFaderMoveSelectsTheChannelWhenOn)
{
    Preferences prefs;
    // The selected-channel index in the local tree, starting at 0.
    Cparam* selidx = prefs.local.chan->selidx;
    selidx->setStep (0);

    mFader strip (mFader::channelFader);
    strip.setParam (prefs.root.strips[4]->mix->fader);   // input 5
    Host host (strip, { 10, 10, 60, 300 }, 100, 320);

    prefs.selectOnMove->setStep (offStep);
    dragUpFromBottom (strip, host, 50.0f);
    EXPECT_EQ (selidx->getStep(), 0);

    prefs.selectOnMove->setStep (onStep);
    dragUpFromBottom (strip, host, 50.0f);
    EXPECT_EQ (selidx->getStep(), 4);

    mFader busFader (mFader::channelFader);   // the last strips count too: main is 31
    prefs.root.strips[31]->mix->fader->receiveStep (0);
    busFader.setParam (prefs.root.strips[31]->mix->fader);
    // A synchronous notification acts as a user change, so this selects strip 31.
    busFader.getMainSlider().setValue (300.0, juce::sendNotificationSync);
    EXPECT_EQ (selidx->getStep(), 31);

    mFader threshold (mFader::thresholdWide);   // not a strip fader: no selection
    prefs.root.strips[2]->gate->thr->receiveStep (0);
    threshold.setParam (prefs.root.strips[2]->gate->thr);
    threshold.getMainSlider().setValue (30.0, juce::sendNotificationSync);
    EXPECT_EQ (selidx->getStep(), 31);
}

TEST (mFaderTest, SecondSliderWritesItsMiddleValueOnlyWhileShown)
{
    LooseGroup g;
    Cparam* fader = g.addFader();
    Cparam* weight = g.add (Cparam::newNumber ("weight", 3, -12.0f, 12.0f, 49, "%+5.1f", Unit::dB));
    // -12 to 12 dB in 49 steps is 0.5 dB per step, so step 24 is the middle value, 0 dB.
    weight->receiveStep (24);

    mFader strip (mFader::channelFader);
    strip.setParam (fader);
    strip.setSecondParam (weight);
    auto& second = strip.getSecondSlider();
    EXPECT_EQ (second.getName(), "auto");
    EXPECT_EQ (second.getValue(), 24.0);
    EXPECT_FALSE (second.isVisible());

    RecordingSink sink;
    second.setValue (30.0, juce::sendNotificationSync);
    EXPECT_EQ (weight->getStep(), 24);   // hidden: nothing written

    strip.setSecondShown (true);
    EXPECT_TRUE (second.isVisible());
    EXPECT_TRUE (strip.getReductionMeterSlot().isVisible());
    second.setMinValue (5.0, juce::dontSendNotification);
    // The middle value writes step 36. The lower and upper values go back to the step ends 0 and
    // 48, even though the lower one was set to 5 just before.
    second.setValue (36.0, juce::sendNotificationSync);
    EXPECT_EQ (weight->getStep(), 36);
    EXPECT_EQ (second.getMinValue(), 0.0);
    EXPECT_EQ (second.getMaxValue(), 48.0);
    EXPECT_EQ (sink.count ('N', weight), 1);

    weight->receiveStep (10);
    sink.clear();
    // updateSecond shows a received step without writing.
    strip.updateSecond();
    EXPECT_EQ (second.getValue(), 10.0);
    EXPECT_EQ (sink.count ('N'), 0);
}

TEST (mFaderTest, LayoutOfMetersAndSliders)
{
    mFader strip (mFader::channelFader);
    EXPECT_TRUE (strip.isHighlighted());
    EXPECT_EQ (strip.getMainSlider().getName(), "main");
    strip.setBounds (0, 0, 60, 300);
    // In a 60-pixel-wide strip, the main slider covers x 12 to 48 and the single meter sits at x
    // 48. A second meter moves the two to 47 and 50.
    EXPECT_EQ (strip.getMainSlider().getBounds(), juce::Rectangle<int> (12, 1, 36, 300));
    EXPECT_EQ (strip.getLevelMeterSlot (0).getBounds(), juce::Rectangle<int> (48, 90, 2, 123));
    EXPECT_FALSE (strip.getLevelMeterSlot (1).isVisible());

    strip.setMeterCount (2);
    EXPECT_EQ (strip.getLevelMeterSlot (0).getBounds(), juce::Rectangle<int> (47, 90, 2, 123));
    EXPECT_EQ (strip.getLevelMeterSlot (1).getBounds(), juce::Rectangle<int> (50, 90, 2, 123));
    EXPECT_TRUE (strip.getLevelMeterSlot (1).isVisible());

    strip.setSecondShown (true);
    EXPECT_EQ (strip.getSecondSlider().getBounds(), juce::Rectangle<int> (48, 6, 12, 106));
    EXPECT_EQ (strip.getReductionMeterSlot().getBounds(), juce::Rectangle<int> (48, 12, 2, 47));
    // The meters are disabled, so they take no mouse input.
    EXPECT_FALSE (strip.getLevelMeterSlot (0).isEnabled());   // meters take no mouse input

    struct Case { int type; juce::Rectangle<int> slider; };
    // For types 1 to 3, the main slider is named knob and the strip is not highlighted. Type 3's
    // slider is 48 wide against 46 for the other two, and the meter bounds are the same for all
    // three.
    const Case thresholds[] = { { 1, { 11, 0, 46, 200 } }, { 2, { 11, 0, 46, 200 } }, { 3, { 11, 0, 48, 200 } } };
    for (const auto& c : thresholds)
    {
        mFader page (c.type);
        EXPECT_FALSE (page.isHighlighted());
        EXPECT_EQ (page.getMainSlider().getName(), "knob");
        page.setBounds (0, 0, 60, 200);
        EXPECT_EQ (page.getMainSlider().getBounds(), c.slider) << "type " << c.type;
        EXPECT_EQ (page.getLevelMeterSlot (0).getBounds(), juce::Rectangle<int> (22, 9, 8, 182)) << "type " << c.type;
    }
}
