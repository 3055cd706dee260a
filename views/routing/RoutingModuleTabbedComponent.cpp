/*
 * Draws the tab icons and keeps the tab-to-page map for the In/Out window's tabs. addPage appends
 * a tab for one routing page and records that page's index in pages at the tab's position, then
 * sets the page's icon before the tab title. pageOfTab reads that map back, so a tab index and a
 * page index differ whenever the model family skips pages. Icons are drawn on first request into a
 * function-local cache that every instance shares. resized lets the base class lay out the bar and
 * then shortens it.
 */
#include "views/routing/RoutingModuleTabbedComponent.h"

#include "views/routing/RoutingTable.h"

#include "app/controls/DefaultLookAndFeel.h"

namespace
{
    constexpr juce::uint32 tabColour = 0xff3e3e3e;

    /** A socket: a ring with the pins of an input jack. */
    void drawSocket (juce::Graphics& g, juce::Rectangle<float> r)
    {
        g.drawEllipse (r, 2.0f);
        const auto c = r.getCentre();
        // Two 4 px dots sit 5 px either side of the centre, just above it, and a third dot sits
        // below the centre.
        for (float dx : { -5.0f, 5.0f })
            g.fillEllipse (c.x + dx - 2.0f, c.y - 4.0f, 4.0f, 4.0f);
        g.fillEllipse (c.x - 2.0f, c.y + 3.0f, 4.0f, 4.0f);
    }

    /** A plug with the three prongs of a serial bus. */
    void drawPlug (juce::Graphics& g, juce::Rectangle<float> r)
    {
        // reduced (4, 9) makes the body flatter than the icon area. The two 4 px squares inside
        // lie 3 to 7 px either side of the centre.
        g.drawRoundedRectangle (r.reduced (4.0f, 9.0f), 2.0f, 2.0f);
        const auto c = r.getCentre();
        g.fillRect (c.x - 7.0f, c.y - 2.0f, 4.0f, 4.0f);
        g.fillRect (c.x + 3.0f, c.y - 2.0f, 4.0f, 4.0f);
    }

    void drawArrow (juce::Graphics& g, juce::Rectangle<float> r, bool in)
    {
        const float y = r.getCentreY();
        // With in set, the arrow runs from the left edge to the centre and points inward;
        // otherwise it runs from the centre to the right edge and points outward.
        const juce::Line<float> line (in ? r.getX() : r.getCentreX(), y, in ? r.getCentreX() : r.getRight(), y);
        g.drawArrow (line, 2.0f, 8.0f, 8.0f);
    }

    void drawHeadphones (juce::Graphics& g, juce::Rectangle<float> r)
    {
        juce::Path band;
        // JUCE arc angles start at the top and run clockwise, so -halfPi to halfPi is the upper
        // half circle of radius 10. It is centred 2 px below the middle, and the two ear pads hang
        // from its ends.
        band.addCentredArc (r.getCentreX(), r.getCentreY() + 2.0f, 10.0f, 10.0f, 0.0f,
                            -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
        g.strokePath (band, juce::PathStrokeType (2.0f));
        g.fillRoundedRectangle (r.getCentreX() - 12.0f, r.getCentreY() + 1.0f, 5.0f, 9.0f, 2.0f);
        g.fillRoundedRectangle (r.getCentreX() + 7.0f, r.getCentreY() + 1.0f, 5.0f, 9.0f, 2.0f);
    }

    void drawSpeaker (juce::Graphics& g, juce::Rectangle<float> r)
    {
        const auto c = r.getCentre();
        juce::Path p;
        p.addRectangle (c.x - 10.0f, c.y - 4.0f, 5.0f, 8.0f);
        // The two triangles fill the cone, which widens from the box at x - 5 to its mouth at x +
        // 3.
        p.addTriangle (c.x - 5.0f, c.y - 4.0f, c.x + 3.0f, c.y - 10.0f, c.x + 3.0f, c.y + 10.0f);
        p.addTriangle (c.x - 5.0f, c.y - 4.0f, c.x - 5.0f, c.y + 4.0f, c.x + 3.0f, c.y + 10.0f);
        g.fillPath (p);
        juce::Path wave;
        // The angles 0.6 to pi - 0.6 put a short arc on the right of the cone mouth as the sound
        // wave.
        wave.addCentredArc (c.x + 3.0f, c.y, 8.0f, 8.0f, 0.0f, 0.6f, juce::MathConstants<float>::pi - 0.6f, true);
        g.strokePath (wave, juce::PathStrokeType (1.5f));
    }

    juce::Image drawIcon (int page)
    {
        constexpr int s = RoutingModuleTabbedComponent::iconSize;
        // The image is cleared to transparent, so only the rounded tile shows.
        juce::Image image (juce::Image::ARGB, s, s, true);
        juce::Graphics g (image);
        const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) s, (float) s).reduced (3.0f);

