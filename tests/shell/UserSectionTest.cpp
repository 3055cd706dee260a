// The User 1 and User 2 windows: a user-chosen list of strips from
// "/-localprefs/user1" / "user2", with mixer strips above while showmix is
// on, the chooser of entries and the move pad. Offline in the shown windows
// with mouse events through their peers, the list rules as a table, and end
// to end against the simulated mixer with vorna-cli as the second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "link/OscSub.h"
#include "views/mixer/Cuserchnselect.h"
#include "views/mixer/DcaSection.h"
#include "views/mixer/UserSection.h"
#include "views/mixer/mousePad.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

using namespace shelltest;

namespace
{
    // Each call runs buildModel before dereferencing the mixer root, so these helpers are used
    // here without taking the model from a fixture.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // List 0 is the User 1 list and list 1 the User 2 list, matching openUser, which opens
    // WindowIndex::user1 + list.
    Cuserchannels& userList (int list) { return *prefs().user[list]; }

    /** Sets a list to the given entries; the rest cleared. */
    void setList (int list, const std::vector<int>& entries, bool showMix = true)
    {
        auto& u = userList (list);
        // All maxChannels entries are written, not just the new ones, so entries left over from a
        // longer earlier list read 0; the rules table checks exactly that tail.
        for (int k = 0; k < Cuserchannels::maxChannels; ++k)
            u.channel[k]->setStep (k < (int) entries.size() ? entries[(size_t) k] : 0);
        u.count->setStep ((int) entries.size());
        u.showmix->setStep (showMix ? 1 : 0);
    }

    // Reads only the first count entries, so the cleared tail past the count never appears in the
    // returned list.
    std::vector<int> listOf (int list)
    {
        auto& u = userList (list);
        std::vector<int> v;
        for (int k = 0; k < u.count->getStep(); ++k)
            v.push_back (u.channel[k]->getStep());
        return v;
    }

    // Formats a list as one string, so that EXPECT_EQ on two lists prints both in full on a
    // mismatch; { 2, 9, 3 } becomes "[2 9 3]" and an empty list "[]".
    juce::String text (const std::vector<int>& v)
    {
        juce::StringArray words;
        for (int x : v)
            words.add (juce::String (x));
        return "[" + words.joinIntoString (" ") + "]";
    }

    /** The channels the section shows, slot by slot (36 for a slot without a visible strip). */
    std::vector<int> shownChannels (UserSection& s)
    {
        std::vector<int> v;
        for (int k = 0; k < s.getCount(); ++k)
        {
            auto* strip = s.getStrip (k);
            // A slot whose strip is null or hidden reports UserSection::blank. Tests compare that
            // against 36, the value the lists use for a blank entry.
            v.push_back (strip != nullptr && strip->isVisible() ? s.slotChannel (k) : UserSection::blank);
        }
        return v;
    }

    UserSection& openUser (Editor& editor, int list)
    {
        editor.windows().openWindow (WindowIndex::user1 + list);
        // The window is shown asynchronously, so the message loop runs before the window is
        // raised; raising it lets later clicks sent through its peer land on it.
        pumpFor (50);
        raiseWindow (*editor.windows().getWindow (WindowIndex::user1 + list));
        return *editor.windows().getUserSection (list);
    }

    /** The window fits its section (the frame and title bar around it). */
    bool fitsSection (UtilityWindow& w, UserSection& s)
    {
        // The content border covers the frame and the title bar, so a window that fits has exactly
        // the section's size plus that border on each axis.
        const auto border = w.getContentComponentBorder();
        return w.getWidth() == s.getWidth() + border.getLeftAndRight()
            && w.getHeight() == s.getHeight() + border.getTopAndBottom();
    }

