// The console look: colour table, fonts, the button styles chosen by marker
// colours, disabled buttons at half alpha, invisible rotaries over pictures.

#include "tests/shell/ShellTestSupport.h"

#include "app/controls/DefaultLookAndFeel.h"

namespace
{
    // Paints the component and all its children into a new ARGB image of the component's size,
    // over an opaque fill. Pixel reads therefore see the look and feel's drawing blended onto a
    // known colour. With the default black, anything drawn fully transparent reads back as exactly
    // 0xff000000.
    juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::black)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        c.paintEntireComponent (g, true);
        return image;
    }

    // Uses loose channel thresholds rather than exact colours, so antialiasing at a sampled pixel
    // does not decide the result. For example, 0xffff4242 (red 255, green 66, blue 66) passes.
    bool isReddish (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120; }
    // Yellow needs high red and green with low blue. 0xfffed641 (red 254, green 214, blue 65)
    // passes, while a red such as 0xffff4242 fails on green.
    bool isYellowish (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 180 && c.getBlue() < 120; }

    // One look and feel is shared by every component a test builds. Each test detaches it with
    // setLookAndFeel (nullptr) before the component is destroyed.
    struct LookAndFeelTest : ::testing::Test
    {
        DefaultLookAndFeel lookAndFeel;

        // Builds a 40 by 24 button whose three colours and toggle state pick its drawing style. A
        // marker colour passed as the text-off or text-on colour selects a style. The toggle state
        // is set without notifying listeners. The caller owns the button and detaches the look and
        // feel before dropping it.
        std::unique_ptr<juce::TextButton> button (juce::uint32 textOff, juce::uint32 textOn, juce::uint32 buttonOn, bool on)
        {
            auto b = std::make_unique<juce::TextButton> ("");
            b->setLookAndFeel (&lookAndFeel);
            b->setSize (40, 24);
            b->setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
            b->setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOn));
            b->setToggleState (on, juce::dontSendNotification);
            return b;
        }

        void TearDown() override
        {
            // Components made here release the look and feel before it goes.
        }
    };
}

// Each id is resolved on the look and feel itself rather than on a component, so the table checks
// the defaults it installs. A failing entry prints its id in hex.
TEST_F (LookAndFeelTest, ColourTableAndFonts)
{
    const struct { int id; juce::uint32 colour; } table[] = {
        { juce::Slider::thumbColourId, 0xfffffaf8 },             { juce::Slider::trackColourId, 0xff000000 },
        { juce::Slider::rotarySliderFillColourId, 0xff42f2e8 },  { juce::Slider::rotarySliderOutlineColourId, 0xff8a8a8a },
        { juce::Slider::backgroundColourId, 0xff303234 },        { juce::Slider::textBoxOutlineColourId, 0x00ffffff },
        { juce::TextButton::buttonColourId, 0xff8a8a8a },        { juce::TextButton::buttonOnColourId, 0xff42f2e8 },
        { juce::TextButton::textColourOffId, 0xff42f2e8 },       { juce::TextButton::textColourOnId, 0xffededed },
        { juce::TextEditor::textColourId, 0xffaaaaaa },          { juce::TextEditor::backgroundColourId, 0xff303234 },
        { juce::TextEditor::outlineColourId, 0xff464646 },       { juce::TextEditor::focusedOutlineColourId, 0xff42f2e8 },
        { juce::TextEditor::highlightColourId, 0xff42f2e8 },     { juce::TextEditor::highlightedTextColourId, 0xffaaaaaa },
        { juce::CaretComponent::caretColourId, 0xff42f2e8 },     { juce::TabbedComponent::outlineColourId, 0xff2d2d2d },
        { juce::ListBox::backgroundColourId, 0xff2a2a2a },       { juce::ListBox::outlineColourId, 0xff464646 },
        { juce::ListBox::textColourId, 0xffaaaaaa },             { juce::AlertWindow::backgroundColourId, 0xff111111 },
        { juce::AlertWindow::textColourId, 0xffaaaaaa },         { juce::AlertWindow::outlineColourId, 0xff42f2e8 },
    };

    for (const auto& entry : table)
        EXPECT_EQ (lookAndFeel.findColour (entry.id), juce::Colour (entry.colour)) << std::hex << entry.id;
    // Only the alpha is checked: the tab background must be fully transparent, whatever its RGB.
    EXPECT_EQ (lookAndFeel.findColour (juce::TabbedComponent::backgroundColourId).getAlpha(), 0);

    juce::TextButton b;
    // Maps button heights to expected font heights. Growth is not monotonic: height 55 gives 20,
    // but 60 falls back to 14, the same as 24.
    const struct { int height; float font; } fonts[] = { { 10, 9.0f }, { 24, 14.0f }, { 55, 20.0f }, { 60, 14.0f } };
    for (const auto& f : fonts)
    {
        // One default button is reused for every row, so only the height argument changes the
        // result.
        const auto font = lookAndFeel.getTextButtonFont (b, f.height);
        EXPECT_FLOAT_EQ (font.getHeight(), f.font) << f.height;
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (font.getTypefaceName(), "Arial");
    }

    EXPECT_FLOAT_EQ (lookAndFeel.getAlertWindowMessageFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getAlertWindowFont().getHeight(), 12.0f);
    EXPECT_EQ (lookAndFeel.getAlertWindowButtonHeight(), 28);
    // Compared for equality, so any extra window flag would fail as well as a missing one.
    EXPECT_EQ (lookAndFeel.getAlertBoxWindowFlags(),
               juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow);
}

