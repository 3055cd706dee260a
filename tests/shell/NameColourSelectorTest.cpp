// The name and colour editor: opened from the name fields of the shown mixer
// page (and of a DCA), driven with mouse and keys through the windows' peers;
// offline, and end to end against the simulated mixer with vorna-cli as the
// second client.

#include "tests/shell/PeerInput.h"
#include "tests/shell/ShellConnectSupport.h"

#include "app/controls/TreeText.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/NameColourSelector.h"
#include "views/mixer/NameField.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/StripSections.h"

#include <atomic>
#include <iostream>
#include <typeinfo>
#include <cstdlib>
#include <functional>

using namespace shelltest;

namespace
{
    // Each accessor runs buildModel before dereferencing its root, so any helper can be the first
    // one called in a test; config(k) is the configuration group of strip k.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cchconfig& config (int k) { return *root().strips[k]->config; }
    int distance (juce::Colour a, juce::Colour b)
    {
        // Sum of the absolute red, green and blue differences, with alpha ignored: (10,20,30)
        // against (13,18,30) gives 3 + 2 + 0 = 5.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    }

    // Names are compared in the form TreeText::toDisplay gives them, not as the raw stored string.
    juce::String nameOf (const Cchconfig& c) { return TreeText::toDisplay (c.name->getString().c_str()); }

    NameColourSelector* findSelector() { return callOutContent<NameColourSelector>(); }

    /** Waits for the editor opened by a click or command. */
    NameColourSelector* waitForSelector()
    {
        // The selector must both exist and be showing, for up to 3000 ms; the extra 50 ms lets it
        // settle before it is clicked. If none appeared this returns null, which callers check
        // with ASSERT_NE.
        pumpUntil ([] { return findSelector() != nullptr && findSelector()->isShowing(); }, 3000);
        pumpFor (50);
        return findSelector();
    }

    // Closed means both conditions hold: the call-out box is gone, and NameColourSelector::numOpen
    // has reached zero, so a selector that outlives its box still counts as open.
    bool waitUntilClosed() { return pumpUntil ([] { return findCallOut() == nullptr && NameColourSelector::numOpen() == 0; }, 3000); }

    void closeCallOuts()
    {
        // Dismissed only if a box is shown; the wait that follows keeps the next openOn from
        // finding the old selector.
        if (auto* box = findCallOut())
            box->dismiss();
        waitUntilClosed();
    }

    /** Counts the local changes of one parameter on their way to the queue. */
    struct ChangeCounter : ChangeSink
    {
        // Puts itself at the head of the change sink chain and restores the previous sink on
        // destruction, so counters must be destroyed in the reverse order of their creation.
        explicit ChangeCounter (Cparam* p) : watched (p), next (getChangeSink()) { setChangeSink (this); }
        ~ChangeCounter() override { setChangeSink (next); }

        void postRecord (const ChangeRecord& r, bool suppressDuplicates) override
        {
            // Only 'N' records for the watched parameter are counted, but every record is passed
            // on so changes still reach the queue.
            if (r.code == 'N' && r.pointer == watched)
                ++count;
            if (next != nullptr)
                next->postRecord (r, suppressDuplicates);
        }

        Cparam* watched;
        ChangeSink* next;
        std::atomic<int> count { 0 };
    };

    // Key presses fed through PeerInput: command-A selects the whole text, command-V pastes, and
    // return commits.
    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto selectAll = juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0);
    const auto paste = juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0);
    const auto returnKey = juce::KeyPress (juce::KeyPress::returnKey);

    /** The point of the colour area that lies at a y position of the selector. */
    juce::Point<int> colourAreaPoint (NameColourSelector& s, int y)
    {
        // x lies 8 px inside the area's right edge; y is turned from selector coordinates into
        // area coordinates. If the area's top were at 60, a selector y of 148 would become 88.
        auto& area = s.getColourArea();
        return { area.getWidth() - 8, y - area.getY() };
    }

    /** The editor's main window, offline, with its mixer page shown. */
    class NameColourEditor : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // ASSERT in SetUp stops the test if the editor never finishes starting.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            // The window is brought to the front because the call-out box also closes when the
            // process loses the foreground.
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // The model is reached through global getters, so the fixture resets every strip and
            // DCA name to empty, every colour to 0 and the selected channel to 0; otherwise one
            // test's edits would carry into later tests.
            closeCallOuts();
            for (int k = 0; k < Cchannel::numStrips; ++k)
            {
                setText (config (k).name, {});
                config (k).color->setStep (0);
            }
            for (auto* d : root().dcas)
            {
                setText (d->config->name, {});
                d->config->color->setStep (0);
            }
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }

        /** A right click on the name field of strip k; the editor it opened. */
        NameColourSelector* openOn (int k)
        {
            // A right click on a strip's name field is what opens the editor here.
            PeerInput mouse (page());
            mouse.click (page().getStrip (k).getNameField(), rightButton);
            return waitForSelector();
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST (NameColourSelectorRules, ColourRowsUnderAPosition)
{
    // Rows are 16 px high and start at y 60, so 60..75 is colour 0 and 76 is colour 1; 148 gives
    // (148-60)/16 = 5, 299 gives 14 and 300 gives 15. Positions above the rows and below them
    // clamp to 0 and 15.
    const struct { int y, colour; } rows[] = {
        { 0, 0 }, { 59, 0 }, { 60, 0 }, { 75, 0 }, { 76, 1 }, { 148, 5 }, { 299, 14 }, { 300, 15 },
        { 316, 15 }, { 319, 15 }, { 327, 15 }, { 1000, 15 },
    };
    for (const auto& r : rows)
        EXPECT_EQ (NameColourSelector::colourAt (r.y), r.colour) << "y " << r.y;
}

TEST (NameColourSelectorRules, PresetListAndAllowedCharacters)
{
    const auto& names = NameColourSelector::presetNames();
    // Entry 0 is the placeholder and not a name, which is why the checks below start at index 1.
    ASSERT_EQ (names.size(), 148);
    EXPECT_EQ (names[0], "- select -");
    EXPECT_EQ (names[2], "Kick Drum");
    EXPECT_EQ (names[138], "Delay Tower");

    const auto allowed = NameColourSelector::allowedCharacters();
    EXPECT_FALSE (allowed.containsAnyOf ("\r\n")) << "a name must never hold a line break";
    // Every real preset uses only allowed characters and is at most 16 long. indexOf returns the
    // first match, so a duplicate would give a smaller index than i.
    for (int i = 1; i < names.size(); ++i)
    {
        EXPECT_TRUE (names[i].containsOnly (allowed)) << names[i];
        EXPECT_LE (names[i].length(), 16) << names[i];
        EXPECT_EQ (names.indexOf (names[i]), i) << "twice: " << names[i];
    }
    // Entries from 139 on are also held to the typed length limit.
    for (int i = 139; i < names.size(); ++i)
        EXPECT_LE (names[i].length(), NameColourSelector::maxTypedLength) << names[i];
}

//==============================================================================
TEST_F (NameColourEditor, PaintShowsSixteenRowsAndMarksTheColourAtCreation)
{
    const juce::Colour accent (NameColourSelector::markColour);
    for (const int created : { 0, 5, 8, 12, 15 })
    {
        config (2).color->setStep (created);
        // Built directly, without a call-out, so its snapshot shows exactly the colour it was
        // given at creation.
        NameColourSelector s (config (2));
        EXPECT_EQ (s.getColourIndex(), created);
        const auto image = s.createComponentSnapshot (s.getLocalBounds());

        // The mark sits two pixels above the top of its row: for colour 5 the row starts at 140,
        // so the mark is at y 138.
        EXPECT_EQ (image.getPixelAt (8, 16 * created + 58), accent) << "mark, colour " << created;
        for (int c = 0; c < 16; ++c)
        {
            // Top of row c: colour 15 spans y 300..315.
            const int y = 60 + 16 * c;
            const auto base = NameField::baseColour (c);
            // Right of the word: the fill (base colour, or the dark inside of an inverted row).
            EXPECT_EQ (image.getPixelAt (100, y + 8), c < 8 ? base : NameField::fillColour (c))
                << "row " << c << ", colour " << created;
            if (c >= 8 && c != created && c != created + 1)
            {
                EXPECT_EQ (image.getPixelAt (100, y), base) << "frame of row " << c;
            }

            // "NAME" in the name field's text colour for this row (glyph
            // pixels close to it, edges blended with the fill).
            const auto text = NameField::textColourFor (c);
            // Counts pixels in x 40..79 and y+2..y+14 that lie within distance 40 of the text
            // colour; four or more are taken as the word being drawn, so blended glyph edges do
            // not matter.
            int inText = 0;
            for (int py = y + 2; py < y + 15; ++py)
                for (int px = 40; px < 80; ++px)
                    inText += distance (image.getPixelAt (px, py), text) < 40 ? 1 : 0;
            EXPECT_GE (inText, 4) << "\"NAME\" in row " << c;
        }
    }
}

TEST_F (NameColourEditor, PresetsWriteTheWholeNameAndSelectLeavesIt)
{
    // The preset box starts on id 1, which is item index 0, the placeholder.
    auto* s = openOn (1);
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (&s->getGroup(), &config (1));
    EXPECT_EQ (s->getPresetBox().getSelectedId(), 1);
    // A name set outside the editor has to appear in its name box.
    setText (config (1).name, "Keep");
    ASSERT_TRUE (pumpUntil ([&] { return s->getNameBox().getText() == "Keep"; }));

    // Looks up a preset's index by name; StringArray::indexOf gives -1 for a name that is not in
    // the list.
    const auto item = [] (const char* name) { return NameColourSelector::presetNames().indexOf (name); };
    // Item 0 leaves the current name as it is, and item 147 is the last entry of the list.
    const struct { int item; const char* name; } cases[] = {
        { 0, "Keep" },                                    // "- select -"
        { 2, "Kick Drum" },
        { item ("Electric Piano"), "Electric Piano" },    // 14 characters: kept whole
        { 0, "Electric Piano" },
        { 147, "Spare" },
    };
    for (const auto& c : cases)
    {
        // The box also goes when the process loses the foreground (a bare X
        // server moves it around): open it again rather than keep a dead one.
        juce::Component::SafePointer<NameColourSelector> shown (findSelector());
        if (shown == nullptr)
            shown = openOn (1);
        ASSERT_NE (shown, nullptr) << "item " << c.item;
        // The selection is sent synchronously, so the name is already written when it is checked
        // on the next line. The name box follows asynchronously, and a box that closed in the
        // meantime counts as passing.
        shown->getPresetBox().setSelectedItemIndex (c.item, juce::sendNotificationSync);
        EXPECT_EQ (nameOf (config (1)), c.name) << "item " << c.item;
        EXPECT_TRUE (pumpUntil ([&] { return shown == nullptr || shown->getNameBox().getText() == c.name; })) << "item " << c.item;
    }
}

TEST_F (NameColourEditor, TypingIsCutAtTwelveAndKeepsToTheAllowedSet)
{
    // One opening per case: the box also goes when the process loses the
    // foreground, and what was typed is committed then as well.
    auto typeIntoNewEditor = [this] (const std::function<void (PeerInput&)>& typing)
    {
        // Returns false when no editor opens or its name box never gets focus, so the caller's
        // ASSERT reports the case.
        auto* s = openOn (4);
        if (s == nullptr)
            return false;
        PeerInput keys (*s);
        keys.click (s->getNameBox());
        if (! pumpUntil ([] { return findSelector() != nullptr && findSelector()->getNameBox().hasKeyboardFocus (false); }, 2000))
            return false;
        // Selecting all first makes the typing replace the whole name, and closing the box
        // afterwards leaves the next opening to find a fresh selector.
        keys.press (selectAll);
        typing (keys);
        keys.press (returnKey);
        closeCallOuts();
        return true;
    };

    // "Fourteen chars" has 14 characters and keeps its first 12. The accented letter and the euro
    // sign are dropped while the space and "1" stay, giving "Caf 1"; symbols such as @ / ~ { } ; =
    // < > and the double quote are dropped as well.
    const struct { const juce::String typed; const char* name; } cases[] = {
        { "Fourteen chars", "Fourteen cha" },
        { "Vox 2: lead!", "Vox 2: lead!" },
        { "Bass@/~{}", "Bass" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac" "1"), "Caf 1" },
        { "a;b=c<d>e\"f", "abcdef" },
    };
    for (const auto& c : cases)
    {
        // Typed again (up to three times) when the box went with the foreground
        // before the last key: what it committed then is a part of the text.
        for (int attempt = 0; attempt < 3 && (attempt == 0 || nameOf (config (4)) != c.name); ++attempt)
            ASSERT_TRUE (typeIntoNewEditor ([&c] (PeerInput& keys) { keys.type (c.typed); })) << c.typed;
        EXPECT_EQ (nameOf (config (4)), c.name) << c.typed;
    }

    // A pasted line break is left out like any other character outside the set.
    juce::SystemClipboard::copyTextToClipboard ("Line\nBreak\r");
    ASSERT_TRUE (typeIntoNewEditor ([] (PeerInput& keys) { keys.press (paste); }));
    EXPECT_EQ (nameOf (config (4)), "LineBreak");
}

TEST_F (NameColourEditor, TypingThenClickingOutsideCommitsOnceAsTheBoxGoes)
{
    auto* s = openOn (6);
    ASSERT_NE (s, nullptr);
    // Created after the editor opens, so it counts only what this edit commits.
    ChangeCounter names (config (6).name);
    {
        PeerInput keys (*s);
        keys.click (s->getNameBox());
        keys.press (selectAll);
        keys.type ("Drums");
    }
    // Typing alone, with no commit, posts no name change.
    EXPECT_EQ (names.count, 0);

    PeerInput mouse (page());
    // A click on another strip's fader, outside the box, closes it; the count must then be exactly
    // one.
    mouse.click (page().getStrip (15).getFader());
    ASSERT_TRUE (waitUntilClosed());
    pumpFor (100);
    EXPECT_EQ (nameOf (config (6)), "Drums");
    EXPECT_EQ (names.count, 1);
    // The strip's own name field catches up asynchronously.
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (6).getNameField().getText() == "Drums"; }));
}