    /** A mouse press and moves through a window's peer, released only when
        asked (to look at the screen in the middle of a drag). */
    class HeldDrag
    {
    public:
        // Peer events use the top-level component's coordinates, so the start point is converted
        // from the target component's local space to the peer's.
        HeldDrag (juce::Component& c, juce::Point<int> from)
            : peer (*c.getPeer()), start (peer.getComponent().getLocalPoint (&c, from).toFloat())
        {
            // A move with no buttons comes first so the mouse is over the target, then the
            // left-button press starts the drag.
            send (start, {});
            send (start, left);
        }
        // The offset is measured from the press point, not from the last move, and the point is
        // kept so that release happens where the drag ended.
        void moveBy (juce::Point<int> offset) { last = start + offset.toFloat(); send (*last, left); }
        // With no moveBy before it, the release happens at the press point, which makes a plain
        // click.
        void release() { send (last.value_or (start), {}); }

    private:
        void send (juce::Point<float> p, juce::ModifierKeys mods)
        {
            // Components that read ModifierKeys::currentModifiers while handling the event see the
            // same buttons as the event itself.
            juce::ModifierKeys::currentModifiers = mods;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += 20);
            // The message loop runs briefly after each event so that repaints and async updates
            // triggered by it take place before the next step.
            pumpFor (5);
        }

        const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
        juce::ComponentPeer& peer;
        juce::Point<float> start;
        std::optional<juce::Point<float>> last;
        // Starts ahead of the current clock and is shared by every instance, so no event is ever
        // stamped earlier than one already sent.
        static inline juce::int64 time = juce::Time::currentTimeMillis() + 400000;
    };

    class UserSectionOffline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The test stops here if the editor never finishes starting; the main window is then
            // made visible so utility windows and peers exist.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // Every window a test may open is closed and any open call-out box is dismissed before
            // the lists are cleared, so the next test starts with empty lists and selection 0.
            editor.windows().closeWindow (WindowIndex::user1);
            editor.windows().closeWindow (WindowIndex::user2);
            editor.windows().closeWindow (WindowIndex::dcas);
            if (auto* box = findCallOut())
                box->dismiss();
            setList (0, {});
            setList (1, {});
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        // Declared before the editor, so it is constructed first and destroyed after it.
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST (UserListRules, AddRemoveAndMoveKeepTheListWhole)
{
    enum Op { add, remove, move };
    // A row gives the list before, the operation with its one or two arguments, the list expected
    // after and whether the call should report a change.
    struct Row { const char* name; std::vector<int> before; Op op; int a; int b; std::vector<int> after; bool changes; };

    std::vector<int> full;
    // Forty entries cycling 0 to 35: entries 36 to 39 are 0 to 3 again, so the list is full and
    // has no blank (36).
    for (int k = 0; k < 40; ++k)
        full.push_back (k % 36);

    // In the move rows the entry is taken out of slot a and put back in at slot b, so moving 0 to
    // 3 in { 1, 2, 3, 4, 5 } gives { 2, 3, 4, 1, 5 }; a target of 3 in a three-entry list is past
    // the last strip and is refused.
    const Row rows[] = {
        { "append an input",                           { 1, 2 },        add,    7,  0, { 1, 2, 7 },        true },
        { "append a DCA",                              { 1 },           add,    33, 0, { 1, 33 },          true },
        { "a 41st entry is refused",                   full,            add,    3,  0, full,               false },
        { "a blank cannot lead the list",              {},              add,    36, 0, {},                 false },
        { "no blank after a blank",                    { 4, 36 },       add,    36, 0, { 4, 36 },          false },
        { "a blank after a channel",                   { 4 },           add,    36, 0, { 4, 36 },          true },
        { "the first of two entries goes",             { 5, 8, 5 },     remove, 5,  0, { 8, 5 },           true },
        { "the only channel after blanks: all go",     { 36, 36, 5 },   remove, 5,  0, {},                 true },
        { "blanks at either end go with it",           { 36, 5, 36, 9, 36 }, remove, 9, 0, { 5 },         true },
        { "a channel not in the list: nothing",        { 1, 2 },        remove, 7,  0, { 1, 2 },           false },
        { "removing from an empty list: nothing",      {},              remove, 7,  0, {},                 false },
        { "move slot 0 to slot 3",                     { 1, 2, 3, 4, 5 }, move, 0,  3, { 2, 3, 4, 1, 5 },  true },
        { "move slot 3 to slot 0",                     { 1, 2, 3, 4, 5 }, move, 3,  0, { 4, 1, 2, 3, 5 },  true },
        { "a move onto its own slot: nothing",         { 1, 2, 3 },     move,   1,  1, { 1, 2, 3 },        false },
        { "a move past the strips: nothing",           { 1, 2, 3 },     move,   0,  3, { 1, 2, 3 },        false },
        { "a move from left of the strips: nothing",   { 1, 2, 3 },     move,   -1, 1, { 1, 2, 3 },        false },
    };

    for (const auto& r : rows)
    {
        // The rules are run on list 1 directly, with no window open; each row starts from its own
        // before list.
        setList (1, r.before);
        // addEntry and removeEntry take a channel number, while moveEntry takes the source and
        // target slots.
        const bool changed = r.op == add ? Cuserchnselect::addEntry (1, r.a)
                           : r.op == remove ? Cuserchnselect::removeEntry (1, r.a)
                           : mousePad::moveEntry (1, r.a, r.b);
        EXPECT_EQ (changed, r.changes) << r.name;
        EXPECT_EQ (text (listOf (1)), text (r.after)) << r.name;
        // Freed entries are cleared.
        for (int k = (int) r.after.size(); k < Cuserchannels::maxChannels; ++k)
            EXPECT_EQ (userList (1).channel[k]->getStep(), 0) << r.name << " entry " << k;
    }
    // Clears list 1 so later tests do not inherit the last row's list.
    setList (1, {});
}

