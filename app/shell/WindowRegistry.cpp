/*
 * Owns the utility windows in slots indexed by WindowIndex; each is created at its first show and
 * deleted at its close. For every window it keeps an open flag and a window-state text in the
 * local preferences entries, and restores the bounds from that text at each show. It also starts
 * and stops the meter streams and the RTA page tied to those windows. Section windows get a new
 * section component at each opening. Effect windows are routed through the effect units, which
 * call back into showEffectWindow. A show creates the window, installs its section, sizes it,
 * restores its bounds, shows it, adds keys, applies on-top and subscribes; a close clears the
 * flag, deletes and drops unused meters.
 */
#include "app/shell/WindowRegistry.h"
#include "model/MeterStreams.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainContentComponent.h"
#include "app/meters/MainSoloMeter.h"
#include "link/OscSub.h"
#include "views/setup/ConnectPage.h"
#include "app/controls/TreeText.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include "views/effects/EffectComponent.h"
#include "views/mixer/BusSection.h"
#include "views/mixer/DcaSection.h"
#include "views/mixer/MainSection.h"
#include "views/mixer/UserSection.h"
#include "views/recorder/RecorderControl.h"
#include "views/routing/RoutingModule.h"
#include "views/rta/RtaPage.h"
#include "views/setup/SetupModule.h"
#include "views/snapshots/SceneModule.h"

namespace
{

    // Assumes the mixer root exists whenever a preference is read.
    Clocalprefs& prefs() { return *getMixerRoot()->localprefs; }
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }

    bool isSectionWindow (int index)
    {
        return index == WindowIndex::buses || index == WindowIndex::dcas
            || index == WindowIndex::user1 || index == WindowIndex::user2;
    }

    bool isEffectWindow (int index) { return index >= WindowIndex::fx1 && index <= WindowIndex::fx4; }

    /** The area of the display that holds the window (the main display when none does). */
    juce::Rectangle<int> displayAreaOf (const juce::Component& window)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        if (const auto* d = displays.getDisplayForRect (window.getScreenBounds()))
            return d->userArea;
        if (const auto* d = displays.getPrimaryDisplay())
            return d->userArea;
        // This fixed rectangle is used only when no display can be found at all.
        return { 0, 0, 1024, 768 };
    }
}

//==============================================================================
WindowRegistry::WindowRegistry (MainContentComponent& o) : owner (o)
{
    // The effect units show and hide their windows through this callback; the destructor clears it
    // first, so no call reaches a registry being torn down.
    owner.getMixerPage().getEffectUnits().setWindowHost ([this] (int unit, bool show) { return showEffectWindow (unit, show); });
}

WindowRegistry::~WindowRegistry()
{
    owner.getMixerPage().getEffectUnits().setWindowHost (nullptr);
    // The windows go before the sections, so no window still holds a section as non-owned content
    // when the section is deleted.
    for (auto& slot : slots)
        slot.reset();

    busSection.reset();
    dcaSection.reset();
    for (auto& s : userSections)
        s.reset();
}

Cwindowstate& WindowRegistry::entry (int index)
{
    // An out-of-range index is clamped, so it reaches the first or last entry instead of indexing
    // past the array.
    return *prefs().windowState[juce::jlimit (0, WindowIndex::count - 1, index)];
}

void WindowRegistry::storeState (int index, const juce::String& text)
{
    // The text is converted by TreeText for storage, and savedState converts it back for display.
    const auto bytes = TreeText::toBytes (text);
    entry (index).state->setString (bytes.data(), static_cast<int> (bytes.size()));
}

juce::String WindowRegistry::savedState (int index)
{
    return TreeText::toDisplay (entry (index).state->getString().c_str());
}

int WindowRegistry::openFlag (int index)
{
    // The entry's `actpage` step serves as the open flag: restoreWindowBounds sets it to 1 and a
    // close sets it to 0.
    return entry (index).actpage->getStep();
}

void WindowRegistry::setOpenFlag (int index, int value)
{
    entry (index).actpage->setStep (value);
}

