// The look sheet: one of each widget style the console look draws, on one
// shown component, saved as a picture, and pixel checks of the bars, tabs,
// title-bar buttons, table header and alert box.

#include "tests/app/GuiTestSupport.h"

#include "app/controls/DefaultLookAndFeel.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    /** Runs JUCE's posted messages until the condition holds or the time is up. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        // The condition is tested before each pump, so a condition that already holds returns true
        // at once; between rounds the thread sleeps 2 ms.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            apptest::pumpMessages();
            juce::Thread::sleep (2);
        }
        return true;
    }

    // The condition never holds, so this pumps messages for the whole time given.
    void pumpFor (int milliseconds) { pumpUntil ([] { return false; }, milliseconds); }

    /** A PNG of the component in the test program's folder. */
    bool writePng (juce::Component& c, const juce::String& name)
    {
        // The picture goes next to the test executable. The old file is deleted first because
        // JUCE's FileOutputStream appends to an existing file.
        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
    }

    using juce::Colour;
    using juce::Slider;

    constexpr juce::uint32 accent = DefaultLookAndFeel::accent;

    int distance (Colour a, Colour b)
    {
        // This is the sum of the absolute red, green and blue differences, ignoring alpha:
        // 0xff0000 against 0xfe0101 gives 1 + 1 + 1 = 3.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    }

    /** c drawn at alpha over an opaque background. */
    Colour over (Colour background, Colour c, float alpha)
    {
        // Blending toward c by alpha matches painting c at that alpha over the background, up to
        // rounding, which is why the checks allow small distances.
        return background.interpolatedWith (c, alpha);
    }

    juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds());
    }

    /** The pixel of an area nearest a colour. */
    Colour nearest (const juce::Image& image, juce::Rectangle<int> area, Colour wanted)
    {
        Colour best;
        // The large start lets the first pixel win; an empty area returns a default Colour.
        int bestDistance = 1 << 30;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto p = image.getPixelAt (x, y); distance (p, wanted) < bestDistance)
                {
                    best = p;
                    bestDistance = distance (p, wanted);
                }
        return best;
    }

    /** A focusable inside for the embedded utility windows. */
    struct WindowInside : juce::Component
    {
        // Wanting focus lets SetUp give keyboard focus to the first window's content, which makes
        // that window the active one.
        WindowInside() { setWantsKeyboardFocus (true); setSize (260, 30); }
        void paint (juce::Graphics& g) override { g.fillAll (Colour (0xff3e3e3e)); }
    };

    /** Every style of the console look, laid out with captions. */
    class LookSheet : public juce::Component
    {
    public:
        // numStyles ends the list and sizes the buttons array.
        enum Style { standard, flat, mute, solo, on, small, numStyles };

        explicit LookSheet (DefaultLookAndFeel& lf)
        {
            // Children without a look of their own draw with the sheet's look.
            setLookAndFeel (&lf);
            // The sheet is marked opaque and its paint fills the whole area.
            setOpaque (true);

            // Buttons: a row per style, off, on and disabled.
            const char* const styleNames[] = { "standard", "flat", "mute", "solo", "on", "small" };
            for (int s = 0; s < numStyles; ++s)
            {
                // Rows are 30 px apart, so style s sits at y = 30 + 30s, with a caption to the
                // left of its buttons.
                caption (styleNames[s], 10, 30 + 30 * s, 70);
                for (int state = 0; state < 3; ++state)
                {
                    auto& b = make<juce::TextButton>();
                    styleButton (b, s);
                    // State 0 is off, 1 is on, and 2 is off and disabled.
                    b.setToggleState (state == 1, juce::dontSendNotification);
                    b.setEnabled (state != 2);
                    // The small button is 9 px square, moved 7 px down to sit near the middle of
                    // the 24 px row.
                    if (s == small)
                        b.setBounds (90 + 60 * state, 30 + 30 * s + 7, 9, 9);
                    else
                        b.setBounds (90 + 60 * state, 30 + 30 * s, 50, 24);
                    buttons[s][state] = &b;
                }
            }
            caption ("off", 90, 8, 50);
            caption ("on", 150, 8, 50);
            caption ("disabled", 210, 8, 60);

            for (const bool state : { false, true })
            {
                auto& t = make<juce::ToggleButton> ();
                t.setButtonText (state ? "Toggle on" : "Toggle off");
                t.setColour (juce::ToggleButton::textColourId, Colour (0xffaaaaaa));
                t.setToggleState (state, juce::dontSendNotification);
                // The off toggle sits at x = 10 and the on toggle at x = 130.
                t.setBounds (10 + 120 * (int) state, 215, 115, 24);
                toggles[(int) state] = &t;
            }

            // Horizontal sliders.
            caption ("track", 300, 10, 60);
            track = &slider (Slider::LinearHorizontal, 0.0, 100.0, 60.0, { 370, 8, 220, 24 });
            caption ("bar", 300, 40, 60);
            leftBar = &slider (Slider::LinearBar, 0.0, 100.0, 40.0, { 370, 42, 220, 16 });
            const double pans[] = { -100.0, 0.0, 100.0, 40.0 };
            for (int p = 0; p < 4; ++p)
            {
                caption (p == 0 ? "pan" : "", 300, 66 + 22 * p, 60);
                auto& s = slider (Slider::LinearBar, -100.0, 100.0, pans[p], { 370, 66 + 22 * p, 220, 16 });
                // Only the pan bars clear their background colour. The pixel test expects their
                // unfilled part in 0xff212121, while the level bar shows 0xff303234.
                s.setColour (Slider::backgroundColourId, juce::Colours::transparentBlack);
                panBars[p] = &s;
            }

            // Vertical bars: level, red and blue reduction.
            caption ("meters", 300, 160, 60);
            // The three meters use a level colour and two reduction colours, each set as the thumb
            // colour.
            const juce::uint32 barColours[] = { 0xff35e72d, 0xffff0000, 0xff2070ff };
            const double barValues[] = { 0.95, 0.5, 0.5 };
            for (int b = 0; b < 3; ++b)
            {
                auto& s = slider (Slider::LinearBarVertical, 0.0, 1.0, barValues[b], { 370 + 16 * b, 160, 8, 120 });
                s.setColour (Slider::thumbColourId, Colour (barColours[b]));
            }

            // Fader thumbs and a rotary.
            caption ("main / knob / lcr", 440, 140, 150);
            const char* const thumbNames[] = { "main", "knob", "lcr" };
            for (int t = 0; t < 3; ++t)
            {
                // The thumb sliders hold 0.3, 0.5 and 0.7, so each thumb sits at a different
                // height.
                auto& s = slider (Slider::LinearVertical, 0.0, 1.0, 0.3 + 0.2 * t, { 440 + 50 * t, 160, 40, 120 });
                s.setName (thumbNames[t]);
            }
            caption ("rotary", 600, 140, 60);
            slider (Slider::RotaryHorizontalVerticalDrag, 0.0, 1.0, 0.65, { 600, 160, 50, 50 });

            // Tabs: front, back and disabled.
            addAndMakeVisible (tabs);
            for (const auto* name : { "Front", "Back", "Disabled" })
                tabs.addTab (name, Colour (0xff3e3e3e), -1);
            tabs.setCurrentTabIndex (0, false);
            // The third tab is disabled so its dimmer text can be checked.
            tabs.getTabButton (2)->setEnabled (false);
            tabs.setBounds (10, 300, 360, 40);

            // A table header sorted by its second column.
            addAndMakeVisible (header);
            header.addColumn ("Nr", 1, 50);
            header.addColumn ("Name", 2, 160);
            header.addColumn ("Date", 3, 140);
            // Column id 2 is sorted forwards; it is at index 1, which the sort test reads.
            header.setSortColumnId (2, true);
            header.setBounds (390, 308, 350, 24);

            // An alert box with an icon, as the look creates it.
            alert.reset (lf.createAlertWindow ("Delete snapshot", "Delete snapshot 3 \"Show\"?", "Delete", "Cancel", {},
                                               juce::MessageBoxIconType::WarningIcon, 2, nullptr));
            addAndMakeVisible (*alert);
            alert->setTopLeftPosition (10, 360);

            // A utility window's title bar, active and inactive.
            for (int w = 0; w < 2; ++w)
            {
                // Passing false keeps the window off the desktop, so it is embedded in the sheet
                // as a child.
                auto window = std::make_unique<juce::DocumentWindow> (w == 0 ? "Buses (active)" : "DCAs (inactive)",
                                                                     Colour (0xff3e3e3e), juce::DocumentWindow::allButtons, false);
                window->setColour (juce::DocumentWindow::textColourId, Colour (accent));
                // A non-native title bar is drawn by the look, so its text and buttons appear in
                // snapshots.
                window->setUsingNativeTitleBar (false);
                window->setTitleBarHeight (26);
                // The window owns its content and resizes to it.
                window->setContentOwned (new WindowInside(), true);
                window->setBounds (430, 370 + 80 * w, 300, 60);
                addAndMakeVisible (*window);
                windows[w] = std::move (window);
            }

            // The size covers every child: the lower window ends at 370 + 80 + 60 = 510.
            setSize (760, 540);
        }

        ~LookSheet() override
        {
            // The alert and windows are destroyed while the sheet still has its look; the look is
            // detached only after them.
            alert.reset();
            for (auto& w : windows)
                w.reset();
            setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override { g.fillAll (Colour (0xff111111)); }

        // Indexed as buttons[style][state].
        juce::TextButton* buttons[numStyles][3] {};
        juce::ToggleButton* toggles[2] {};
        Slider* track = nullptr;
        Slider* leftBar = nullptr;
        Slider* panBars[4] {};
        juce::TabbedButtonBar tabs { juce::TabbedButtonBar::TabsAtTop };
        juce::TableHeaderComponent header;
        std::unique_ptr<juce::AlertWindow> alert;
        std::unique_ptr<juce::DocumentWindow> windows[2];

    private:
        template <typename T>
        T& make()
        {
            // Each child is owned by a unique_ptr in owned, so the returned reference stays valid
            // when the vector grows.
            auto c = std::make_unique<T>();
            auto& ref = *c;
            addAndMakeVisible (ref);
            owned.push_back (std::move (c));
            return ref;
        }

        void caption (const juce::String& text, int x, int y, int w)
        {
            auto& l = make<juce::Label>();
            l.setText (text, juce::dontSendNotification);
            l.setFont (DefaultLookAndFeel::arial (12.0f));
            l.setColour (juce::Label::textColourId, Colour (0xffaaaaaa));
            l.setBounds (x, y, w, 20);
        }

        Slider& slider (Slider::SliderStyle style, double low, double high, double value, juce::Rectangle<int> bounds)
        {
            auto& s = make<Slider>();
            s.setSliderStyle (style);
            // Without a text box the bar fills the slider's bounds, so half the snapshot width is
            // the bar's middle.
            s.setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
            s.setRange (low, high);
            s.setValue (value, juce::dontSendNotification);
            s.setBounds (bounds);
            return s;
        }

        // Each case sets the text and colours the look reads for that style; default gives the
        // standard button.
        static void styleButton (juce::TextButton& b, int style)
        {
            using juce::TextButton;
            switch (style)
            {
                case flat:
                    b.setButtonText ("Flat");
                    b.setColour (TextButton::textColourOnId, juce::Colours::transparentBlack);
                    b.setColour (TextButton::textColourOffId, Colour (0xffaaaaaa));
                    break;
                case mute:
                    b.setButtonText ("Mute");
                    b.setColour (TextButton::buttonColourId, Colour (0xffff4242));
                    b.setColour (TextButton::buttonOnColourId, Colour (0xff515050));
                    b.setColour (TextButton::textColourOnId, Colour (0xffbdbbba));
                    b.setColour (TextButton::textColourOffId, Colour (DefaultLookAndFeel::muteMarker));
                    break;
                case solo:
                    b.setButtonText ("Solo");
                    b.setColour (TextButton::buttonOnColourId, Colour (DefaultLookAndFeel::soloMarker));
                    b.setColour (TextButton::textColourOnId, Colour (DefaultLookAndFeel::soloMarker));
                    b.setColour (TextButton::textColourOffId, Colour (0xffaaaaaa));
                    break;
                case on:
                    b.setButtonText ("On");
                    b.setColour (TextButton::buttonOnColourId, Colour (DefaultLookAndFeel::onMarker));
                    b.setColour (TextButton::textColourOnId, Colour (DefaultLookAndFeel::onMarker));
                    b.setColour (TextButton::textColourOffId, Colour (0xffbdbbba));
                    break;
                // The small style has no text, only its on colour.
                case small:
                    b.setColour (TextButton::buttonOnColourId, Colour (0xffff4243));
                    break;
                default:
                    b.setButtonText ("Button");
                    break;
            }
        }

        std::vector<std::unique_ptr<juce::Component>> owned;
    };

    /** The sheet shown on the desktop, with the first title bar active. */
    struct LookSheetTest : ::testing::Test
    {
        void SetUp() override
        {
            // The fixture's lookAndFeel is declared before sheet, so it is built first and
            // outlives the sheet.
            sheet = std::make_unique<LookSheet> (lookAndFeel);
            sheet->setTopLeftPosition (200, 120);
            sheet->addToDesktop (0);
            sheet->setVisible (true);
            // Bringing the sheet to the front lets its embedded windows take part in window
            // activation.
            sheet->toFront (true);
            pumpFor (100);
            // Focus in the first window's content is what makes that window active.
            sheet->windows[0]->getContentComponent()->grabKeyboardFocus();
            // The wait is limited to 2 s, and its result is not checked here; the tests assert the
            // window states themselves.
            pumpUntil ([this] { return sheet->windows[0]->isActiveWindow() && ! sheet->windows[1]->isActiveWindow(); }, 2000);
            pumpFor (50);
        }

        void TearDown() override { sheet.reset(); }

        DefaultLookAndFeel lookAndFeel;
        std::unique_ptr<LookSheet> sheet;
    };
}