TEST (UserListRules, SlotUnderThePad)
{
    struct Row { int x; int slot; };
    // The expected slots follow a 2-pixel left edge and 47-pixel slots, rounded down: x 49 gives
    // (49 - 2) / 47 = 1, x 1 gives -1, x -50 gives -52 / 47 rounded down = -2, and 2 + 47 * 39
    // starts slot 39.
    const Row rows[] = { { -50, -2 }, { -1, -1 }, { 1, -1 }, { 2, 0 }, { 48, 0 }, { 49, 1 }, { 2 + 47 * 39, 39 } };
    for (const auto& r : rows)
        EXPECT_EQ (mousePad::slotAt (r.x), r.slot) << "x " << r.x;
}

//==============================================================================
TEST_F (UserSectionOffline, SizeFollowsTheCountAndShowmix)
{
    struct Row { int count; bool showMix; int width; int height; };
    // Width is 47 per strip plus 48, but never below 128, so counts 0 and 1 both expect 128, more
    // than 1 * 47 + 48 = 95. Height is 690 with mixer strips and 374 without.
    const Row rows[] = {
        { 0, true, 128, 690 }, { 1, true, 128, 690 }, { 1, false, 128, 374 },
        { 2, true, 2 * 47 + 48, 690 }, { 12, false, 12 * 47 + 48, 374 }, { 40, true, 40 * 47 + 48, 690 },
    };
    for (const auto& r : rows)
    {
        std::vector<int> entries;
        // k % 32 keeps every entry below 32, so each slot holds a channel that also gets a mixer
        // strip when showmix is on.
        for (int k = 0; k < r.count; ++k)
            entries.push_back (k % 32);
        setList (0, entries, r.showMix);
        pumpFor (30);
        auto& section = openUser (editor, 0);
        EXPECT_EQ (section.getName(), "User Section");
        EXPECT_EQ (section.getWidth(), r.width) << "count " << r.count;
        EXPECT_EQ (section.getHeight(), r.height) << "count " << r.count;
        EXPECT_TRUE (fitsSection (*editor.windows().getWindow (WindowIndex::user1), section)) << "count " << r.count;
        // Both buttons sit 42 pixels in from the right edge, so they move with the width: at count
        // 12, 12 * 47 + 48 = 612 puts them at x 570.
        EXPECT_EQ (section.getSelectButton().getBounds(), juce::Rectangle<int> (r.width - 42, 6, 36, 36));
        EXPECT_EQ (section.getMixButton().getBounds(), juce::Rectangle<int> (r.width - 42, 110, 36, 36));
        int strips = 0, mixStrips = 0;
        // Every one of the maxSlots slots is counted, so a slot past the count that still showed a
        // strip would make the totals too high.
        for (int k = 0; k < UserSection::maxSlots; ++k)
        {
            strips += section.getStrip (k) != nullptr && section.getStrip (k)->isVisible() ? 1 : 0;
            mixStrips += section.getMixStrip (k) != nullptr && section.getMixStrip (k)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ (strips, r.count);
        EXPECT_EQ (mixStrips, r.showMix ? r.count : 0);
        // Closed so that the next row's openUser builds the section anew for the new list.
        editor.windows().closeWindow (WindowIndex::user1);
    }
}

TEST_F (UserSectionOffline, MixedListWithMixerStripsAndTheMixButton)
{
    // Inputs, a bus, a blank, a DCA.
    setList (0, { 0, 5, 22, 36, 33, 16 });
    pumpFor (30);
    auto& section = openUser (editor, 0);
    auto& window = *editor.windows().getWindow (WindowIndex::user1);
    EXPECT_EQ (text (shownChannels (section)), text ({ 0, 5, 22, 36, 33, 16 }));

    for (int k = 0; k < section.getCount(); ++k)
    {
        const int ch = section.slotChannel (k);
        auto* mix = section.getMixStrip (k);
        // Entries 32 and up (DCAs) and the blank 36 have no mixer strip, so only slots holding a
        // value below 32 show one.
        EXPECT_EQ (mix->isVisible(), ch < 32) << "slot " << k;   // no mixer strip for a DCA or a blank
        if (ch != 36)
        {
            // Strips start at x 2, step 47, and sit at y 318, directly under the mixer strips,
            // which run from y 2 for 316 pixels.
            EXPECT_EQ (section.getStrip (k)->getBounds(), juce::Rectangle<int> (2 + 47 * k, 318, 47, 370)) << k;
            EXPECT_EQ (section.getStrip (k)->getIndex(), ch) << k;
        }
        if (ch < 32)
        {
            EXPECT_EQ (mix->getBounds(), juce::Rectangle<int> (2 + 47 * k, 2, 47, 316)) << k;
            EXPECT_EQ (mix->getIndex(), ch) << k;
        }
    }
    // Slot 4 holds entry 33, and its fader must be bound to dcas[1].
    EXPECT_EQ (section.getStrip (4)->getFader().getParam(), root().dcas[1]->fader);
    EXPECT_TRUE (writeWindowPng (window, "user1-mixed-showmix.png"));

    // The mix button acts on the press: showmix off, 374 high, no mixer strips.
    PeerInput (section).click (section.getMixButton());
    // Waits for the press to be handled: once showmix is off the section shrinks to 374 and the
    // strips move up to y 2.
    ASSERT_TRUE (pumpUntil ([&] { return section.getHeight() == 374; }, 3000));
    EXPECT_EQ (userList (0).showmix->getStep(), 0);
    EXPECT_TRUE (fitsSection (window, section));
    for (int k = 0; k < section.getCount(); ++k)
    {
        EXPECT_FALSE (section.getMixStrip (k)->isVisible()) << k;
        if (section.slotChannel (k) != 36)
        {
            EXPECT_EQ (section.getStrip (k)->getY(), 2) << k;
        }
    }

    // Raised again because the resize can change which window is in front, and the next click goes
    // through this window's peer.
    raiseWindow (window);
    PeerInput (section).click (section.getMixButton());
    ASSERT_TRUE (pumpUntil ([&] { return section.getHeight() == 690; }, 3000));
    EXPECT_TRUE (fitsSection (window, section));
    EXPECT_TRUE (section.getMixStrip (0)->isVisible());

    // Records reach the slots: a DCA's new name and the selection.
    root().dcas[1]->config->name->setString ("Horns", 5);
    EXPECT_TRUE (pumpUntil ([&] { return section.getStrip (4)->getNameField().getText() == "Horns"; }, 3000));
    // The DCA name goes back to empty so later tests see it unnamed.
    root().dcas[1]->config->name->setString ("", 0);
    // Selection index 22 is the channel in slot 2, so only that strip should light up as selected.
    local().chan->selidx->setStep (22);
    EXPECT_TRUE (pumpUntil ([&] { return section.getStrip (2)->isSelected(); }, 3000));
    EXPECT_FALSE (section.getStrip (0)->isSelected());

    // A plain click on a mixer strip's EQ picture selects its channel and shows the "EQ" tab.
    raiseWindow (window);
    // Slot 1 holds channel 5, so a click on its EQ picture should set the selection to 5 and
    // switch the mixer page to the EQ tab.
    PeerInput (section).click (section.getMixStrip (1)->getArea (MixerStrip::eqArea));
    EXPECT_TRUE (pumpUntil ([&] { return local().chan->selidx->getStep() == 5; }, 3000));
    EXPECT_EQ (editor.content().getMixerPage().getCurrentTab(), MixerStrip::eqTab);
}

TEST_F (UserSectionOffline, ChooserAddsAndRemovesAndRefusesTheFortyFirst)
{
    setList (0, { 2, 9 });
    pumpFor (30);
    auto& section = openUser (editor, 0);
    auto& window = *editor.windows().getWindow (WindowIndex::user1);

    // The box closes itself when its window loses the foreground (on a bare X
    // server a window's new size can do that); the user then opens it again.
    // So the chooser is looked up afresh after every pump, never held.
    auto showChooser = [&]() -> Cuserchnselect*
    {
        // At most three tries: each raises the window, clicks the select button and waits up to 3
        // s for the call-out to appear.
        for (int attempt = 0; attempt < 3 && callOutContent<Cuserchnselect>() == nullptr; ++attempt)
        {
            raiseWindow (window);
            PeerInput (section).click (section.getSelectButton());
            pumpUntil ([] { return callOutContent<Cuserchnselect>() != nullptr; }, 3000);
        }
        return callOutContent<Cuserchnselect>();
    };

    // Clicks a chooser button until the list shows the click's effect; a
    // click lost with a box that closed under it is made again.
    auto clickEntry = [&] (int button, std::function<bool()> done)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            auto* chooser = showChooser();
            // If the chooser could not be opened, the click is not attempted and the helper
            // reports failure.
            if (chooser == nullptr)
                return false;
            PeerInput (*chooser).click (chooser->getButton (button));
            if (pumpUntil (done, 3000))
                return true;
        }
        return false;
    };

    auto* chooser = showChooser();
    ASSERT_NE (chooser, nullptr);
    // Sizes and button texts are checked once, before any click changes the list.
    EXPECT_EQ (chooser->getWidth(), 362);
    EXPECT_EQ (chooser->getHeight(), 212);
    EXPECT_EQ (chooser->getButton (0).getButtonText(), "Chan 01");
    EXPECT_EQ (chooser->getButton (17).getButtonText(), "FX 1 Return");
    EXPECT_EQ (chooser->getButton (31).getButtonText(), "Main LR");
    // Button 36 (blank) fills the wide slot at the bottom right, and button 32 is the first of the
    // narrow buttons on that row.
    EXPECT_EQ (chooser->getButton (36).getBounds(), juce::Rectangle<int> (272, 178, 88, 32));
    EXPECT_EQ (chooser->getButton (32).getBounds(), juce::Rectangle<int> (2, 178, 43, 32));
    for (int i = 0; i < Cuserchnselect::numButtons; ++i)
        EXPECT_EQ (chooser->getButton (i).getToggleState(), i == 2 || i == 9 || i == 36) << i;
    EXPECT_TRUE (writePng (*findCallOut(), "user-channel-chooser.png"));

    // Chan 04 added: one more strip, the window follows.
    ASSERT_TRUE (clickEntry (3, [&] { return section.getCount() == 3; }));
    EXPECT_EQ (text (listOf (0)), text ({ 2, 9, 3 }));
    EXPECT_EQ (text (shownChannels (section)), text ({ 2, 9, 3 }));
    EXPECT_EQ (section.getWidth(), 3 * 47 + 48);
    EXPECT_TRUE (fitsSection (window, section));

    // Chan 03 removed: the later entries move down, its button goes off.
    ASSERT_TRUE (clickEntry (2, [&] { return section.getCount() == 2; }));
    EXPECT_EQ (text (shownChannels (section)), text ({ 9, 3 }));
    if (auto* c = showChooser())
    {
        EXPECT_FALSE (c->getButton (2).getToggleState());
    }
    // The chooser is closed before the list is replaced, so the next showChooser opens one that
    // shows the full list.
    if (auto* box = findCallOut())
        box->dismiss();
    pumpFor (50);

    // A full list refuses a 41st entry: the button turns back off.
    std::vector<int> full;
    for (int k = 0; k < 40; ++k)
        full.push_back (k < 20 ? k : 36 - (k % 2));
    setList (0, full);
    ASSERT_TRUE (pumpUntil ([&] { return section.getCount() == 40; }, 3000));
    chooser = showChooser();
    ASSERT_NE (chooser, nullptr);
    // Channel 25 is not in the list, so its button starts off; the click then tries to add a 41st
    // entry.
    EXPECT_FALSE (chooser->getButton (25).getToggleState());
    PeerInput (*chooser).click (chooser->getButton (25));
    pumpFor (100);
    // The box may have closed during the pump; the toggle is checked only if it is still there.
    if (auto* c = callOutContent<Cuserchnselect>())
    {
        EXPECT_FALSE (c->getButton (25).getToggleState());
    }
    EXPECT_EQ (text (listOf (0)), text (full));
    EXPECT_EQ (section.getCount(), 40);
}