// An empty rectangle (sections, RTA, main) means the size comes from elsewhere. The compact
// preferences choose the smaller Snapshots and recorder sizes.
juce::Rectangle<int> WindowRegistry::fixedSize (int index)
{
    switch (index)
    {
        case WindowIndex::setup:    return { 600, 406 };
        case WindowIndex::routing:  return { 880, 558 };
        case WindowIndex::scenes:   return isOn (prefs().snapcompact) ? juce::Rectangle<int> (380, 348) : juce::Rectangle<int> (720, 564);
        case WindowIndex::recorder: return isOn (prefs().reccompact) ? juce::Rectangle<int> (380, 348) : juce::Rectangle<int> (880, 460);
        case WindowIndex::meter:    return { 128, 270 };
        case WindowIndex::fx1: case WindowIndex::fx2: case WindowIndex::fx3: case WindowIndex::fx4:
            return { EffectComponent::windowWidth, EffectComponent::windowHeight };
        default:                    return {};
    }
}

UtilityWindow* WindowRegistry::getWindow (int index) const noexcept
{
    // Index 0, the main window, never has a slot and always yields nullptr.
    return index > 0 && index < WindowIndex::count ? slots[index].get() : nullptr;
}

UserSection* WindowRegistry::getUserSection (int list) const noexcept
{
    return list >= 0 && list < numUserLists ? userSections[list].get() : nullptr;
}

// Section windows and effect windows have no page here; they get their content elsewhere.
juce::Component* WindowRegistry::pageOf (int index) const
{
    switch (index)
    {
        case WindowIndex::setup:    return &owner.getSetupModule();
        case WindowIndex::routing:  return &owner.getRoutingModule();
        case WindowIndex::scenes:   return &owner.getSceneModule();
        case WindowIndex::recorder: return &owner.getRecorderControl();
        case WindowIndex::rta:      return &owner.getRtaPage();
        case WindowIndex::meter:    return &owner.getMainSoloMeter();
        default:                    return nullptr;
    }
}

void WindowRegistry::subscribe (int stream)
{
    owner.getSubscriptions().subscribeMeters (stream);
}

void WindowRegistry::dropUnusedDcaMeters()
{
    // The DCA levels stay while another DCA or User window or a DCA as bus master shows them.
    for (int index : { WindowIndex::dcas, WindowIndex::user1, WindowIndex::user2 })
        if (isOpen (index))
            return;
    // A bus master step at or above firstDcaMaster shows DCA levels, so the stream is kept.
    if (getLocalRoot()->busmaster->getStep() >= MainSection::firstDcaMaster)
        return;
    owner.getSubscriptions().unsubscribeMeters (MeterStream::dca);
}

//==============================================================================
std::unique_ptr<UtilityWindow> WindowRegistry::createWindow (int index)
{
    std::unique_ptr<UtilityWindow> w;
    switch (index)
    {
        case WindowIndex::setup:    w = std::make_unique<SetupWindow> (*this); break;
        case WindowIndex::routing:  w = std::make_unique<RoutingWindow> (*this); break;
        case WindowIndex::scenes:   w = std::make_unique<SceneWindow> (*this); break;
        case WindowIndex::recorder: w = std::make_unique<RecorderWindow> (*this); break;
        case WindowIndex::rta:      w = std::make_unique<RtaWindow> (*this); break;
        case WindowIndex::buses:    w = std::make_unique<BusesWindow> (*this); break;
        case WindowIndex::dcas:     w = std::make_unique<DcasWindow> (*this); break;
        case WindowIndex::user1:    w = std::make_unique<UserWindow> (*this, 0); break;
        case WindowIndex::user2:    w = std::make_unique<UserWindow> (*this, 1); break;
        case WindowIndex::meter:    w = std::make_unique<MainMeterWindow> (*this); break;
        default:
            if (isEffectWindow (index))
                w = std::make_unique<EffectWindow> (*this, index - WindowIndex::fx1);
            break;
    }

    // An index with no window class yields nullptr, and showWindow then does nothing.
    if (w == nullptr)
        return w;

    // Effect windows get their content from the effect units once shown.
    if (auto* page = pageOf (index))
        w->setContentNonOwned (page, false);

    // The RTA gets 780 by 424 at creation; the section windows are sized from their sections in
    // showSection.
    if (const auto size = fixedSize (index); ! size.isEmpty())
        w->setSize (size.getWidth(), size.getHeight());
    else if (index == WindowIndex::rta)
        w->setSize (780, 424);

    return w;
}

