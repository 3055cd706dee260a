/*
 * Builds the console page: a tab component holding the channel mixer, eight per-channel editor
 * pages and the meter page, with an icon button on each tab, above a row of channel strips. Every
 * tab change, whether from the bar, an icon, Escape or the stored local tab, runs through
 * tabChanged. That method stores the tab, syncs the icons, rebinds the page to the selected
 * channel and re-requests meter streams through the subscriber hook. Incoming records are sorted
 * by code: meter and tick records go to meters, pages and effects, and change records go to the
 * strips, the mixer, the pages and the effects.
 */
#include "views/mixer/FaderSection.h"
#include "model/MeterStreams.h"

#include "views/mixer/MixerIcons.h"
#include "views/mixer/NameColourSelector.h"
#include "views/channel/ChannelCompressor.h"
#include "views/channel/ChannelDetails.h"
#include "views/channel/ChannelEffect.h"
#include "views/channel/ChannelEq.h"
#include "views/channel/ChannelGate.h"
#include "views/channel/ChannelInput.h"
#include "views/channel/ChannelOutput.h"
#include "views/channel/ChannelSends.h"
#include "link/OscSub.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr juce::uint32 tabColour = 0xff3e3e3e;
    constexpr int iconSize = 36;

    // Meter streams: 0 the selected channel, 1 the mix, 2 inputs, 3 effects,
    // 5 KESA STRABO sends, 6 dynamics reduction, 7 automix reduction.

    Clocal& local() { return *getLocalRoot(); }

    /** Kinds of the strip sections, whose records carry the strip index. */
    bool isStripSectionKind (int kind)
    {
        // Relies on the NodeKind values from inputChannel to automix being contiguous. stripConfig
        // falls inside that range but is excluded, so its records reach every strip.
        return kind >= NodeKind::inputChannel && kind <= NodeKind::automix && kind != NodeKind::stripConfig;
    }
}

juce::StringArray FaderSection::tabNames()
{
    return { "Mixer", "Channel", "Input", "Gate", "EQ", "Comp", "Sends", "Main", "FX", "Meter" };
}

FaderSection::FaderSection()
{
    setName ("FaderSection");
    setWantsKeyboardFocus (true);

    // Adding the first tab makes it current, which would overwrite the stored tab.
    const int initialTab = juce::jlimit (0, numTabs - 1, getLocalRoot() != nullptr ? local().chntab->getStep() : 0);

    tabs.setTabBarDepth (tabBarDepth);
    tabs.setOutline (0);
    const auto names = tabNames();
    for (int t = 0; t < numTabs; ++t)
    {
        juce::Component* page = nullptr;
        // Mixer and Meter use member components. Only tabs 1-8 get a heap page, so channelPages
        // keeps slots 0 and 9 empty.
        if (t == mixerTab)
            page = &mixer;
        else if (t == meterTab)
            page = &meterPage;
        else
        {
            channelPages[(size_t) t] = makeChannelPage (t);
            // Each channel page fills the area above the strips: the strip row's width by stripsY
            // less the tab bar.
            channelPages[(size_t) t]->setSize (ChannelMixer::numStrips * ChannelStrip::stripWidth, stripsY - tabBarDepth);
            page = channelPages[(size_t) t].get();
        }
        tabs.addTab (names[t], juce::Colour (tabColour), page, false);

        // The pointer kept in tabIcons is used only to toggle the icon's state and to remove the
        // listener in the destructor.
        auto* icon = new iButton();
        icon->setImages (MixerIcons::tabIcon (t, false), MixerIcons::tabIcon (t, true));
        icon->setSize (iconSize, iconSize);
        icon->addListener (this);
        tabIcons[t] = icon;
        tabs.getTabbedButtonBar().getTabButton (t)->setExtraComponent (icon, juce::TabBarButton::beforeText);
    }
    // Lets the mixer page switch tabs through the same range-checked path as the icons and Escape.
    mixer.onSelectTab = [this] (int tab) { selectTab (tab); };
    addAndMakeVisible (tabs);

    // Reset so the explicit tabChanged() below cannot be skipped as a repeat, even if adding the
    // tabs already reported a tab.
    shownTab = -1;
    tabs.setCurrentTabIndex (initialTab, false);
    tabChanged();

    // Strips are created after the first tabChanged() run, which does not touch them. The meter
    // subscriber is still empty at that point, so that run requests no streams.
    for (int k = 0; k < numStrips; ++k)
    {
        strips[k] = std::make_unique<ChannelStrip> (k, this);
        addAndMakeVisible (*strips[k]);
    }
    setSize (pageWidth, pageHeight);
}