TEST_F (UserSectionOffline, MovePadDragReordersTheStripsAndTheList)
{
    setList (0, { 0, 1, 2, 3, 4 });
    pumpFor (30);
    auto& section = openUser (editor, 0);
    auto& window = *editor.windows().getWindow (WindowIndex::user1);

    // The move button brings up the pad; the test waits for it because it appears asynchronously.
    PeerInput (section).click (section.getMoveButton());
    ASSERT_TRUE (pumpUntil ([&] { return section.getPad() != nullptr; }, 3000));
    auto& pad = *section.getPad();
    // The pad covers the five strips (47 * 5 = 235 wide) with a one-pixel inset inside the
    // 690-high section.
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (1, 1, 47 * 5, 690 - 2));

    struct Row { const char* name; int from; int to; std::vector<int> after; };
    const Row rows[] = {
        { "onto its own slot", 1, 1, { 0, 1, 2, 3, 4 } },
        { "past the strips", 1, 7, { 0, 1, 2, 3, 4 } },
        { "slot 0 to slot 3", 0, 3, { 1, 2, 3, 0, 4 } },
        { "slot 4 to slot 1", 4, 1, { 1, 4, 2, 3, 0 } },
    };
    bool pictured = false;
    for (const auto& r : rows)
    {
        raiseWindow (window);
        auto* p = section.getPad();
        ASSERT_NE (p, nullptr) << r.name;
        // The press is 20 pixels into the source slot: slot 0 at x 22, slot 4 at x 210.
        HeldDrag drag (*p, { 2 + 47 * r.from + 20, 300 });
        // Ten pixels on, so that even a drag onto its own slot moves.
        drag.moveBy ({ 47 * (r.to - r.from) / 2 + 5, 0 });
        drag.moveBy ({ 47 * (r.to - r.from) + 10, 0 });
        // The source and target are read during the drag, before release.
        EXPECT_EQ (p->getFrom(), r.from) << r.name;
        EXPECT_EQ (p->getTo(), r.to) << r.name;
        // One picture only, taken for the first row that really moves within the strips.
        if (! pictured && r.from != r.to && r.to < 5)
            pictured = writeWindowPng (window, "user1-move-pad-drag.png");
        drag.release();
        EXPECT_TRUE (pumpUntil ([&] { return text (shownChannels (section)) == text (r.after); }, 3000))
            << r.name << ": " << text (shownChannels (section));
        EXPECT_EQ (text (listOf (0)), text (r.after)) << r.name;
        // The same pad object must still be there after the strips are rebuilt for the new order.
        EXPECT_EQ (section.getPad(), p) << r.name;   // the pad stays over the rebuilt strips
    }
    EXPECT_TRUE (pictured);

    // Move off: the pad goes.
    raiseWindow (window);
    PeerInput (section).click (section.getMoveButton());
    EXPECT_TRUE (pumpUntil ([&] { return section.getPad() == nullptr; }, 3000));
}

