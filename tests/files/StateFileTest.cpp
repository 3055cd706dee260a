// The editor's state file: the first start, hand-edited files, the order of
// the two blocks, damaged and missing files, and a crash during the write.
// Every test works in a folder of its own (VORNA_CONFIG_DIR).

#include "files/StateFile.h"
#include "link/CmessageQueue.h"

#include "model/ChangeSink.h"
#include "model/Cchannel.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/LinkStatus.h"
#include "model/Model.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    /** The editor offline with the model family it starts with. */
    struct OfflineEditor : LinkStatus
    {
        bool isConnected() const override { return false; }
        int modelIndex() const override { return 1; }
    };

    struct RecordingSink : ChangeSink
    {
        std::vector<ChangeRecord> records;
        void postRecord (const ChangeRecord& r, bool) override { records.push_back (r); }
    };

    class StateFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder.createDirectory();
            ::setenv ("VORNA_CONFIG_DIR", folder.getFullPathName().toRawUTF8(), 1);
            setLinkStatus (&offline);
            buildModel();
            root = getMixerRoot();
            loadFactoryDefaults (*root, 1);
            factoryFaderStep = fader (0)->getStep();
            setLocalText (root->localprefs->ipaddr, "");
        }

        void TearDown() override
        {
            setChangeSink (nullptr);
            setLinkStatus (nullptr);
            ::unsetenv ("VORNA_CONFIG_DIR");
            folder.deleteRecursively();
        }

        static void setLocalText (Cparam* p, const char* text)
        {
            p->setString (text, (int) std::strlen (text));
        }

        Cparam* fader (int strip) const { return root->strips[strip]->mix->fader; }

        static juce::StringArray fileLines()
        {
            juce::StringArray lines;
            lines.addLines (getStateFile().loadFileAsString());
            lines.removeEmptyStrings (false);
            return lines;
        }

        static void writeFile (const juce::String& text)
        {
            ASSERT_TRUE (getStateFolder().createDirectory());
            ASSERT_TRUE (getStateFile().replaceWithText (text, false, false, nullptr));
        }

        juce::File folder = juce::File::createTempFile ("vorna-state");
        OfflineEditor offline;
        Croot* root = nullptr;
        int factoryFaderStep = 0;   // every fader's step in the factory state
    };
}

TEST_F (StateFileTest, LivesInItsOwnFolderBelowTheChosenDataFolder)
{
    EXPECT_EQ (getStateFile(), folder.getChildFile ("Vorna-Edit").getChildFile ("VornaEdit.init"));

    ::unsetenv ("VORNA_CONFIG_DIR");
    EXPECT_EQ (getStateFile(), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                   .getChildFile ("Vorna-Edit/VornaEdit.init"));
}

TEST_F (StateFileTest, FirstStartWritesTheFactoryStateAtOnce)
{
    fader (0)->setValue (-20.0f);
    RecordingSink sink;
    setChangeSink (&sink);

    EXPECT_TRUE (loadEditorState());   // no file: a first start

    EXPECT_EQ (fader (0)->getStep(), factoryFaderStep);
    ASSERT_TRUE (getStateFile().existsAsFile());

    const auto lines = fileLines();
    ASSERT_GT (lines.size(), 100);
    EXPECT_EQ (lines[0], "config/chlink OFF OFF OFF OFF OFF OFF OFF OFF");
    EXPECT_TRUE (lines.contains ("config/linkcfg ON ON ON ON"));
    EXPECT_TRUE (lines[1].startsWith ("config/buslink OFF OFF OFF"));
    EXPECT_TRUE (lines.contains ("ch/01/config \"\" 0 In01 U01")) << lines.joinIntoString ("\n").substring (0, 400);

    // The mixer block without the editor-only groups, then the preferences.
    int firstPrefs = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& l = lines[i];
        EXPECT_FALSE (l.startsWith ("/")) << l;
        EXPECT_FALSE (l.startsWith ("-prefs") || l.startsWith ("-stat") || l.startsWith ("-snap") || l.startsWith ("-action")) << l;
        if (l.startsWith ("-localprefs") && firstPrefs < 0)
            firstPrefs = i;
        if (firstPrefs >= 0)
        {
            EXPECT_TRUE (l.startsWith ("-localprefs")) << l;
        }
    }
    ASSERT_GT (firstPrefs, 0);
    EXPECT_TRUE (lines[firstPrefs].startsWith ("-localprefs "));
    EXPECT_EQ (lines[lines.size() - 1], "-localprefs/ipaddress \"\"");

    // The raw bytes: line feeds only, the last line ended.
    const auto raw = getStateFile().loadFileAsString();
    EXPECT_FALSE (raw.containsChar ('\r'));
    EXPECT_TRUE (raw.endsWithChar ('\n'));

    // Then every strip's name and colour is posted, in strip order.
    ASSERT_GE (sink.records.size(), 64u);
    const auto* last = &sink.records[sink.records.size() - 64];
    for (int strip = 0; strip < Cchannel::numStrips; ++strip)
    {
        EXPECT_EQ (last[2 * strip].pointer, root->strips[strip]->config->name) << strip;
        EXPECT_EQ (last[2 * strip + 1].pointer, root->strips[strip]->config->color) << strip;
        EXPECT_EQ (last[2 * strip].code, 'N');
    }
}