TEST_F (NameColourEditor, AColourClickSetsTheRowAndCloses)
{
    // The y values are in selector coordinates: 210 gives (210-60)/16 = 9, and 316 and 319 fall
    // past the last row and clamp to 15.
    const struct { int y, colour; } clicks[] = { { 61, 0 }, { 148, 5 }, { 210, 9 }, { 316, 15 }, { 319, 15 } };
    for (const auto& c : clicks)
    {
        // The colour is set to something other than the target before opening, so a click that
        // changes nothing would fail.
        config (3).color->setStep (c.colour == 0 ? 1 : 0);
        auto* s = openOn (3);
        ASSERT_NE (s, nullptr) << "y " << c.y;
        {
            PeerInput mouse (*s);
            mouse.clickAt (s->getColourArea(), colourAreaPoint (*s, c.y));
        }
        // Checked straight after the click, so the colour write has to be synchronous; only the
        // closing is waited for.
        EXPECT_EQ (config (3).color->getStep(), c.colour) << "y " << c.y;
        EXPECT_TRUE (waitUntilClosed()) << "y " << c.y;
    }
    // The last click set colour 15, and the strip's name field follows asynchronously.
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (3).getNameField().getColourIndex() == 15; }));
}

TEST_F (NameColourEditor, EditNameActionOpensTheEditorOfTheSelectedChannel)
{
    // With channel 9 selected, setting the editname action to 1 opens the editor on strip 9, and
    // the action is expected back at 0 afterwards.
    local().chan->selidx->setStep (9);
    root().action->editname->setStep (1);
    auto* s = waitForSelector();
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (&s->getGroup(), &config (9));
    EXPECT_EQ (root().action->editname->getStep(), 0);
}

