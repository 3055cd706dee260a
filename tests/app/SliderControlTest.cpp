/*
 * Exercises xFader and xRotary bound to a Cparam. The slider range comes from the parameter's
 * steps. Drags, wheel turns and hover bubbles are checked against the parameter's own formatting.
 * RecordingSink counts 'N' records to prove that only user gestures write: updates, hovering,
 * asking for text and unbound sliders write nothing.
 */
#include "tests/app/GuiTestSupport.h"

#include "app/controls/TreeText.h"
#include "app/controls/xFader.h"
#include "app/controls/xRotary.h"

using namespace apptest;

namespace
{
    juce::String expectedText (const Cparam& p)
    {
        // Formats through the parameter's own formatValue into a zeroed buffer and keeps exactly
        // the n characters it reports. Bubble texts are compared against this plus a unit.
        char buffer[64] {};
        const int n = p.formatValue (buffer, sizeof (buffer));
        return juce::String (juce::CharPointer_ASCII (buffer), static_cast<size_t> (n));
    }
}

TEST (xFaderTest, FullDragOfA1024PositionFaderWritesEveryStepOnceAndStopsAt1023)
{
    LooseGroup g;
    Cparam* fader = g.addFader();
    fader->receiveStep (0);

    xFader control;
    // A fader parameter with 1024 positions gives a slider from 0 to 1023 in steps of 1.
    control.setParam (fader);
    EXPECT_EQ (control.getMinimum(), 0.0);
    EXPECT_EQ (control.getMaximum(), 1023.0);
    EXPECT_EQ (control.getInterval(), 1.0);

    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);
    control.setMouseDragSensitivity (1023);   // one pixel of travel per step

    RecordingSink sink;
    // Limits watchedSteps to this parameter.
    sink.watched = fader;
    const juce::Point<float> start (15.0f, 240.0f);
    mouse.moveTo (control, start);
    mouse.press (control, start);
    // 1200 one-pixel moves go past the 1023 pixels of full travel, so the value pins at the top
    // without repeating a step.
    for (int dy = 1; dy <= 1200; ++dy)
        mouse.dragTo (control, start.translated (0.0f, -float (dy)));
    mouse.release (control, start.translated (0.0f, -1200.0f));

    // 1023 records, not 1024: the starting step 0 is not a change.
    ASSERT_EQ (sink.watchedSteps.size(), 1023u);
    for (int i = 0; i < 1023; ++i)
        ASSERT_EQ (sink.watchedSteps[static_cast<size_t> (i)], i + 1);
    EXPECT_EQ (fader->getStep(), 1023);
    EXPECT_EQ (sink.count ('N'), 1023);
}

TEST (xFaderTest, DragIsRelativeAndAPlainClickDoesNotJump)
{
    LooseGroup g;
    Cparam* fader = g.addFader();
    fader->receiveStep (500);

    xFader control;
    control.setParam (fader);
    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);

    RecordingSink sink;
    mouse.click (control);   // the centre is far from the thumb at 500 of 1023
    EXPECT_EQ (fader->getStep(), 500);
    EXPECT_EQ (sink.count ('N'), 0);
}

