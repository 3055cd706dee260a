/*
 * Tests the parameter-bound buttons: each is bound to a parameter in a LooseGroup, placed in a
 * Host and driven by a synthetic Mouse or by direct calls. A RecordingSink counts the records
 * tagged 'N'. The tests check that a click writes the step and that the shown toggle state follows
 * on update(), except for a forwarded click, which shows at once. They also cover press-triggering
 * of image buttons, inverted display and FxButton's frame split. For rButton they cover the label
 * limit, selection, clamping, layout and activation.
 */
#include "tests/app/GuiTestSupport.h"

#include "app/controls/FxButton.h"
#include "app/controls/gButton.h"
#include "app/controls/iButton.h"
#include "app/controls/jButton.h"
#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"

using namespace apptest;

namespace
{
    // A solid-colour ARGB image, 20x12 by default, used as off and on frames; the 20-pixel width
    // is what getImageWidth later reports.
    juce::Image plainImage (juce::Colour c, int w = 20, int h = 12)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        image.clear (image.getBounds(), c);
        return image;
    }
}

TEST (xButtonTest, PressTogglesTheParameterAndTheStateFollowsUpdate)
{
    LooseGroup g;
    Cparam* on = g.addOnOff();
    on->receiveStep (0);

    xButton button;
    button.setButtonText ("ON");
    button.setParam (on);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (button.isVisible());

    Host host (button, { 10, 10, 60, 24 });
    Mouse mouse (host);
    // The sink is made only after binding and hosting, and the counts below are taken against it.
    RecordingSink sink;

    // The middle of the button's 60x24 local area.
    const juce::Point<float> centre (30.0f, 12.0f);
    mouse.moveTo (button, centre);
    mouse.press (button, centre);   // fires on the press
    EXPECT_EQ (on->getStep(), 1);
    EXPECT_EQ (sink.count ('N', on), 1);
    EXPECT_FALSE (button.getToggleState());   // the press shows nothing by itself
    mouse.release (button, centre);
    EXPECT_EQ (on->getStep(), 1);

    // update() copies step 1 into the toggle state; the count stays at 1, so update writes nothing
    // back.
    button.update();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (sink.count ('N', on), 1);
}

TEST (xButtonTest, AParameterWithThreeOrMorePositionsIsLeftAlone)
{
    LooseGroup g;
    Cparam* mode = g.addFiveWords();
    // At step 2 of a five-position parameter, xButton leaves the step alone and nothing is
    // counted, but onClick still runs.
    mode->receiveStep (2);

    xButton button;
    button.setParam (mode);
    Host host (button, { 10, 10, 60, 24 });
    Mouse mouse (host);
    RecordingSink sink;

    int ownerHeard = 0;
    button.onClick = [&] { ++ownerHeard; };
    mouse.click (button);
    EXPECT_EQ (mode->getStep(), 2);
    EXPECT_EQ (sink.count ('N'), 0);
    EXPECT_EQ (ownerHeard, 1);   // an owner listening to the button still hears it
}

TEST (xButtonTest, ForwardedClickTogglesAndShowsAtOnce)
{
    LooseGroup g;
    Cparam* on = g.addOnOff();
    on->receiveStep (1);

    // The colour given is used for both the on fill and the on text; the off text colour is fixed.
    xButton button (juce::Colour (0xfffed641));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xfffed641));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xfffed641));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffededed));
    button.setParam (on);
    EXPECT_TRUE (button.getToggleState());

    // Unlike a mouse press, click() shows the new state without update(): step 1 becomes 0 and the
    // toggle turns off.
    button.click();
    EXPECT_EQ (on->getStep(), 0);
    EXPECT_FALSE (button.getToggleState());

    xButton unbound;
    unbound.click();   // nothing bound: nothing happens
    EXPECT_FALSE (unbound.getToggleState());
}