TEST_F (StateFileTest, SavedStateComesBackWithThePreferences)
{
    fader (3)->setValue (-6.0f);
    root->localprefs->xmodel->setStep (3);
    setLocalText (root->localprefs->ipaddr, "192.168.1.20");
    setLocalText (root->localprefs->windowState[1]->state, "abc 12 34");
    ASSERT_TRUE (saveInitFile());

    loadFactoryDefaults (*root, 1);
    root->localprefs->xmodel->setStep (1);
    setLocalText (root->localprefs->ipaddr, "");
    setLocalText (root->localprefs->windowState[1]->state, "");

    EXPECT_FALSE (loadEditorState());
    EXPECT_NEAR (fader (3)->getValue(), -6.0f, 0.2f);
    EXPECT_EQ (root->localprefs->xmodel->getStep(), 3);
    EXPECT_EQ (root->localprefs->ipaddr->getString(), "192.168.1.20");
    EXPECT_EQ (root->localprefs->windowState[1]->state->getString(), "abc 12 34");
}

TEST_F (StateFileTest, HandEditedFileWithWindowsLineEndsAndAnInsertedLineLoads)
{
    ASSERT_TRUE (saveInitFile());
    const auto lines = fileLines();
    int ownMixLine = -1;
    for (int i = 0; i < lines.size() && ownMixLine < 0; ++i)
        if (lines[i].startsWith ("ch/01/mix "))
            ownMixLine = i;
    ASSERT_GT (ownMixLine, 0);

    // Lines apply in file order: inserted after the file's own line for the
    // node, the edit wins; inserted before it, the file's own line does.
    const struct { int at; bool editWins; } cases[] = {
        { ownMixLine + 1, true }, { lines.size() / 2, true }, { lines.size(), true }, { 0, false },
    };

    for (const auto& c : cases)
    {
        auto edited = lines;
        edited.insert (c.at, "ch/01/mix ON -10 ON +0");
        writeFile (edited.joinIntoString ("\r\n") + "\r\n");

        fader (0)->setValue (0.0f);
        fader (1)->setValue (-30.0f);   // the rest of the file still applies
        EXPECT_TRUE (loadInitFile()) << c.at;
        if (c.editWins)
            EXPECT_NEAR (fader (0)->getValue(), -10.0f, 0.2f) << c.at;
        else
            EXPECT_EQ (fader (0)->getStep(), factoryFaderStep) << c.at;
        EXPECT_EQ (fader (1)->getStep(), factoryFaderStep) << c.at;
    }

    // An absolute address works as well; a line that names nothing is skipped.
    writeFile ("no/such/node 1 2 3\n/ch/01/mix ON -10\r");
    fader (0)->setValue (0.0f);
    EXPECT_TRUE (loadInitFile());
    EXPECT_NEAR (fader (0)->getValue(), -10.0f, 0.2f);
}

TEST_F (StateFileTest, LaterPreferenceLinesWin)
{
    writeFile ("-localprefs/ipaddress \"10.0.0.1\"\n"
               "ch/02/mix ON -5\n"
               "-localprefs/ipaddress \"10.0.0.2\"\n");

    EXPECT_TRUE (loadInitFile());
    EXPECT_EQ (root->localprefs->ipaddr->getString(), "10.0.0.2");
    EXPECT_NEAR (fader (1)->getValue(), -5.0f, 0.2f);
}