//==============================================================================
namespace
{
    /** An editor started from a state file whose User 1 list has twelve entries. */
    class UserSectionFromStateFile : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The state line holds the count 12, OFF (expected to load as showmix off, 374 high),
            // then all 40 entries: (k * 3) % 36 for the first twelve (0, 3, ..., 33) and 0 for the
            // rest.
            juce::String line = "-localprefs/user1 12 OFF";
            for (int k = 0; k < 40; ++k)
                line << " " << (k < 12 ? (k * 3) % 36 : 0);
            auto file = data.get().getChildFile ("Vorna-Edit/VornaEdit.init");
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE (file.replaceWithText (line + "\n"));
            // The editor is built only after the file is written, so it reads the list at startup;
            // this is why it is held by pointer.
            editor = std::make_unique<Editor>();
            ASSERT_TRUE (editor->waitForStartup());
            editor->getWindow().setVisible (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            editor->windows().closeWindow (WindowIndex::user1);
            // The list is cleared before the editor is destroyed, so the next test does not start
            // with this file's twelve entries.
            setList (0, {});
            pumpFor (30);
            editor.reset();
        }

        PrivateDataFolder data;
        std::unique_ptr<Editor> editor;
    };
}

TEST_F (UserSectionFromStateFile, TwelveEntriesOpenTwelveStrips)
{
    auto& section = openUser (*editor, 0);
    EXPECT_EQ (section.getCount(), 12);
    EXPECT_FALSE (section.isShowingMix());
    EXPECT_EQ (section.getWidth(), 12 * 47 + 48);
    EXPECT_EQ (section.getHeight(), 374);
    std::vector<int> wanted;
    for (int k = 0; k < 12; ++k)
        wanted.push_back ((k * 3) % 36);
    EXPECT_EQ (text (shownChannels (section)), text (wanted));
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class UserSectionEndToEnd : public ConnectedEditorTest
    {
    protected:
        void TearDown() override
        {
            // Besides closing windows and clearing both lists, busmaster goes back to 10 because
            // StreamEightFollowsTheUserWindows sets it to 0.
            editor.windows().closeWindow (WindowIndex::user1);
            editor.windows().closeWindow (WindowIndex::user2);
            editor.windows().closeWindow (WindowIndex::dcas);
            setList (0, {});
            setList (1, {});
            local().busmaster->setStep (10);
            pumpFor (50);
        }
    };
}