TEST_F (LookSheetTest, SheetOfEveryStyleAsAPicture)
{
    EXPECT_TRUE (sheet->windows[0]->isActiveWindow());
    EXPECT_FALSE (sheet->windows[1]->isActiveWindow());
    // The picture is written next to the executable as look-sheet.png.
    EXPECT_TRUE (writePng (*sheet, "look-sheet.png"));
}

TEST_F (LookSheetTest, PanBarsRunFromTheMiddleAndTheLevelBarFromTheLeft)
{
    // fill is the accent part of a bar, rest its unfilled part, line the centre or value marker,
    // outline the border, and background the level bar's unfilled part.
    const Colour fill (accent), rest (0xff212121), line (0xffcccbc6), outline (0xff8a8a8a), background (0xff303234);

    // The bar lies 1 px inside the slider; its middle is at half the width.
    struct Case { const char* name; Slider* bar; Colour left, leftOfMiddle, middle, rightOfMiddle, right; };
    const Case cases[] = {
        { "pan -100", sheet->panBars[0], fill, fill, rest, rest, rest },
        { "pan 0",    sheet->panBars[1], rest, rest, line, rest, rest },
        { "pan +100", sheet->panBars[2], rest, rest, fill, fill, fill },
        { "left bar", sheet->leftBar,    fill, background, background, background, background },
    };
    for (const auto& c : cases)
    {
        const auto image = snapshot (*c.bar);
        // m is the middle column and y the middle row of the bar's snapshot.
        const int w = image.getWidth(), m = w / 2, y = image.getHeight() / 2;
        EXPECT_EQ (image.getPixelAt (3, y), c.left) << c.name;
        EXPECT_EQ (image.getPixelAt (m - 1, y), c.leftOfMiddle) << c.name;
        EXPECT_EQ (image.getPixelAt (m, y), c.middle) << c.name;
        EXPECT_EQ (image.getPixelAt (m + 1, y), c.rightOfMiddle) << c.name;
        EXPECT_EQ (image.getPixelAt (w - 4, y), c.right) << c.name;
        // In every case column 1 and row 1 hold the outline.
        EXPECT_EQ (image.getPixelAt (1, y), outline) << c.name;
        EXPECT_EQ (image.getPixelAt (m, 1), outline) << c.name;
    }

    // +40: the fill runs from the middle to the value, the line marks the value.
    const auto image = snapshot (*sheet->panBars[3]);
    const int w = image.getWidth(), m = w / 2, y = image.getHeight() / 2;
    // +40 on the range -100 to 100 lies at 0.7 of the span. With w = 220 this is 1 + 0.7 * 218 =
    // 153.6, truncated to 153.
    const int value = (int) (1.0f + 0.7f * (float) (w - 2));
    // The fill starts at the middle, so two pixels left of it stay unfilled.
    EXPECT_EQ (image.getPixelAt (m - 2, y), rest);
    EXPECT_EQ (image.getPixelAt (m + 2, y), fill);
    EXPECT_EQ (image.getPixelAt (value - 2, y), fill);
    EXPECT_EQ (image.getPixelAt (value, y), line);
    EXPECT_EQ (image.getPixelAt (value + 2, y), rest);
}