TEST (xFaderTest, FineAdjustmentWithCtrlMovesFarLessThanAPlainDrag)
{
    LooseGroup g;
    Cparam* fader = g.addFader();

    xFader control;
    control.setParam (fader);
    EXPECT_FALSE (control.getVelocityBasedMode());
    // These are the default velocity settings. Since the mode is swappable, holding ctrl switches
    // the drag into velocity mode, which is why the ctrl drag below moves so much less.
    EXPECT_DOUBLE_EQ (control.getVelocitySensitivity(), 0.2);
    EXPECT_EQ (control.getVelocityThreshold(), 1);
    EXPECT_DOUBLE_EQ (control.getVelocityOffset(), 0.0);
    EXPECT_TRUE (control.getVelocityModeIsSwappable());

    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);

    auto dragUp = [&] (juce::ModifierKeys mods)
    {
        // Each run is reset to step 100 and pushed to the slider first, so both drags start from
        // the same place.
        fader->receiveStep (100);
        control.update();
        mouse.modifiers = mods;
        const juce::Point<float> start (15.0f, 200.0f);
        mouse.moveTo (control, start);
        mouse.press (control, start);
        for (int dy = 10; dy <= 100; dy += 10)
            mouse.dragTo (control, start.translated (0.0f, -float (dy)));
        mouse.release (control, start.translated (0.0f, -100.0f));
        mouse.modifiers = {};
        return fader->getStep() - 100;
    };

    const int plain = dragUp ({});
    const int fine = dragUp (juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    // 1023 × 100 / 250 = 409.2, rounded down to 409.
    EXPECT_EQ (plain, 409);   // 100 px of the default 250-px full-scale drag
    EXPECT_GT (fine, 0);
    EXPECT_LT (fine * 10, plain);
}

TEST (xFaderTest, HoverTextOfALevelParameterEndsInDecibels)
{
    LooseGroup g;
    Cparam* level = g.addLevel();
    level->receiveStep (120);

    xFader control;
    control.setParam (level);
    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);

    RecordingSink sink;
    mouse.moveTo (control, { 15.0f, 100.0f });
    ASSERT_TRUE (control.isBubbleShown());
    // The bubble is the parameter's formatted value plus the unit text of a level.
    EXPECT_EQ (control.getBubble().getText(), expectedText (*level) + " dB");
    EXPECT_TRUE (control.getBubble().getText().endsWith (" dB"));
    EXPECT_EQ (sink.count ('N'), 0);   // already valid: showing it queues nothing

    // Leaving the slider hides the bubble again.
    mouse.moveTo (host.getWindow(), { 300.0f, 300.0f });
    EXPECT_FALSE (control.isBubbleShown());
}

TEST (xFaderTest, HoverNeverWritesEvenANeverValidParameter)
{
    LooseGroup g;
    Cparam* level = g.addLevel();
    ASSERT_FALSE (level->isValid());

    xFader control;
    control.setParam (level);
    // Positions the slider at 37 without writing, while the level has never been received.
    control.setValueSilently (37);
    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);

    // Only a user change commits: showing the position sends nothing to a
    // mixer, even where the parameter was never read from it.
    RecordingSink sink;
    mouse.moveTo (control, { 15.0f, 100.0f });
    ASSERT_TRUE (control.isBubbleShown());
    EXPECT_EQ (control.getBubble().getText(), control.getTextFromValue (37.0));
    EXPECT_FALSE (level->isValid());
    // The step is still its initial 0 after hovering.
    EXPECT_EQ (level->getStep(), 0);
    EXPECT_TRUE (sink.records.empty());

    mouse.moveTo (host.getWindow(), { 300.0f, 300.0f });
    mouse.moveTo (control, { 15.0f, 120.0f });
    EXPECT_TRUE (sink.records.empty());
}

TEST (xFaderTest, TextAskedForOutsideTheBubbleNeverWrites)
{
    LooseGroup g;
    Cparam* level = g.addLevel();
    Cparam* reference = g.addLevel();
    // The reference holds step 37, so expectedText gives the text for 37 without touching level.
    // This proves the text comes from the slider's value, not from the level's stored step.
    reference->receiveStep (37);

    xFader control;
    control.setParam (level);
    control.setValueSilently (37);
    Host host (control, { 10, 10, 30, 250 });   // accessibility needs a window

    RecordingSink sink;
    const auto text = control.getTextFromValue (37.0);
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    ASSERT_NE (handler->getValueInterface(), nullptr);
    // The accessibility value string must equal the slider's text and must not write either.
    const auto spoken = handler->getValueInterface()->getCurrentValueAsString();

    EXPECT_EQ (text, expectedText (*reference) + " dB");
    EXPECT_EQ (spoken, text);
    EXPECT_FALSE (level->isValid());
    EXPECT_EQ (level->getStep(), 0);
    EXPECT_TRUE (sink.records.empty());
}