TEST_F (UserSectionEndToEnd, FaderMuteAndTheSecondClientsRenameShowInTheUserWindow)
{
    // Slot 0 is entry 33 (DCA 2), slot 1 input 5 (strips[4]), slot 2 a blank, slot 3 bus 4
    // (strips[24]).
    setList (0, { 33, 4, 36, 24 });
    pumpFor (30);
    // The lambda is called at once: it opens the DCAs window, lets it appear and returns its
    // section for the rename check.
    auto& dcas = *[&] { editor.windows().openWindow (WindowIndex::dcas); pumpFor (50); return editor.windows().getDcaSection(); }();
    auto& section = openUser (editor, 0);
    auto& window = *editor.windows().getWindow (WindowIndex::user1);

    // Input 5's fader dragged up and bus 4's mute clicked in the user window.
    auto* level = root().strips[4]->mix->fader;
    const int before = level->getStep();
    // Dragging the slot 1 fader up in three steps; the test then waits for the model value to
    // change and checks the simulated mixer reads the same text.
    PeerInput (section).drag (section.getStrip (1)->getFader(), { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return level->getStep() != before; }, 3000));
    // On failure the message shows what the command-line client read at that address.
    EXPECT_TRUE (mixerReads ("/ch/05/mix/fader", { shownText (*level) })) << cliWords ("/ch/05/mix/fader").joinIntoString (" ");

    raiseWindow (window);
    auto* busOn = root().strips[24]->mix->on;
    const auto on0 = shownText (*busOn);
    PeerInput (section).click (section.getStrip (3)->getMute());
    ASSERT_TRUE (pumpUntil ([&] { return shownText (*busOn) != on0; }, 3000));
    EXPECT_TRUE (mixerReads ("/bus/4/mix/on", { shownText (*busOn) })) << cliWords ("/bus/4/mix/on").joinIntoString (" ");

    // A second client renames DCA 2: the DCAs window and the user window show it.
    runCli ({ "set", "/dca/2/config/name", "Drums" });
    EXPECT_TRUE (pumpUntil ([&] { return section.getStrip (0)->getNameField().getText() == "Drums"
                                         && dcas.getStrip (1).getNameField().getText() == "Drums"; }, 5000))
        << section.getStrip (0)->getNameField().getText();
    EXPECT_TRUE (writeWindowPng (window, "user1-connected.png"));
    // A window showing a DCA strip is expected to have renewed the DCA meter stream at least once.
    EXPECT_GT (editor.content().getSubscriptions().getRenewCount (MeterStream::dca), 0);
}

