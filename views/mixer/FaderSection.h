#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/ChannelMixer.h"
#include "views/mixer/ChannelStrip.h"
#include "app/meters/MeterIO.h"
#include "app/controls/iButton.h"
#include "model/ChangeRecord.h"
#include "views/channel/ChannelPage.h"
#include "views/effects/EffectUnits.h"

#include <array>
#include <functional>
#include <memory>

class OscSub;

/** The console area of the main window, 1154 x 712: the channel tabs
    ("Mixer", "Channel", "Input", "Gate", "EQ", "Comp", "Sends", "Main", "FX",
    "Meter") above a row of 21 channel strips (inputs 1-16, aux return,
    effect returns 1-4); the main section is placed over its right end by the
    main component.

    The section is the mixer page's receiver of every change, meter and tick
    record: it hands each record to the strips it concerns and offers it to
    every channel page (see ChannelPage for the protocol). The current tab
    mirrors "local/chntab"; a tab change subscribes the selected channel's
    meters (stream 0) and streams 3 and 7, and streams 2 and 5 while the
    "Meter" tab shows.

    Created once with the main window; strips and pages live as long as the
    section. GUI thread only. Owns its tabs, pages, icons (through the tab
    buttons) and strips; the subscription thread is not owned. */
class FaderSection : public juce::Component,
                     public juce::ChangeListener,
                     public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 1154;
    static constexpr int pageHeight = 712;
    static constexpr int numTabs = 10;
    static constexpr int numStrips = 21;
    static constexpr int stripsY = pageHeight - ChannelStrip::stripHeight;
    static constexpr int tabBarDepth = 40;
    enum Tab { mixerTab = 0, channelTab, inputTab, gateTab, eqTab, compTab, sendsTab, mainTab, fxTab, meterTab };

    /** Subscribes (true) or unsubscribes (false) a meter stream. */
    using MeterSubscriber = std::function<void (int stream, bool subscribe)>;

    FaderSection();
    ~FaderSection() override;

    /** The subscription thread that carries the meter subscriptions of tab changes. */
    void setSubscriptions (OscSub* subscriptions);
    /** Replaces the way meter streams are (un)subscribed (tests). */
    void setMeterSubscriber (MeterSubscriber subscriber) { meterSubscriber = std::move (subscriber); }

    /** Every change and meter record of the mixer page. */
    void handleChange (const ChangeRecord& record);

    void selectTab (int tab);
    int getCurrentTab() const { return tabs.getCurrentTabIndex(); }
    static juce::StringArray tabNames();

    /** Reads "local/busmaster" into every strip, rebinds and repaints them. */
    void setSendsBus();
    int getSendsBus() const noexcept { return sendsBus; }

    ChannelStrip& getStrip (int k) noexcept { return *strips[k]; }
    ChannelMixer& getMixer() noexcept { return mixer; }
    MeterIO& getMeterPage() noexcept { return meterPage; }
    /** The channel page of tab 1-8 ("Channel" ... "FX"); nullptr for "Mixer" and "Meter". */
    ChannelPage* getChannelPage (int tab) noexcept { return tab > mixerTab && tab < meterTab ? channelPages[(size_t) tab].get() : nullptr; }
    iButton& getTabIcon (int tab) noexcept { return *tabIcons[tab]; }
    /** The effect units' windows, strips, taps and links (every record reaches them). */
    EffectUnits& getEffectUnits() noexcept { return effects; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Reports tab changes at once (the bar's own change message comes later). */
    class Tabs : public juce::TabbedComponent
    {
    public:
        explicit Tabs (FaderSection& s) : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), section (s) {}
        void currentTabChanged (int, const juce::String&) override { section.changeListenerCallback (&getTabbedButtonBar()); }

    private:
        FaderSection& section;
    };

    void tabChanged();
    void refreshPage (int tab);
    void handleSectionChange (const ChangeRecord& record);
    void offerToPages (const ChangeRecord& record);
    std::unique_ptr<ChannelPage> makeChannelPage (int tab);
    void subscribeTabMeters (int tab);
    void subscribe (int stream, bool on) { if (meterSubscriber) meterSubscriber (stream, on); }
    void showMeters (const ChangeRecord& record);

    // Before the pages: the effects page holds on to it until it goes.
    EffectUnits effects;
    Tabs tabs { *this };
    ChannelMixer mixer;
    std::array<std::unique_ptr<ChannelPage>, numTabs> channelPages;   // tabs 1-8
    MeterIO meterPage;
    iButton* tabIcons[numTabs] {};   // owned by their tab buttons
    std::unique_ptr<ChannelStrip> strips[numStrips];
    int sendsBus = ChannelStrip::mainSendsBus;
    int shownTab = -1;
    MeterSubscriber meterSubscriber;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSection)
};
