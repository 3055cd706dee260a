#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"

#include <memory>

/** The "EQ" tab: the parametric page, and for buses and the main bus the
    graphic page, behind a tab bar at the right edge: "PEQ" alone for inputs
    and returns, "PEQ", "GEQ" and "ZEQ" for buses and main (both graphic tabs
    show the graphic page), none for the effect sends, which have no
    equaliser.

    The tab of a bus or main follows its "eq/mode" (0 PEQ, 1 GEQ, 2 ZEQ); a
    tab the user picks is written to "eq/mode". Rebinding never writes it.

    GUI thread only. Owns both pages; parameters are not owned. */
class ChannelEq : public ChannelPage
{
public:
    static constexpr int tabDepth = 30;

    ChannelEq();
    ~ChannelEq() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    juce::TabbedComponent& getTabs() noexcept { return tabs; }
    ChannelPage& getParametricPage() noexcept { return *parametric; }
    ChannelPage& getGraphicPage() noexcept { return *graphic; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    class Tabs : public juce::TabbedComponent
    {
    public:
        explicit Tabs (ChannelEq& o) : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtRight), owner (o) {}
        void currentTabChanged (int tab, const juce::String&) override { owner.tabChosen (tab); }

    private:
        ChannelEq& owner;
    };

    bool hasGraphic() const noexcept;
    void tabChosen (int tab);
    void showTab (int tab);

    int index = 0;
    bool rebinding = false;
    std::unique_ptr<ChannelPage> parametric;
    std::unique_ptr<ChannelPage> graphic;
    Tabs tabs { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelEq)
};