std::unique_ptr<ChannelPage> FaderSection::makeChannelPage (int tab)
{
    switch (tab)
    {
        case channelTab: return std::make_unique<ChannelDetails>();
        case eqTab:      return std::make_unique<ChannelEq>();
        case gateTab:    return std::make_unique<ChannelGate>();
        case compTab:    return std::make_unique<ChannelCompressor>();
        case inputTab:   return std::make_unique<ChannelInput>();
        case fxTab:      return std::make_unique<ChannelEffect> (effects);
        case sendsTab:   return std::make_unique<ChannelSends>();
        case mainTab:    return std::make_unique<ChannelOutput>();
        default:
            // Any tab without a dedicated page gets a placeholder labelled with the tab's name.
            return std::make_unique<ChannelPagePlaceholder> (tabNames()[tab]);
    }
}

FaderSection::~FaderSection()
{
    // Null slots are skipped. Listeners are removed here, before the tab buttons that hold the
    // icons are destroyed with the members.
    for (auto* icon : tabIcons)
        if (icon != nullptr)
            icon->removeListener (this);
}

void FaderSection::setSubscriptions (OscSub* subscriptions)
{
    // Passing nullptr detaches both the effect units' tick hook and the meter hook, so later tab
    // changes subscribe nothing.
    if (subscriptions == nullptr)
    {
        meterSubscriber = nullptr;
        effects.setTickUser (nullptr);
        return;
    }
    // Both lambdas capture the raw pointer, so the subscription object must outlive the section or
    // be detached first with nullptr.
    effects.setTickUser ([subscriptions] (bool wanted) { subscriptions->wantTicks (wanted); });
    meterSubscriber = [subscriptions] (int stream, bool on)
    {
        if (on)
            subscriptions->subscribeMeters (stream);
        else
            subscriptions->unsubscribeMeters (stream);
    };
}

//==============================================================================
void FaderSection::selectTab (int tab)
{
    // Out-of-range indices are ignored. A valid change comes back through Tabs::currentTabChanged
    // into tabChanged.
    if (tab >= 0 && tab < numTabs)
        tabs.setCurrentTabIndex (tab);
}

void FaderSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    tabChanged();
}

void FaderSection::tabChanged()
{
    const int tab = tabs.getCurrentTabIndex();
    // A negative index (no tab) or the tab already shown ends here, so repeated notifications of
    // one change do the work only once.
    if (tab < 0 || tab == shownTab)
        return;
    shownTab = tab;

    // If this write comes back as a change record, handleSectionChange calls selectTab with the
    // same index and the shownTab check above stops it.
    if (getLocalRoot() != nullptr)
        local().chntab->setStep (tab);
    for (int t = 0; t < numTabs; ++t)
        if (tabIcons[t] != nullptr)
            tabIcons[t]->setToggleState (t == tab, juce::dontSendNotification);

    refreshPage (tab);
    // Requested on every tab change, whether or not a stream was already on. For example, leaving
    // Meter for EQ unsubscribes the input and sends streams.
    subscribeTabMeters (tab);

    // The tabs hand the keyboard focus to the new page's first control (a text box there
    // eats Escape); the section keeps it, so Escape still brings the mixer back.
    if (auto* content = tabs.getCurrentContentComponent(); content != nullptr && content->hasKeyboardFocus (true) && isShowing())
        grabKeyboardFocus();
}

void FaderSection::refreshPage (int tab)
{
    // The mixer and the channel pages rebind to local/chan/selidx, while the meter page is only
    // reset.
    if (tab == mixerTab)
        mixer.setChannel (local().chan->selidx->getStep());
    else if (tab == meterTab)
        meterPage.resetAll();
    else if (auto* page = getChannelPage (tab))
        page->setChannel (local().chan->selidx->getStep());
}

void FaderSection::offerToPages (const ChangeRecord& record)
{
    // Every existing page receives every record, including pages of tabs not on screen.
    for (auto& page : channelPages)
        if (page != nullptr)
            page->handleChange (record);
}

void FaderSection::subscribeTabMeters (int tab)
{
    subscribe (MeterStream::channel, true);
    subscribe (MeterStream::fx, true);
    subscribe (MeterStream::automix, true);
    subscribe (MeterStream::input, tab == meterTab);
    subscribe (MeterStream::sends, tab == meterTab);
}

void FaderSection::buttonClicked (juce::Button* button)
{
    // Every icon is compared, and only the one that was clicked changes the tab and its own
    // toggle.
    for (int t = 0; t < numTabs; ++t)
        if (button == tabIcons[t])
        {
            selectTab (t);
            // The icon shows the current tab, not its own clicks.
            tabIcons[t]->setToggleState (tabs.getCurrentTabIndex() == t, juce::dontSendNotification);
        }
}

bool FaderSection::keyPressed (const juce::KeyPress& key)
{
    // Only a bare Escape is consumed. Any other key returns false and is passed on to the parent.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        selectTab (mixerTab);
        return true;
    }
    return false;
}