void WindowRegistry::fitToSection (UtilityWindow& window, juce::Component& section, bool keepWidth)
{
    const auto frame = window.getContentComponentBorder();
    // Example: a section 400 wide in a frame 8 wide on the left and right together gives a window
    // 408 wide; keepWidth keeps the current width instead.
    const int width = keepWidth ? window.getWidth() : section.getWidth() + frame.getLeftAndRight();
    window.setSize (width, section.getHeight() + frame.getTopAndBottom());
}

void WindowRegistry::showSection (UtilityWindow& window, int index)
{
    // A new section at every opening; the earlier one goes once the new one shows.
    std::unique_ptr<juce::Component> previous;
    juce::Component* section = nullptr;

    if (index == WindowIndex::buses)
    {
        // The old section lives on in previous until the window shows the new one.
        previous = std::move (busSection);
        busSection = std::make_unique<BusSection> (owner.getMixerPage());
        section = busSection.get();
    }
    else if (index == WindowIndex::dcas)
    {
        previous = std::move (dcaSection);
        dcaSection = std::make_unique<DcaSection>();
        section = dcaSection.get();
    }
    else
    {
        const int list = index - WindowIndex::user1;
        previous = std::move (userSections[list]);
        userSections[list] = std::make_unique<UserSection> (list, &owner.getMixerPage());
        auto* user = userSections[list].get();
        // A new count or showmix gives the section a new size; the window takes all of it.
        user->onSizeChanged = [this, index, user]
        {
            // Only a window still showing this exact section is resized; a replaced section's
            // callback does nothing.
            if (auto* w = getWindow (index); w != nullptr && w->getContentComponent() == user)
                fitToSection (*w, *user, false);
        };
        section = user;
    }

    // The window takes the section's size (plus its title bar), not the other way round.
    window.setContentNonOwned (section, true);
    // Deleted only now, when the window no longer refers to it.
    previous.reset();

    if (index == WindowIndex::user1 || index == WindowIndex::user2)
        userSections[index - WindowIndex::user1]->rebuildSlots();
}

void WindowRegistry::openWindow (int index, bool show)
{
    // The main window and out-of-range indices are ignored.
    if (index <= 0 || index >= WindowIndex::count)
        return;

    if (isEffectWindow (index))
    {
        // The effect units decide, and reach back into this registry through showEffectWindow.
        owner.getMixerPage().getEffectUnits().openEffectWindow (index - WindowIndex::fx1, show);
        return;
    }

    if (! show)
    {
        // Setup and In/Out: a false flag presses the open window's close button.
        if (isOpen (index))
            closeWindow (index);
        return;
    }

    showWindow (index);
}

juce::DocumentWindow* WindowRegistry::showEffectWindow (int unit, bool show)
{
    // Only units 0 to 3 have windows.
    if (unit < 0 || unit > WindowIndex::fx4 - WindowIndex::fx1)
        return nullptr;

    const int index = WindowIndex::fx1 + unit;
    if (! show)
    {
        // Closing a window that is not open does nothing.
        closeWindow (index);
        return nullptr;
    }
    return showWindow (index);
}