TEST_F (LookSheetTest, TabTextColoursAtTheirAlphas)
{
    auto& tabs = sheet->tabs;
    const auto image = snapshot (tabs);
    // frontFill and backFill are the front and back tab fills; grey is the colour of the back and
    // disabled tab text.
    const Colour frontFill (0xff3e3e3e), backFill (0xff2d2d2d), grey (0xffaaaaaa);

    const struct { int tab; Colour expected; } cases[] = {
        { 0, over (frontFill, Colour (accent), 0.8f) },
        { 1, over (backFill, grey, 0.8f) },
        { 2, over (backFill, grey, 0.3f) },
    };
    for (const auto& c : cases)
    {
        // Shrinking each tab by 3 px keeps its edges out of the search.
        const auto area = tabs.getTabButton (c.tab)->getBounds().reduced (3);
        EXPECT_LE (distance (nearest (image, area, c.expected), c.expected), 4) << "tab " << c.tab;
        // Nothing brighter than the text at its alpha.
        EXPECT_LE (distance (nearest (image, area, Colour (accent)), Colour (accent)),
                   distance (c.expected, Colour (accent)) + 4) << "tab " << c.tab;
    }
}

TEST_F (LookSheetTest, TitleBarsCloseButtonAndInactiveTitle)
{
    // JUCE disables the title-bar buttons of an inactive window: the close
    // button keeps its red, at alpha 0.4.
    for (int w = 0; w < 2; ++w)
    {
        auto* close = sheet->windows[w]->getCloseButton();
        ASSERT_NE (close, nullptr);
        const auto image = snapshot (*close);
        const auto centre = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
        // The centre of the close button keeps its red in both windows.
        EXPECT_LE (distance (centre, Colour (0xffdd1100)), 2) << w;   // rounding of the stored premultiplied pixel
        // Only the alpha differs: 1 for the active window and 0.4 for the inactive one.
        EXPECT_NEAR (centre.getFloatAlpha(), w == 0 ? 1.0f : 0.4f, 0.01f) << w;
    }

    // The title text at full strength while active, at alpha 0.4 while not.
    auto brightestTitle = [] (juce::DocumentWindow& w)
    {
        const auto image = snapshot (w);
        const auto bar = w.getTitleBarArea();
        // The pixel of the title-bar area nearest the accent stands for the title text.
        return nearest (image, bar, Colour (accent));
    };
    const auto active = brightestTitle (*sheet->windows[0]);
    const auto inactive = brightestTitle (*sheet->windows[1]);
    EXPECT_LE (distance (active, Colour (accent)), 4);
    // The inactive title must stay far from the full accent.
    EXPECT_GT (distance (inactive, Colour (accent)), 100);
    EXPECT_LT (inactive.getGreen(), 0.5f * 0xf2 + 0.6f * 0x2c);
}

