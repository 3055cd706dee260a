/*
 * Builds either side strip of an effect window from one class: in buttons mode three code-drawn
 * icon buttons plus a page button, in meter mode a two-channel level meter plus a tap button. The
 * mode is fixed at construction, and only that mode's children are created or shown. Every child
 * click is routed through buttonClicked to whichever on... callback the owner set. The set...
 * methods change text, visibility and toggle state without sending notifications, so they never
 * trigger those callbacks.
 */
#include "views/effects/Cfxinfobox.h"

#include "app/controls/ControlArtwork.h"
#include "model/FxCatalogue.h"

namespace
{
    enum class Icon { save, load, link };

    /** A 36 x 36 icon button drawn in code; the link icon lights with its toggle state. */
    class IconButton : public juce::Button
    {
    public:
        IconButton (const juce::String& name, Icon kind) : juce::Button (name), icon (kind)
        {
            // The button fires on press rather than on release, so the callback runs as soon as
            // the mouse goes down.
            setTriggeredOnMouseDown (true);
        }

        void paintButton (juce::Graphics& g, bool over, bool down) override
        {
            auto r = getLocalBounds().toFloat().reduced (1.0f);
            g.setColour (juce::Colour (down ? 0xff2a2a2a : over ? 0xff4a4a4a : 0xff363636));
            g.fillRoundedRectangle (r, 4.0f);
            g.setColour (juce::Colour (0xff606060));
            g.drawRoundedRectangle (r, 4.0f, 1.0f);

            const auto lit = juce::Colour (ControlArtwork::accent);
            // The glyph uses the accent colour only while the toggle state is on. setLinkState
            // sets that state for the link button, and nothing here sets it for save or load.
            g.setColour (getToggleState() ? lit : juce::Colour (0xffcfcfcf));
            // The glyph area is inset 9 px from the 1 px-reduced bounds, so on a 36 px button it
            // is 16 px square.
            const auto c = r.reduced (9.0f);
            juce::Path p;
            switch (icon)
            {
                case Icon::save:
                    p.addRoundedRectangle (c, 2.0f);
                    g.strokePath (p, juce::PathStrokeType (1.6f));
                    g.fillRect (c.withHeight (c.getHeight() * 0.35f).reduced (c.getWidth() * 0.2f, 0.0f));
                    break;
                case Icon::load:
                    p.startNewSubPath (c.getX(), c.getY() + c.getHeight() * 0.25f);
                    p.lineTo (c.getX() + c.getWidth() * 0.4f, c.getY() + c.getHeight() * 0.25f);
                    p.lineTo (c.getX() + c.getWidth() * 0.5f, c.getY() + c.getHeight() * 0.4f);
                    p.lineTo (c.getRight(), c.getY() + c.getHeight() * 0.4f);
                    p.lineTo (c.getRight(), c.getBottom());
                    p.lineTo (c.getX(), c.getBottom());
                    p.closeSubPath();
                    g.strokePath (p, juce::PathStrokeType (1.6f));
                    break;
                case Icon::link:
                {
                    // Each capsule is 55% of the glyph width, one flush left and one flush right,
                    // so they overlap by 10% in the middle. Each A and B label is shifted up by
                    // one capsule height.
                    const float w = c.getWidth() * 0.55f, h = c.getHeight() * 0.4f;
                    g.drawRoundedRectangle (c.getX(), c.getCentreY() - h / 2.0f, w, h, h / 2.0f, 1.8f);
                    g.drawRoundedRectangle (c.getRight() - w, c.getCentreY() - h / 2.0f, w, h, h / 2.0f, 1.8f);
                    g.setFont (juce::Font ("Arial", 8.0f, juce::Font::bold));
                    g.drawText ("A", c.withWidth (w).translated (0.0f, -h), juce::Justification::centred);
                    g.drawText ("B", c.withTrimmedLeft (c.getWidth() - w).translated (0.0f, -h), juce::Justification::centred);
                    break;
                }
            }
        }

    private:
        const Icon icon;
    };

    constexpr int iconSize = 36;
    // Icon tops are 50 px apart. Each caption goes in the 14 px below its icon, e.g. Load's
    // caption at y 92.
    constexpr int iconY[] = { 6, 56, 106 };
    const char* const captions[] = { "Save", "Load", "A/B-Link" };
}