TEST_F (LookAndFeelTest, MuteAndSoloCornersFollowTheState)
{
    const auto mute = DefaultLookAndFeel::muteMarker;
    const auto solo = DefaultLookAndFeel::soloMarker;
    const auto on = DefaultLookAndFeel::onMarker;

    // Each case gives the text-off, text-on and button-on colours, the toggle state, and whether
    // the top-right sample is red and the bottom-left yellow. The mute marker shows red only while
    // off. The solo marker shows yellow only while on. The on style paints its corner in the
    // button-on colour.
    const struct { juce::uint32 textOff, textOn, buttonOn; bool state; bool topRightRed; bool bottomLeftYellow; } cases[] = {
        { mute,       0xffededed, 0xffff4242, false, true,  false },   // mute OFF: red corner
        { mute,       0xffededed, 0xffff4242, true,  false, false },   // mute ON: none
        { 0xffededed, solo,       solo,       true,  false, true },    // solo on: yellow corner
        { 0xffededed, solo,       solo,       false, false, false },
        { 0xffededed, on,         0xfffed641, true,  false, true },    // on style: the button-on colour
    };

    for (const auto& c : cases)
    {
        auto b = button (c.textOff, c.textOn, c.buttonOn, c.state);
        const auto image = render (*b);
        // Samples three pixels in from the right and two down, inside the corner rather than on
        // the outer edge. For this 40 by 24 button that is (37, 2); the bottom-left sample is (2,
        // 21).
        const auto topRight = image.getPixelAt (b->getWidth() - 3, 2);
        const auto bottomLeft = image.getPixelAt (2, b->getHeight() - 3);
        EXPECT_EQ (isReddish (topRight), c.topRightRed) << std::hex << c.textOff << " " << c.state;
        EXPECT_EQ (isYellowish (bottomLeft), c.bottomLeftYellow) << std::hex << c.textOn << " " << c.state;
        // Detached here because the unique_ptr destroys the button at the end of each iteration.
        b->setLookAndFeel (nullptr);
    }
}

TEST_F (LookAndFeelTest, AnOnStandardButtonShowsItsFrameInTheTextOnColour)
{
    // All three colours are the same cyan. When on, the frame pixel at the top middle, (20, 0),
    // must read high green and blue with low red.
    auto b = button (0xff42f2e8, 0xff42f2e8, 0xff42f2e8, true);
    const auto frame = render (*b).getPixelAt (b->getWidth() / 2, 0);
    EXPECT_GT (frame.getGreen(), 200);
    EXPECT_GT (frame.getBlue(), 200);
    EXPECT_LT (frame.getRed(), 100);

    b->setToggleState (false, juce::dontSendNotification);
    // Exact equality, so the off frame must be drawn opaque in the table's button colour, with no
    // blending against the black background.
    EXPECT_EQ (render (*b).getPixelAt (b->getWidth() / 2, 0), juce::Colour (0xff8a8a8a));
    b->setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, ADisabledTextButtonDrawsItsTextAtHalfAlpha)
{
    // White text in both states and toggled off, so the face uses the off button colour.
    auto b = button (0xffffffff, 0xffffffff, 0xff42f2e8, false);
    b->setButtonText ("MMMMMM");
    // Widened to 80 so all six wide glyphs fit and their strokes reach full brightness.
    b->setSize (80, 24);

    // Finds the highest red value in the image, skipping two columns at each side so the left and
    // right edges do not count. Red alone suffices because the text is white.
    auto brightest = [&b, this]
    {
        const auto image = render (*b);
        int best = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 2; x < image.getWidth() - 2; ++x)
                best = juce::jmax (best, (int) image.getPixelAt (x, y).getRed());
        return best;
    };

    const int enabled = brightest();
    b->setEnabled (false);
    const int disabled = brightest();
    // White text at half alpha over the dark button face: a middle grey.
    EXPECT_GT (enabled, 240);
    // White at half alpha over a dark face gives roughly 128 plus half the face value. That puts
    // the peak between 110 and 170, well below the enabled 240-plus.
    EXPECT_GT (disabled, 110);
    EXPECT_LT (disabled, 170);
    b->setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, ARotaryWithATransparentThumbDrawsNothing)
{
    // No text box, so every painted pixel comes from the rotary drawing itself.
    juce::Slider rotary (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    rotary.setLookAndFeel (&lookAndFeel);
    rotary.setSize (40, 40);
    rotary.setValue (7.0);
    rotary.setRange (0.0, 10.0);

    // With a transparent thumb, every one of the 40 by 40 pixels must stay exactly the black
    // background. ASSERT_EQ stops at the first drawn pixel instead of reporting hundreds.
    rotary.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    const auto image = render (rotary);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (0xff000000)) << x << "," << y;

    // With a visible thumb, at least one pixel must have green above 200. Either the white thumb
    // or the 0xff42f2e8 fill (green 242) would satisfy this.
    rotary.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    const auto drawn = render (rotary);
    bool anyAccent = false;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            anyAccent = anyAccent || drawn.getPixelAt (x, y).getGreen() > 200;
    EXPECT_TRUE (anyAccent);
    rotary.setLookAndFeel (nullptr);
}