TEST_F (LookSheetTest, SortColumnAndAlertBoxColours)
{
    auto& header = sheet->header;
    const auto image = snapshot (header);
    const struct { int column; Colour fill; } columns[] = { { 1, Colour (0xff3e3e3e) }, { 2, Colour (accent) }, { 3, Colour (0xff3e3e3e) } };
    for (const auto& c : columns)
    {
        // getIndexOfColumnId with true counts only visible columns, and getColumnPosition takes
        // that index.
        const auto bounds = header.getColumnPosition (header.getIndexOfColumnId (c.column, true));
        // Two pixels into each column, on row 2, only the sorted column shows the accent.
        EXPECT_EQ (image.getPixelAt (bounds.getX() + 2, 2), c.fill) << "column " << c.column;
    }
    // The arrow sits in the sort column in 0x99000000 over the accent.
    const auto sorted = header.getColumnPosition (1);
    // 0x99 of 255 is 0.6, so the arrow is black at 0.6 over the accent.
    EXPECT_LE (distance (nearest (image, sorted, over (Colour (accent), juce::Colours::black, 0.6f)),
                         over (Colour (accent), juce::Colours::black, 0.6f)), 4);

    auto& alert = *sheet->alert;
    const auto box = snapshot (alert);
    // Inside the box, at (3, 3), the background is 0xff212121.
    EXPECT_EQ (box.getPixelAt (3, 3), Colour (0xff212121));
    // The top edge and the left edge are 0xff606060 at 0.8 over the background.
    EXPECT_LE (distance (box.getPixelAt (box.getWidth() / 2, 0), over (Colour (0xff212121), Colour (0xff606060), 0.8f)), 3);
    EXPECT_LE (distance (box.getPixelAt (0, box.getHeight() / 2), over (Colour (0xff212121), Colour (0xff606060), 0.8f)), 3);
    EXPECT_EQ (alert.getNumButtons(), 2);
}

TEST_F (LookSheetTest, TickBoxFramedAndTickedInTheAccent)
{
    for (const bool ticked : { false, true })
    {
        auto& toggle = *sheet->toggles[(int) ticked];
        const auto image = snapshot (toggle);
        // The tick box is taken as the square at the left, as tall as the toggle.
        const auto box = juce::Rectangle<int> (0, 0, toggle.getHeight(), toggle.getHeight());
        EXPECT_LE (distance (nearest (image, box, Colour (accent)), Colour (accent)), 3) << ticked;

        // Ticked: the middle of the box is filled with the tick.
        int accentPixels = 0;
        // Only the middle third of the rows, in columns 8 to 15, is searched for tick pixels.
        for (int y = box.getHeight() / 3; y < box.getHeight() * 2 / 3; ++y)
            for (int x = 8; x < 16; ++x)
                accentPixels += distance (image.getPixelAt (x, y), Colour (accent)) < 40 ? 1 : 0;
        // More than three pixels near the accent count as a tick, and only the ticked toggle may
        // have them.
        EXPECT_EQ (accentPixels > 3, ticked) << accentPixels;
    }
}