Cfxinfobox::Cfxinfobox (int unitIndex, Mode m) : unit (unitIndex), mode (m)
{
    setName (mode == buttons ? "FxButtons" : "FxMeters");

    if (mode == buttons)
    {
        // Icon buttons exist only in buttons mode; in meter mode the pointers stay null, which the
        // destructor checks before removing listeners.
        saveButton = std::make_unique<IconButton> ("Save", Icon::save);
        loadButton = std::make_unique<IconButton> ("Load", Icon::load);
        linkButton = std::make_unique<IconButton> ("A/B-Link", Icon::link);
        for (auto* b : { saveButton.get(), loadButton.get(), linkButton.get() })
        {
            b->addListener (this);
            addAndMakeVisible (*b);
        }
        page.setButtonText ("1/2");
        page.addListener (this);
        // The page button is added hidden; setPages decides when it shows.
        addChildComponent (page);
    }
    else
    {
        // Two meters: index 0 takes the left level and index 1 the right, as setLevels feeds them.
        levels.setMeterCount (2);
        addAndMakeVisible (levels);
        tap.setButtonText ("Tap");
        tap.addListener (this);
        // Tap is added hidden until setTapVisible shows it.
        addChildComponent (tap);
    }
}

Cfxinfobox::~Cfxinfobox()
{
    for (auto* b : { saveButton.get(), loadButton.get(), linkButton.get() })
        if (b != nullptr)
            b->removeListener (this);
    page.removeListener (this);
    tap.removeListener (this);
}

void Cfxinfobox::setPages (int a, int b, int e)
{
    // Once there is a second page, dual effects label the button by layer: layer 0 reads "A", any
    // other "B". Otherwise a = 2, b = 0 gives "1/3". For a above 3 the previous text stays while
    // the button still shows.
    if (isDualType (e) && a >= 1)
        page.setButtonText (b == 0 ? "A" : "B");
    else if (a >= 1 && a <= 3)
        page.setButtonText (juce::String (b + 1) + "/" + juce::String (a + 1));
    page.setVisible (a >= 1);
}

void Cfxinfobox::setLinkState (bool on)
{
    // This is null in meter mode, where the call does nothing. No notification is sent, so onLink
    // does not fire.
    if (linkButton != nullptr)
        linkButton->setToggleState (on, juce::dontSendNotification);
}

void Cfxinfobox::setTapVisible (bool visible)
{
    // In buttons mode the request is ignored and tap stays hidden.
    tap.setVisible (mode == meter && visible);
}

void Cfxinfobox::setTapLit (bool on)
{
    tap.setToggleState (on, juce::dontSendNotification);
}

void Cfxinfobox::setLevels (int16_t left, int16_t right)
{
    levels.setValue (left, 0);
    levels.setValue (right, 1);
}

void Cfxinfobox::buttonClicked (juce::Button* button)
{
    // Unset callbacks are skipped, so a click before the owner sets them does nothing.
    auto call = [] (const std::function<void()>& f) { if (f != nullptr) f(); };

    if (button == saveButton.get())
        call (onSave);
    else if (button == loadButton.get())
        call (onLoad);
    else if (button == linkButton.get())
        call (onLink);
    else if (button == &page)
        call (onPage);
    else if (button == &tap)
        call (onTap);
}

void Cfxinfobox::paint (juce::Graphics& g)
{
    // Meter mode has no captions to paint.
    if (mode != buttons)
        return;

    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    for (int k = 0; k < 3; ++k)
        g.drawText (captions[k], 0, iconY[k] + iconSize, getWidth(), 14, juce::Justification::centred);
}

void Cfxinfobox::resized()
{
    if (mode == buttons)
    {
        // Icons are centred horizontally: on a 50 px strip x = (50 - 36) / 2 = 7.
        const int x = (getWidth() - iconSize) / 2;
        saveButton->setBounds (x, iconY[0], iconSize, iconSize);
        loadButton->setBounds (x, iconY[1], iconSize, iconSize);
        linkButton->setBounds (x, iconY[2], iconSize, iconSize);
        // The page button sits 26 px above the bottom but never below y 184, and keeps 2 px inside
        // the strip.
        page.setBounds (2, juce::jmin (184, getHeight() - 26), juce::jmin (39, getWidth() - 4), 24);
    }
    else
    {
        // Tap follows the same bottom rule. The meter fills from y 4 to 8 px above tap, capped at
        // 170 px, e.g. a 200 px strip gives tapY 174 and a 166 px meter.
        const int tapY = juce::jmin (184, getHeight() - 26);
        levels.setBounds (2, 4, getWidth() - 4, juce::jmin (170, tapY - 8));
        tap.setBounds (2, tapY, juce::jmin (43, getWidth() - 4), 24);
    }
}