TEST_F (NameColourEditor, OnADcaItEditsTheDcasConfig)
{
    auto& dca = *root().dcas[1];
    dca.config->color->setStep (2);
    // A snapshot of every strip's colour shows that editing the DCA touches none of them.
    int stripColours[Cchannel::numStrips] {};
    for (int k = 0; k < Cchannel::numStrips; ++k)
        stripColours[k] = config (k).color->getStep();

    juce::Component holder;
    NameField field (Cdca::firstIndex + 1, true);
    field.setBounds (10, 10, 45, 30);
    holder.addAndMakeVisible (field);
    holder.setBounds (300, 300, 65, 50);
    // The holder becomes its own desktop window so that PeerInput can reach the field through a
    // peer.
    holder.addToDesktop (0);
    holder.setVisible (true);
    pumpFor (50);

    {
        PeerInput mouse (field);
        // A ctrl plus left click opens the editor as well.
        mouse.click (field, juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier);
    }
    auto* s = waitForSelector();
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (&s->getGroup(), dca.config);
    EXPECT_EQ (s->getColourIndex(), 2);
    EXPECT_EQ (s->getNameBox().getParam(), dca.config->name);

    s->getPresetBox().setSelectedItemIndex (NameColourSelector::presetNames().indexOf ("DCA Group"), juce::sendNotificationSync);
    EXPECT_EQ (nameOf (*dca.config), "DCA Group");
    {
        PeerInput mouse (*s);
        // y = 60 + 176 + 3 = 239, which lies inside row 11 (236..251).
        mouse.clickAt (s->getColourArea(), colourAreaPoint (*s, 60 + 16 * 11 + 3));
    }
    EXPECT_EQ (dca.config->color->getStep(), 11);
    EXPECT_TRUE (waitUntilClosed());
    for (int k = 0; k < Cchannel::numStrips; ++k)
        EXPECT_EQ (config (k).color->getStep(), stripColours[k]) << "strip " << k;
    // Taken off the desktop before the holder goes out of scope.
    holder.removeFromDesktop();
}