// Subscriptions count and meters light only while connected.
TEST_F (UserSectionEndToEnd, StreamEightFollowsTheUserWindows)
{
    auto& subscriptions = editor.content().getSubscriptions();
    // busmaster is set to 0 before the meter subscription is cleared, so the count starts at zero
    // before any window opens.
    local().busmaster->setStep (0);
    pumpFor (30);
    subscriptions.unsubscribeMeters (MeterStream::dca);

    // Entry 32 is a DCA, so opening User 2 has to subscribe to the DCA meter stream.
    setList (1, { 32 });
    openUser (editor, 1);
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);
    openUser (editor, 0);
    editor.windows().closeWindow (WindowIndex::user2);
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);   // User 1 still shows DCA levels
    editor.windows().closeWindow (WindowIndex::user1);
    // With neither user window open, no DCA stream renewal is left.
    EXPECT_EQ (subscriptions.getRenewCount (MeterStream::dca), 0);
    local().busmaster->setStep (10);
}

TEST_F (UserSectionEndToEnd, MetersReachTheStripsOfTheirChannels)
{
    setList (0, { 3, 17, 23, 31, 34, 36 });
    pumpFor (30);
    auto& section = openUser (editor, 0);

    struct Row { int stream; int entry; int slot; int bar; };
    const Row rows[] = {
        { MeterStream::mix, 3, 0, 0 }, { MeterStream::mix, 18, 1, 0 }, { MeterStream::mix, 19, 1, 1 },
        { MeterStream::mix, 28, 2, 0 }, { MeterStream::mix, 36, 3, 0 }, { MeterStream::mix, 37, 3, 1 },
        { MeterStream::dca, 2, 4, 0 }, { MeterStream::mix, 0, -1, 0 }, { MeterStream::dca, 0, -1, 0 },
    };
    for (const auto& r : rows)
    {
        std::array<int16_t, 128> values;
        // Every value is -32768 except the one entry set to 0, so only that entry's meter should
        // light.
        values.fill (-32768);
        values[(size_t) r.entry] = 0;
        // Meters are cleared on the five strip slots before each row so that a row's check is not
        // affected by the previous one.
        for (int k = 0; k < 5; ++k)
            section.getStrip (k)->getFader().resetMeters();
        // The record is passed straight to handleChange, so the meter mapping is tested without
        // going through the network.
        section.handleChange (ChangeRecord::make ('M', 0, r.stream, values.data()));
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (! section.getStrip (k)->getFader().getLevelMeter (r.bar).getLitArea().isEmpty(), k == r.slot)
                << "stream " << r.stream << " entry " << r.entry << " slot " << k;
    }
}
#endif