TEST (ToggleButtonsTest, AClickTogglesTheBoundParameter)
{
    // Every parameter toggle: bound at step 0 it shows off; a click writes 1;
    // update() then shows on; a second click writes 0.
    struct Case
    {
        const char* name;
        // The four classes share only juce::Button, so each case supplies lambdas that cast to its
        // own type for setParam and update.
        std::function<std::unique_ptr<juce::Button>()> make;
        std::function<void (juce::Button&, Cparam*)> bind;
        std::function<void (juce::Button&)> update;
    };

    auto onImage = plainImage (juce::Colours::cyan);
    auto offImage = plainImage (juce::Colours::grey);
    const Case cases[] = {
        { "gButton", [] { return std::make_unique<gButton> ("G"); },
          [] (juce::Button& b, Cparam* p) { static_cast<gButton&> (b).setParam (p); },
          [] (juce::Button& b) { static_cast<gButton&> (b).update(); } },
        { "iButton", [&] { auto b = std::make_unique<iButton>(); b->setImages (offImage, onImage); return std::unique_ptr<juce::Button> (std::move (b)); },
          [] (juce::Button& b, Cparam* p) { static_cast<iButton&> (b).setParam (p); },
          [] (juce::Button& b) { static_cast<iButton&> (b).update(); } },
        { "FxButton", [&] { return std::make_unique<FxButton> (offImage, onImage); },
          [] (juce::Button& b, Cparam* p) { static_cast<FxButton&> (b).setParam (p); },
          [] (juce::Button& b) { static_cast<FxButton&> (b).update(); } },
        { "tButton", [] { return std::make_unique<tButton> ("Invert"); },
          [] (juce::Button& b, Cparam* p) { static_cast<tButton&> (b).setParam (p); },
          [] (juce::Button& b) { static_cast<tButton&> (b).update(); } },
    };

    for (const auto& c : cases)
    {
        // Each pass gets a fresh group, parameter and sink, so counts do not carry over;
        // SCOPED_TRACE tags failures with the class name.
        SCOPED_TRACE (c.name);
        LooseGroup g;
        Cparam* on = g.addOnOff();
        on->receiveStep (0);

        auto button = c.make();
        c.bind (*button, on);
        EXPECT_FALSE (button->getToggleState());

        Host host (*button, { 10, 10, 60, 24 });
        Mouse mouse (host);
        RecordingSink sink;

        mouse.click (*button);
        EXPECT_EQ (on->getStep(), 1);
        c.update (*button);
        EXPECT_TRUE (button->getToggleState());

        mouse.click (*button);
        EXPECT_EQ (on->getStep(), 0);
        c.update (*button);
        EXPECT_FALSE (button->getToggleState());
        // Two clicks give two counts; the update calls add none.
        EXPECT_EQ (sink.count ('N', on), 2);
    }
}

TEST (ToggleButtonsTest, ImageButtonsFireOnThePressOnceBound)
{
    LooseGroup g;
    Cparam* on = g.addOnOff();
    on->receiveStep (0);

    iButton button;
    button.setImages (plainImage (juce::Colours::grey), plainImage (juce::Colours::cyan));
    // Triggering on mouse-down switches on only once a parameter is bound, which is why the press
    // alone writes step 1 below.
    EXPECT_FALSE (button.getTriggeredOnMouseDown());
    button.setParam (on);
    EXPECT_TRUE (button.getTriggeredOnMouseDown());
    EXPECT_EQ (button.getImageWidth(), 20);

    Host host (button, { 10, 10, 40, 24 });
    Mouse mouse (host);
    mouse.moveTo (button, { 20.0f, 12.0f });
    mouse.press (button, { 20.0f, 12.0f });
    EXPECT_EQ (on->getStep(), 1);
    mouse.release (button, { 20.0f, 12.0f });
}