UtilityWindow* WindowRegistry::showWindow (int index)
{
    auto& slot = slots[index];
    // An existing window is reused; the steps below run again at every show.
    if (slot == nullptr)
        slot = createWindow (index);
    if (slot == nullptr)
        return nullptr;

    auto& w = *slot;
    if (isSectionWindow (index))
        showSection (w, index);

    if (index == WindowIndex::rta)
        w.setResizable (true, true);
    else
        w.setResizable (false, false);
    w.setUsingNativeTitleBar (false);
    // Bounds are restored after the section is installed, so the section's size survives the
    // restore.
    restoreWindowBounds (w, index);

    w.setVisible (true);
    // The windows that swallow keys keep the shortcuts out, since the key
    // mappings, as a key listener, would see every key before the window.
    if (! w.swallowsKeys())
        w.addKeyListener (MainCommandManager::get().getKeyMappings());
    w.applyOnTop();
    w.toFront (true);

    switch (index)
    {
        case WindowIndex::dcas:
        case WindowIndex::user1:
        case WindowIndex::user2:
            subscribe (MeterStream::dca);
            break;
        case WindowIndex::recorder:
            subscribe (MeterStream::recorder);
            break;
        case WindowIndex::rta:
            applyRtaCompact();
            // The RTA page is started at every show and stopped in closeWindow.
            owner.getRtaPage().start();
            break;
        case WindowIndex::meter:
            owner.getMainSoloMeter().refreshMeters();
            break;
        case WindowIndex::fx1: case WindowIndex::fx2: case WindowIndex::fx3: case WindowIndex::fx4:
            // Asked for while offline too: the stream then comes when the synchronisation ends.
            subscribe (MeterStream::fx);
            break;
        default:
            break;
    }
    return &w;
}

void WindowRegistry::closeWindow (int index)
{
    if (! isOpen (index))
        return;

    // The flag is cleared first; the window's destructor then stores its place and size.
    setOpenFlag (index, 0);
    deleteWindow (index);

    if (index == WindowIndex::dcas || index == WindowIndex::user1 || index == WindowIndex::user2)
        dropUnusedDcaMeters();

    // The spectrum stream goes with the window; the channel page in front
    // takes the analyser back.
    if (index == WindowIndex::rta)
        owner.getRtaPage().stop();
}

void WindowRegistry::deleteWindow (int index)
{
    // Indices without a live window are ignored.
    if (index <= 0 || index >= WindowIndex::count || slots[index] == nullptr)
        return;

    // Out of the slot first, so nothing reaches a window that is being deleted.
    auto w = std::move (slots[index]);
    // During shutdown the command manager may already be gone, and then there is no key listener
    // to remove.
    if (MainCommandManager::exists())
        w->removeKeyListener (MainCommandManager::get().getKeyMappings());
    w.reset();
}

void WindowRegistry::restoreWindowBounds (UtilityWindow& window, int index)
{
    const auto text = savedState (index);

    // A stored text no longer than shortestState counts as none, and the window is centred at its
    // current size on its display.
    if (text.length() <= shortestState)
    {
        window.setBounds (displayAreaOf (window).withSizeKeepingCentre (window.getWidth(), window.getHeight()));
    }
    else
    {
        // Windows that fit their section keep the section's size at the restored place.
        auto* section = isSectionWindow (index) ? window.getContentComponent() : nullptr;
        // The section's size is saved here because restoring the state can resize the window and
        // its content.
        const auto sectionSize = section != nullptr ? section->getLocalBounds() : juce::Rectangle<int>();

        window.restoreWindowStateFromString (text);
        // Fixed-size windows take their fixed size back after the restore; effect windows keep the
        // restored size.
        if (const auto size = fixedSize (index); ! size.isEmpty() && ! isEffectWindow (index))
            window.setSize (size.getWidth(), size.getHeight());
        if (section != nullptr)
            section->setSize (sectionSize.getWidth(), sectionSize.getHeight());
    }

    // The flag is written only when it is not already 1.
    if (openFlag (index) != 1)
        setOpenFlag (index, 1);
}

void WindowRegistry::applyOnTopSwitch (const void* onTopSwitch)
{
    // Switches are matched by pointer, so one shared switch, such as the effect windows' switch 0,
    // updates every window that uses it.
    for (int index = 1; index < WindowIndex::count; ++index)
        if (auto* w = getWindow (index); w != nullptr && w->getOnTopSwitch() == onTopSwitch)
            w->applyOnTop();
}