//==============================================================================
void FaderSection::setSendsBus()
{
    // After reading the bus, setChannel is re-run on each strip with its own index, so its
    // controls rebind to the new sends bus before the repaint.
    sendsBus = local().busmaster->getStep();
    for (auto& s : strips)
    {
        s->setSendsBus (sendsBus);
        s->setChannel (s->getIndex());
        s->repaint();
    }
}

void FaderSection::handleChange (const ChangeRecord& record)
{
    // Meter records are shown on the strips and mixer through showMeters before the pages and
    // effects get the same record.
    if (record.code == 'M')
    {
        showMeters (record);
        offerToPages (record);
        effects.handleChange (record);
        return;
    }
    // Tick records skip the strips and the mixer entirely.
    if (record.code == 'T')
    {
        offerToPages (record);
        effects.handleChange (record);
        return;
    }
    // Any other code, or a change record without a parameter pointer, is dropped.
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    // The name and colour editor is not among the dispatch's receivers.
    NameColourSelector::handleChangeForOpen (record);

    // The section's own strips and mixer are served first, then the pages, then the effect units.
    handleSectionChange (record);
    offerToPages (record);
    effects.handleChange (record);
}

void FaderSection::handleSectionChange (const ChangeRecord& record)
{
    auto* root = getMixerRoot();
    auto& loc = local();

    if (record.kind == NodeKind::action)
    {
        // editname works as a one-shot: a non-zero step is reset to 0 and then the name editor
        // opens over the section for the selected channel. A record for the reset finds step 0 and
        // does nothing.
        auto* editname = root->action->editname;
        if (record.pointer == editname && editname->getStep() != 0)
        {
            editname->setStep (0);
            NameField::openEditor (loc.chan->selidx->getStep(), getScreenBounds().withSizeKeepingCentre (40, 40));
        }
        return;
    }

    if (record.kind == NodeKind::local)
    {
        // Each local parameter is handled on its own and returns. Other local records are ignored,
        // and none of them reach the mixer below except the network status.
        if (record.pointer == loc.busmaster)
        {
            setSendsBus();
            return;
        }
        if (record.pointer == loc.chntab)
        {
            selectTab (loc.chntab->getStep());
            return;
        }
        if (record.pointer == loc.setup->network->status)
        {
            mixer.handleChange (record);   // a connection may bring another model's headamp wiring
            return;
        }
        if (record.pointer == loc.chan->selidx)
        {
            // A new selected channel rebinds the current page, every strip and the mixer, and
            // re-requests the selected-channel stream.
            refreshPage (tabs.getCurrentTabIndex());
            for (auto& s : strips)
                s->handleChange (record);
            mixer.handleChange (record);
            subscribe (MeterStream::channel, true);
        }
        return;
    }

    if (isStripSectionKind (record.kind))
    {
        // Strip-section records carry their strip index. Indices from numStrips (21) up reach only
        // the mixer below.
        if (record.index < numStrips)
            strips[record.index]->handleChange (record);
    }
    else
    {
        for (auto& s : strips)
            s->handleChange (record);
    }
    // The mixer sees every record that gets this far, including strip records outside the row.
    mixer.handleChange (record);
}

void FaderSection::showMeters (const ChangeRecord& record)
{
    const auto* v = static_cast<const int16_t*> (record.pointer);
    if (v == nullptr)
        return;

    // The mix stream is read as one value per input, then returns in pairs from value 16. For
    // example, return r = 2 takes v[20] for meter 0 and v[21] for meter 1 of strip firstReturn +
    // 2.
    if (record.index == MeterStream::mix)
    {
        for (int k = 0; k < Cchannel::numInputs; ++k)
            strips[k]->getFader().setLevel (0, v[k]);
        for (int r = 0; r < 5; ++r)
        {
            strips[Cchannel::firstReturn + r]->getFader().setLevel (0, v[16 + 2 * r]);
            strips[Cchannel::firstReturn + r]->getFader().setLevel (1, v[17 + 2 * r]);
        }
    }
    else if (record.index == MeterStream::automix)
    {
        // Automix reduction gives one value per input strip.
        for (int k = 0; k < Cchannel::numInputs; ++k)
            strips[k]->getFader().setReduction (v[k]);
    }
    else if (record.index == MeterStream::dynamics)
    {
        // Dynamics values are not shown on the strips; only the mixer page gets them.
        mixer.handleChange (record);
    }

    // The meter page is fed only while its tab is current.
    if (tabs.getCurrentTabIndex() == meterTab)
        meterPage.handleChange (record);
}

//==============================================================================
void FaderSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (tabColour));
}

void FaderSection::resized()
{
    const int stripsWidth = ChannelStrip::stripWidth * numStrips;
    // The tabs span exactly the strip row's width and end where the strips begin, at stripsY.
    tabs.setBounds (0, 0, stripsWidth, stripsY);
    for (int k = 0; k < numStrips; ++k)
        strips[k]->setBounds (ChannelStrip::stripWidth * k, stripsY, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
}