TEST (ToggleButtonsTest, AnInvertedImageButtonLightsWhileItsParameterIsOff)
{
    // The A/D side of a USB switch: lit at OFF, dark at ON, a click still toggles.
    LooseGroup g;
    Cparam* on = g.addOnOff();
    on->receiveStep (0);

    iButton button;
    button.setImages (plainImage (juce::Colours::grey), plainImage (juce::Colours::green));
    button.setInverted (true);
    button.setParam (on);
    // Inverted, the shown state is the opposite of the step, so step 0 shows lit.
    EXPECT_TRUE (button.getToggleState());

    Host host (button, { 10, 10, 40, 24 });
    Mouse mouse (host);
    mouse.click (button);
    EXPECT_EQ (on->getStep(), 1);
    button.update();
    EXPECT_FALSE (button.getToggleState());

    // Turning inversion off re-shows at once from step 1 as lit, without an update() call.
    button.setInverted (false);
    EXPECT_TRUE (button.getToggleState()) << "plain again: lit at ON";
}

TEST (ToggleButtonsTest, FxButtonIsOnForAnyPositiveStepAndSplitsItsStrip)
{
    LooseGroup g;
    Cparam* level = g.add (Cparam::newInt ("sel", 3, 0, 3));
    level->receiveStep (2);

    // A 40x12 strip, left half grey and right half cyan; the left-right split gives 20x12 frames,
    // normal from the left half and down from the right.
    juce::Image strip (juce::Image::ARGB, 40, 12, true);
    strip.clear ({ 0, 0, 20, 12 }, juce::Colours::grey);
    strip.clear ({ 20, 0, 20, 12 }, juce::Colours::cyan);
    FxButton sideBySide (strip, FxButton::Split::leftRight);
    EXPECT_EQ (sideBySide.getFrameWidth(), 20);
    EXPECT_EQ (sideBySide.getFrameHeight(), 12);
    EXPECT_EQ (sideBySide.getNormalImage().getPixelAt (5, 5), juce::Colour (juce::Colours::grey));
    EXPECT_EQ (sideBySide.getDownImage().getPixelAt (5, 5), juce::Colour (juce::Colours::cyan));

    // The top-bottom split halves the height instead: 20x24 gives 20x12 frames.
    FxButton stacked (juce::Image (juce::Image::ARGB, 20, 24, true), FxButton::Split::topBottom);
    EXPECT_EQ (stacked.getFrameWidth(), 20);
    EXPECT_EQ (stacked.getFrameHeight(), 12);

    sideBySide.setParam (level);
    // Step 2 shows on because any positive step counts as on; calling buttonClicked directly then
    // writes 0.
    EXPECT_TRUE (sideBySide.getToggleState());
    sideBySide.buttonClicked (&sideBySide);
    EXPECT_EQ (level->getStep(), 0);   // anything but 0 toggles to 0
}

TEST (jButtonTest, FiresOnThePressAndPaintsNothing)
{
    jButton spot;
    int heard = 0;
    spot.onClick = [&] { ++heard; };

    Host host (spot, { 10, 10, 40, 20 });
    Mouse mouse (host);
    mouse.moveTo (spot, { 20.0f, 10.0f });
    mouse.press (spot, { 20.0f, 10.0f });
    EXPECT_EQ (heard, 1);
    mouse.release (spot, { 20.0f, 10.0f });

    // The snapshot is fully transparent at the centre, because the button draws nothing.
    const auto picture = spot.createComponentSnapshot (spot.getLocalBounds());
    EXPECT_EQ (picture.getPixelAt (20, 10).getAlpha(), 0);
}

TEST (rButtonTest, SeventeenLabelsCreateNoButtons)
{
    const char* const labels[17] = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17" };
    // Seventeen labels exceed the limit and produce neither buttons nor child components, while
    // sixteen are accepted; true stacks the buttons in a column and false lays them in a row, as
    // the layout test shows.
    rButton tooMany (17, true, labels, 20, juce::Colours::white);
    EXPECT_EQ (tooMany.getNumButtons(), 0);
    EXPECT_EQ (tooMany.getNumChildComponents(), 0);

    rButton sixteen (16, true, labels, 20, juce::Colours::white);
    EXPECT_EQ (sixteen.getNumButtons(), 16);
    EXPECT_EQ (sixteen.getButton (15)->getButtonText(), "16");
}