TEST (xFaderTest, UnboundSliderShowsJuceNumbersAndWritesNothing)
{
    xFader control;
    control.setValue (12.0, juce::dontSendNotification);
    Host host (control, { 10, 10, 30, 250 });
    Mouse mouse (host);

    RecordingSink sink;
    mouse.moveTo (control, { 15.0f, 100.0f });
    // With no parameter, the bubble shows JUCE's own number text, and the wheel below writes
    // nothing.
    EXPECT_EQ (control.getBubble().getText(), "12");
    mouse.wheel (control, { 15.0f, 100.0f }, 0.5f);
    EXPECT_TRUE (sink.records.empty());
}

TEST (xFaderTest, WheelWritesAStepAndRefreshesTheBubble)
{
    LooseGroup g;
    Cparam* pan = g.addPan();
    pan->receiveStep (50);

    xFader control (xFader::horizontal);
    control.setParam (pan);
    EXPECT_EQ (control.getSliderStyle(), juce::Slider::LinearHorizontal);
    Host host (control, { 10, 10, 200, 24 });
    Mouse mouse (host);

    RecordingSink sink;
    mouse.moveTo (control, { 100.0f, 12.0f });
    // Step 50 shows +0 and step 51 shows +2, so one step is two display units. The trailing space
    // matches TreeText::unitText(0).
    EXPECT_EQ (control.getBubble().getText(), "+0 ");
    mouse.wheel (control, { 100.0f, 12.0f }, 0.01f);   // less than a step: moves one step
    EXPECT_EQ (pan->getStep(), 51);
    EXPECT_EQ (control.getBubble().getText(), "+2 ");
    // Exactly one write, from the single wheel step.
    EXPECT_EQ (sink.count ('N', pan), 1);
}

TEST (xFaderTest, UpdateShowsAReceivedStepWithoutWriting)
{
    LooseGroup g;
    Cparam* fader = g.addFader();

    xFader control;
    control.setParam (fader);
    RecordingSink sink;
    fader->receiveStep (700);
    // receiveStep may itself leave records, so the sink is cleared and only what update does is
    // counted.
    sink.clear();
    control.update();
    EXPECT_EQ (control.getValue(), 700.0);
    EXPECT_EQ (sink.count ('N'), 0);

    control.setParam (nullptr);   // unbinding stops there; gestures write nothing
    control.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (fader->getStep(), 700);
}

TEST (xRotaryTest, BindingHidesTheThumbAndGesturesWriteSteps)
{
    LooseGroup g;
    Cparam* pan = g.addPan();
    pan->receiveStep (50);

    xRotary knob;
    EXPECT_FALSE (knob.findColour (juce::Slider::thumbColourId).isTransparent());
    // Binding makes the thumb colour transparent and takes the range from the pan's steps, here 0
    // to 100.
    knob.setParam (pan);
    EXPECT_TRUE (knob.isBound());
    EXPECT_TRUE (knob.findColour (juce::Slider::thumbColourId).isTransparent());
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getMaximum(), 100.0);

    Host host (knob, { 10, 10, 48, 48 });
    Mouse mouse (host);
    RecordingSink sink;
    const juce::Point<float> start (24.0f, 24.0f);
    mouse.moveTo (knob, start);
    mouse.press (knob, start);
    mouse.dragTo (knob, start.translated (0.0f, -25.0f));   // 25 of 250 px: a tenth of the range
    mouse.release (knob, start.translated (0.0f, -25.0f));
    // 50 plus a tenth of 100 gives 60, shown as +20 at two units per step.
    EXPECT_EQ (pan->getStep(), 60);
    EXPECT_EQ (knob.getBubble().getText(), "+20 ");
}