TEST_F (StateFileTest, OnlyAMissingFileLoadsTheFactoryState)
{
    // An empty file: applied as an empty text, nothing changes, nothing is written.
    writeFile ({});
    fader (2)->setValue (-12.0f);
    EXPECT_TRUE (loadInitFile());
    EXPECT_NEAR (fader (2)->getValue(), -12.0f, 0.2f);
    EXPECT_EQ (getStateFile().getSize(), 0);

    // A folder with the file's name counts as missing; the save then fails quietly.
    ASSERT_TRUE (getStateFile().deleteFile());
    ASSERT_TRUE (getStateFile().createDirectory());
    EXPECT_FALSE (loadInitFile());
    EXPECT_EQ (fader (2)->getStep(), factoryFaderStep);
    EXPECT_TRUE (getStateFile().isDirectory());
    EXPECT_FALSE (saveInitFile());
}

TEST_F (StateFileTest, CrashBetweenTemporaryFileAndReplaceKeepsThePreviousFile)
{
    fader (0)->setValue (-3.0f);
    ASSERT_TRUE (saveInitFile());
    juce::MemoryBlock before;
    ASSERT_TRUE (getStateFile().loadFileAsData (before));

    fader (0)->setValue (-40.0f);
    const auto newText = writeStateText();
    ASSERT_NE (newText, before);

    const pid_t writer = ::fork();
    ASSERT_GE (writer, 0);
    if (writer == 0)
    {
        // The writer dies the hard way right after its temporary file is complete.
        writeStateFile (getStateFile(), newText.getData(), newText.getSize(), [] { ::raise (SIGKILL); });
        ::_exit (3);   // not reached unless the temporary file could not be written
    }

    int status = 0;
    ASSERT_EQ (::waitpid (writer, &status, 0), writer);
    ASSERT_TRUE (WIFSIGNALED (status));
    EXPECT_EQ (WTERMSIG (status), SIGKILL);

    juce::MemoryBlock after;
    ASSERT_TRUE (getStateFile().loadFileAsData (after));
    EXPECT_EQ (after, before);

    // The temporary file the writer left behind does not stop the next save.
    ASSERT_TRUE (saveInitFile());
    juce::MemoryBlock saved;
    ASSERT_TRUE (getStateFile().loadFileAsData (saved));
    EXPECT_EQ (saved, newText);

    loadFactoryDefaults (*root, 1);
    EXPECT_TRUE (loadInitFile());
    EXPECT_NEAR (fader (0)->getValue(), -40.0f, 0.2f);
}

TEST_F (StateFileTest, ASavedCoupledStateComesBackUncoupled)
{
    // Saved: channels 1-2 linked with their own pans, mute group 1 active and
    // its member channel 3 switched back on by hand. The saved state is
    // already coupled; loading it through the change queue must not couple it
    // again (hard pans, the member muted).
    auto& ch1 = *root->strips[0];
    auto& ch2 = *root->strips[1];
    auto& ch3 = *root->strips[2];
    root->config->chlink[0]->setStep (1);
    ch1.mix->pan->setValue (-50.0f);
    ch2.mix->pan->setValue (50.0f);
    root->config->mute[0]->setStep (1);
    ch3.grp->mute->setStep (0b0001);
    ch3.mix->on->setStep (1);
    ASSERT_TRUE (saveInitFile());

    loadFactoryDefaults (*root, 1);
    CmessageQueue queue (*root);   // the coupling runs on the queue's records, as in the editor
    EXPECT_TRUE (loadInitFile());
    for (int turns = 0; queue.getNumUnread() > 0 && turns < 100000; ++turns)
        queue.runTurn();

    EXPECT_EQ (root->config->chlink[0]->getStep(), 1);
    EXPECT_NEAR (ch1.mix->pan->getValue(), -50.0f, 1.0f);
    EXPECT_NEAR (ch2.mix->pan->getValue(), 50.0f, 1.0f);
    EXPECT_EQ (root->config->mute[0]->getStep(), 1);
    EXPECT_EQ (ch3.mix->on->getStep(), 1);

    // After the state is in, the coupling runs again for the user's changes.
    ch1.mix->fader->setStep (300);
    for (int turns = 0; queue.getNumUnread() > 0 && turns < 100000; ++turns)
        queue.runTurn();
    EXPECT_EQ (ch2.mix->fader->getStep(), 300);
}