TEST (rButtonTest, AClickSetsTheStepAndCallsOnSelect)
{
    LooseGroup g;
    Cparam* mode = g.addFiveWords();
    mode->receiveStep (1);

    rButton group (5, true, fiveWords, 20, juce::Colour (0xffaaaaaa));
    group.setParam (mode);
    EXPECT_TRUE (group.getButton (1)->getToggleState());
    EXPECT_EQ (group.getButton (0)->findColour (juce::ToggleButton::textColourId), juce::Colour (0xffaaaaaa));
    // Every button of the group shares radio group id 1 and takes its text colour from the
    // constructor.
    EXPECT_EQ (group.getButton (0)->getRadioGroupId(), 1);

    int selected = -1;
    group.onSelect = [&] (int i) { selected = i; };

    Host host (group, { 10, 10, 80, 100 });
    Mouse mouse (host);
    RecordingSink sink;
    // Clicking button 3 writes step 3, passes 3 to onSelect and is counted once.
    mouse.click (*group.getButton (3));
    EXPECT_EQ (mode->getStep(), 3);
    EXPECT_EQ (selected, 3);
    EXPECT_EQ (sink.count ('N', mode), 1);

    // A step that arrives from outside moves the radio selection on update(): button 4 on, button
    // 3 off.
    mode->receiveStep (4);
    group.update();
    EXPECT_TRUE (group.getButton (4)->getToggleState());
    EXPECT_FALSE (group.getButton (3)->getToggleState());

    // A button that is not one of the group's: step = count, clamped by the parameter.
    juce::ToggleButton stranger;
    group.buttonClicked (&stranger);
    EXPECT_EQ (mode->getStep(), 4);
    // onSelect receives the unclamped 5.
    EXPECT_EQ (selected, 5);
}

TEST (rButtonTest, LayoutWithGapsAndColumnBreaks)
{
    rButton column (5, true, fiveWords, 20, juce::Colours::white);
    // Traced from the expected bounds: each button takes a 20-pixel slot less a 2-pixel gap
    // (height 18, next at y 20), button 2 starts 5 lower at y 45, and from button 3 a new column
    // starts at x 50 back at y 0.
    column.setGaps (2, -1, 5);
    column.setColumnBreaks (3, -1, 50);
    column.setBounds (0, 0, 40, 100);

    const juce::Rectangle<int> expected[] = { { 0, 0, 40, 18 }, { 0, 20, 40, 18 }, { 0, 45, 40, 18 },
                                              { 50, 0, 40, 18 }, { 50, 20, 40, 18 } };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (column.getButton (i)->getBounds(), expected[i]) << "button " << i;

    rButton row (3, false, fiveWords, 30, juce::Colours::white);
    // In a row, three 30-pixel buttons sit at x 0, 30 and 60 and take the full 22-pixel height.
    row.setBounds (0, 0, 90, 22);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (row.getButton (i)->getBounds(), juce::Rectangle<int> (30 * i, 0, 30, 22)) << "button " << i;
}

TEST (rButtonTest, DeactivatingClearsAndActivatingShowsTheStep)
{
    LooseGroup g;
    Cparam* mode = g.addFiveWords();
    mode->receiveStep (2);

    rButton group (5, true, fiveWords, 20, juce::Colours::white);
    group.setParam (mode);

    RecordingSink sink;
    // setActive(false) disables the group and clears every toggle. setActive(true) enables it
    // again, makes it visible even after setVisible(false) and shows step 2. Neither call writes
    // to the parameter.
    group.setActive (false);
    EXPECT_FALSE (group.isEnabled());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE (group.getButton (i)->getToggleState());

    group.setVisible (false);
    group.setActive (true);
    EXPECT_TRUE (group.isEnabled());
    EXPECT_TRUE (group.isVisible());
    EXPECT_TRUE (group.getButton (2)->getToggleState());
    EXPECT_EQ (sink.count ('N'), 0);
}