        g.setColour (juce::Colour (0xff1d1d1d));
        g.fillRoundedRectangle (area, 5.0f);
        g.setColour (juce::Colour (DefaultLookAndFeel::accent));
        g.drawRoundedRectangle (area, 5.0f, 1.0f);

        const auto inner = area.reduced (5.0f);
        switch (page)
        {
            case RoutingTable::input:      drawSocket (g, inner.reduced (2.0f)); break;
            case RoutingTable::usbReturns: drawPlug (g, inner); drawArrow (g, inner.withTrimmedTop (16.0f), true); break;
            case RoutingTable::usbSends:   drawPlug (g, inner); drawArrow (g, inner.withTrimmedTop (16.0f), false); break;
            case RoutingTable::strabo:     drawHeadphones (g, inner); break;
            // The socket is drawn on a 12 px strip at the left, and the arrow leads out from the
            // centre to the right edge.
            case RoutingTable::auxOut:     drawArrow (g, inner, false); drawSocket (g, inner.withWidth (12.0f).reduced (0.0f, 6.0f)); break;
            // Main Out takes this case.
            default:                       drawSpeaker (g, inner); break;
        }
        return image;
    }
}

RoutingModuleTabbedComponent::RoutingModuleTabbedComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setName ("RoutingModuleTabbedComponent");
    setTabBarDepth (tabDepth);
    setOutline (0);
}

RoutingModuleTabbedComponent::~RoutingModuleTabbedComponent() = default;

juce::Image RoutingModuleTabbedComponent::icon (int pageIndex)
{
    // The cache lasts for the whole run. An out-of-range index is clamped, so -1 gets the Input
    // icon and 9 gets the Main Out icon.
    static juce::Image icons[RoutingTable::numPages];
    const int p = juce::jlimit (0, RoutingTable::numPages - 1, pageIndex);
    if (icons[p].isNull())
        icons[p] = drawIcon (p);
    return icons[p];
}

void RoutingModuleTabbedComponent::addPage (int pageIndex, juce::Component* page)
{
    // false means the tab never deletes page, so the page's owner must outlive the tab.
    addTab (RoutingTable::pageName (pageIndex), juce::Colour (tabColour), page, false);
    // This is appended in the same order as the tabs, which lets pageOfTab map a tab to its page.
    pages.add (pageIndex);

    auto* picture = new juce::ImageComponent ("icon");
    picture->setImage (icon (pageIndex), juce::RectanglePlacement::centred);
    picture->setSize (iconSize, iconSize);
    // Clicks pass through the picture to the tab button under it.
    picture->setInterceptsMouseClicks (false, false);
    // The tab just added is the last one.
    if (auto* button = getTabbedButtonBar().getTabButton (getNumTabs() - 1))
        button->setExtraComponent (picture, juce::TabBarButton::beforeText);   // the button owns it
}

int RoutingModuleTabbedComponent::pageOfTab (int tab) const noexcept
{
    return juce::isPositiveAndBelow (tab, pages.size()) ? pages[tab] : -1;
}

void RoutingModuleTabbedComponent::resized()
{
    juce::TabbedComponent::resized();
    auto& bar = getTabbedButtonBar();
    // The base class gives the bar the full width. It is then cut to at most tabBarLength (596
    // px), which leaves the strip to its right uncovered for the module's headings and buttons.
    bar.setBounds (bar.getBounds().withWidth (juce::jmin (bar.getWidth(), tabBarLength)));
}