void WindowRegistry::applyRtaCompact()
{
    auto* w = getWindow (WindowIndex::rta);
    if (w == nullptr)
        return;

    if (isOn (prefs().rtacompact))
    {
        // Compact mode uses small limits and the size kept in rtaCompactSize.
        w->setResizeLimits (300, 100, 10000, 10000);
        w->setSize (rtaCompactSize.getWidth(), rtaCompactSize.getHeight());
    }
    else
    {
        // Leaving compact mode stores the current size before the window returns to 780 by 424.
        rtaCompactSize = w->getLocalBounds();
        w->setResizeLimits (620, 230, 10000, 10000);
        w->setSize (780, 424);
    }
}

void WindowRegistry::reapplyWindowSizes()
{
    for (int index = 1; index < WindowIndex::count; ++index)
    {
        auto* w = getWindow (index);
        if (w == nullptr)
            continue;

        if (isEffectWindow (index))
            w->setSize (EffectComponent::windowWidth, EffectComponent::rescaledHeight);
        else if (const auto size = fixedSize (index); ! size.isEmpty())
            w->setSize (size.getWidth(), size.getHeight());
        else if (index == WindowIndex::buses && busSection != nullptr)
            fitToSection (*w, *busSection, true);
        else if (index == WindowIndex::dcas && dcaSection != nullptr)
            fitToSection (*w, *dcaSection, true);
        else if ((index == WindowIndex::user1 || index == WindowIndex::user2) && userSections[index - WindowIndex::user1] != nullptr)
            fitToSection (*w, *userSections[index - WindowIndex::user1], false);
    }
}

void WindowRegistry::closeAllWindows (bool reset)
{
    auto& desktop = juce::Desktop::getInstance();
    // The scale is reset and the sizes reapplied before any window is deleted, so each destructor
    // stores unscaled bounds.
    if (desktop.getGlobalScaleFactor() != 1.0f)
    {
        desktop.setGlobalScaleFactor (1.0f);
        reapplyWindowSizes();
    }

    static constexpr int order[] = {
        WindowIndex::setup, WindowIndex::scenes, WindowIndex::routing, WindowIndex::recorder,
        WindowIndex::rta, WindowIndex::meter, WindowIndex::buses, WindowIndex::dcas,
        WindowIndex::user1, WindowIndex::user2,
        WindowIndex::fx1, WindowIndex::fx2, WindowIndex::fx3, WindowIndex::fx4
    };

    for (int index : order)
        deleteWindow (index);
    // With every window gone, the DCA stream stays only while the bus master is a DCA.
    dropUnusedDcaMeters();

    if (reset)
    {
        // A reset clears every entry, main included; the empty state makes each window open
        // centred next time.
        for (int index = 0; index < WindowIndex::count; ++index)
        {
            setOpenFlag (index, 0);
            storeState (index, {});
        }
    }
}

void WindowRegistry::restoreWindowsAtStart()
{
    if (isOn (prefs().winrestore))
    {
        // For Setup and In/Out, a zero flag passes false, which closes the window if it is open.
        openWindow (WindowIndex::setup, openFlag (WindowIndex::setup) != 0);
        openWindow (WindowIndex::routing, openFlag (WindowIndex::routing) != 0);

        static constexpr int order[] = {
            WindowIndex::buses, WindowIndex::dcas, WindowIndex::user1, WindowIndex::user2,
            WindowIndex::fx1, WindowIndex::fx2, WindowIndex::fx3, WindowIndex::fx4,
            WindowIndex::meter, WindowIndex::rta
        };

        for (int index : order)
            if (openFlag (index) > 0)
                openWindow (index);

        // Snapshots and the recorder never reopen by themselves.
        setOpenFlag (WindowIndex::scenes, 0);
        setOpenFlag (WindowIndex::recorder, 0);
    }
    else
    {
        // With restoring off, every flag is cleared, but the stored places and sizes are kept.
        for (int index = 1; index < WindowIndex::count; ++index)
            setOpenFlag (index, 0);
    }
}