TEST_F (NameColourEditor, PictureOfTheEditorOnAnInvertedColour)
{
    // Colour 13 is one of the inverted rows, 8 and above.
    config (5).color->setStep (13);
    setText (config (5).name, "Lead Vox");
    pumpFor (50);
    auto* s = openOn (5);
    ASSERT_NE (s, nullptr);
    pumpFor (200);
    EXPECT_TRUE (writePng (*findCallOut(), "name-colour-selector.png"));
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** A popup menu window on the desktop (the preset list while it drops down). */
    juce::Component* findMenuWindow()
    {
        // The drop-down preset list is found as a showing desktop component that is neither a
        // CallOutBox nor a TopLevelWindow and has more than 100 children.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
        {
            auto* c = desktop.getComponent (i);
            if (c->isShowing() && dynamic_cast<juce::CallOutBox*> (c) == nullptr
                && dynamic_cast<juce::TopLevelWindow*> (c) == nullptr && c->getNumChildComponents() > 100)
                return c;
        }
        return nullptr;
    }
}

TEST (NameColourEndToEnd, PresetAndColourReachTheMixerAndAnotherClientsNameShows)
{
    // This test has no fixture, so it builds its own simulated mixer, data folder and editor, and
    // resets the model itself at the end.
    SimulatedMixer sim;
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    Editor editor;
    Answers answers;
    ASSERT_TRUE (editor.waitForStartup());
    editor.getWindow().setVisible (true);
    ASSERT_TRUE (connectAndPull (editor, answers));
    const auto remembered = "Connect to " + answers.model;
    pumpFor (200);
    // A "Connect to" prompt that may appear after connecting is cancelled, and the test then waits
    // up to 5000 ms for no modal component to remain.
    if (GuiPrompter::findQuestion (remembered) != nullptr)
        GuiPrompter::pressButton (remembered, "Cancel");
    auto& modals = *juce::ModalComponentManager::getInstance();
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));
    editor.getWindow().toFront (true);
    pumpFor (50);

    auto& page = editor.content().getMixerPage();

    // Input 3: right click on its name, the preset "Kick Drum" from the list, colour 5.
    {
        PeerInput mouse (page);
        mouse.click (page.getStrip (2).getNameField(), rightButton);
    }
    auto* s = waitForSelector();
    ASSERT_NE (s, nullptr);
    {
        PeerInput mouse (*s);
        mouse.click (s->getPresetBox());
    }
    const bool menuShown = pumpUntil ([] { return findMenuWindow() != nullptr; }, 3000);
    // Diagnostic output only: it lists what is on the desktop when the menu never showed.
    for (int i = 0; ! menuShown && i < juce::Desktop::getInstance().getNumComponents(); ++i)
    {
        auto* c = juce::Desktop::getInstance().getComponent (i);
        std::cerr << typeid (*c).name() << " children " << c->getNumChildComponents() << " showing " << c->isShowing() << "\n";
    }
    ASSERT_TRUE (menuShown) << "selector open: " << (findSelector() != nullptr);
    pumpFor (300);
    auto* menu = findMenuWindow();
    ASSERT_NE (menu, nullptr);
    // Child 2 is taken as the third item of the list.
    auto* item = menu->getChildComponent (2);   // items in list order: "- select -", "BD", "Kick Drum"
    ASSERT_TRUE (item != nullptr && item->isShowing());
    {
        PeerInput mouse (*menu);
        mouse.click (*item);
    }
    ASSERT_TRUE (pumpUntil ([&] { return nameOf (config (2)) == "Kick Drum"; }, 3000)) << nameOf (config (2));
    EXPECT_TRUE (pumpUntil ([&] { return s->getNameBox().getText() == "Kick Drum"; }));
    {
        PeerInput mouse (*s);
        // y = 60 + 80 + 8 = 148, the middle of row 5.
        mouse.clickAt (s->getColourArea(), colourAreaPoint (*s, 60 + 16 * 5 + 8));
    }
    EXPECT_EQ (config (2).color->getStep(), 5);
    ASSERT_TRUE (waitUntilClosed());
    pumpFor (300);   // the queue sends the changes

    // Read back through vorna-cli as a second client; the reply has to carry the new name and
    // colour 5.
    const auto got = runCli ({ "get", "/ch/03/config" });
    EXPECT_TRUE (got.startsWith ("/ch/03/config \"Kick Drum\" 5 ")) << got;

    // Input 4 with the editor open: the second client's name shows in the name box.
    {
        PeerInput mouse (page);
        mouse.click (page.getStrip (3).getNameField(), juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier);
    }
    s = waitForSelector();
    ASSERT_NE (s, nullptr);
    EXPECT_EQ (&s->getGroup(), &config (3));
    // The second client renames input 4 while the editor is open on it.
    const auto set = runCli ({ "set", "/ch/04/config/name", "Bass" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    // The box also goes when the process loses the foreground (a bare X
    // server moves it around): then it is opened again, as the user would.
    juce::Component::SafePointer<NameColourSelector> shown (s);
    // Pumps for up to 10 s and reopens the editor with a ctrl-click whenever the box has gone,
    // until the name box shows "Bass".
    EXPECT_TRUE (pumpUntil ([&]
    {
        if (shown == nullptr)
        {
            PeerInput mouse (page);
            mouse.click (page.getStrip (3).getNameField(), juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier);
            shown = waitForSelector();
        }
        return shown != nullptr && shown->getNameBox().getText() == "Bass";
    }, 10000)) << (shown != nullptr ? shown->getNameBox().getText() : juce::String ("<box gone>"));
    closeCallOuts();

    // Puts back the names and colour this test changed on the shared model.
    setText (config (2).name, {});
    config (2).color->setStep (0);
    setText (config (3).name, {});
    pumpFor (300);
}
#endif
