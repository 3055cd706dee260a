/*
 * Tests how Cpreset's file dialogs handle user choices, using PresetFixture. The fixture's
 * RecordingPrompter answers every question with its first button and keeps a record of it. One
 * test checks that a load refuses a file whose extension does not match its dialog, and that a
 * default juce::File means the chooser was cancelled. Others check that missing files and failed
 * writes give different outcomes and prompts for each kind, that saves swap in their own
 * extension, and that a proposed channel preset name is made legal.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/ChannelPresetKinds.h"

using namespace filestest;

TEST (PresetDialogsTest, AnOpenDialogOpensOnlyAFileWithItsExtension)
{
    PresetFixture f;
    // The chosen file has the wrong extension; a file with the right one lies beside it.
    const auto chosen = f.temp.writeBytes ("mix.txt", "/ch/01/mix/on ON\n");
    f.temp.writeBytes ("mix.scn", "/ch/01/mix/on ON\n");
    f.temp.writeBytes ("mix.efx", "insert ON\n");
    f.temp.writeBytes ("mix.chn", "/mix/on ON\n");
    // The whole tree as text, used to prove that none of the refused loads changed anything.
    const std::string before = written (f.t.root.get());

    // Each case pairs a load with the message its invalid-file prompt carries. The effect preset
    // uses the scene message; the channel preset uses the plain "Failed to open file...".
    struct Case { std::function<FileOutcome (const juce::File&)> open; const char* message; };
    const Case cases[] = {
        { [&] (const juce::File& x) { return f.presets.loadScene (x); },           "Failed to open scene file..." },
        { [&] (const juce::File& x) { return f.presets.loadEffectPreset (0, x); }, "Failed to open scene file..." },
        { [&] (const juce::File& x) { return f.presets.loadChannelPreset (x); },   "Failed to open file..." },
        { [&] (const juce::File& x) { return f.presets.loadRoutingScene (x); },    "Failed to open scene file..." },
    };

    for (const auto& c : cases)
    {
        f.prompter.questions.clear();
        // Files with the right extension lie beside mix.txt, yet the load is refused rather than
        // redirected to one of them.
        EXPECT_EQ (c.open (chosen), FileOutcome::invalidFile);
        EXPECT_EQ (f.prompter.asked(), (std::vector<std::string> { std::string ("This wasn't a valid file...|") + c.message + "|OK" }));
        EXPECT_EQ (f.prompter.questions[0].icon, PromptQuestion::Icon::warning);

        f.prompter.questions.clear();
        // A default-constructed juce::File stands for a cancelled chooser: the outcome is
        // cancelled and no question is asked.
        EXPECT_EQ (c.open (juce::File()), FileOutcome::cancelled);
        EXPECT_TRUE (f.prompter.questions.empty()) << "a cancelled dialog does nothing";
    }
    EXPECT_EQ (written (f.t.root.get()), before);

    // The extension is read without regard to case.
    const auto upper = f.temp.writeBytes ("LOUD.SCN", "/ch/02/mix/on ON\n");
    // "LOUD.SCN" is accepted as a scene, and its line turns on /ch/02/mix/on (step 1).
    EXPECT_EQ (f.presets.loadScene (upper), FileOutcome::done);
    EXPECT_EQ (f.t.param ("/ch/02/mix/on")->getStep(), 1);
}

TEST (PresetDialogsTest, MissingFilesAndFailedWrites)
{
    PresetFixture f;
    const auto gone = f.temp.file ("gone.chn");

    // A channel preset that is not there, or is a folder, is a file error; a
    // scene or effect preset is skipped.
    EXPECT_EQ (f.presets.loadChannelPreset (gone), FileOutcome::fileError);
    f.temp.file ("folder.chn").createDirectory();
    EXPECT_EQ (f.presets.loadChannelPreset (f.temp.file ("folder.chn")), FileOutcome::fileError);
    EXPECT_EQ (f.presets.loadScene (f.temp.file ("gone.scn")), FileOutcome::missing);
    EXPECT_EQ (f.presets.loadEffectPreset (1, f.temp.file ("gone.efx")), FileOutcome::missing);
    // The I/O error prompts have an empty title and an "Ok" button, unlike the invalid-file
    // prompt's "OK".
    EXPECT_EQ (f.prompter.asked(), (std::vector<std::string> { "|FILE I/O ERROR!|Ok", "|FILE I/O ERROR!|Ok" }));
    EXPECT_EQ (f.prompter.questions[0].icon, PromptQuestion::Icon::warning);

    // A folder cannot be created below a plain file.
    f.prompter.questions.clear();
    const auto plain = f.temp.writeBytes ("plain", "x");
    // "plain" is a file, so the "sub" folder below it cannot be made and the save reports
    // fileError.
    EXPECT_EQ (f.presets.saveScene (plain.getChildFile ("sub").getChildFile ("s.scn")), FileOutcome::fileError);
    EXPECT_EQ (f.prompter.asked(), (std::vector<std::string> { "|FILE I/O ERROR!|Ok" }));

    // A folder chosen to save into is not a usable file.
    f.prompter.questions.clear();
    // After ".txt" is swapped for ".scn", the save would write to dir.scn, which is a folder. The
    // save therefore reports invalidFile with the save message.
    f.temp.folder.getChildFile ("dir.scn").createDirectory();
    EXPECT_EQ (f.presets.saveScene (f.temp.file ("dir.txt")), FileOutcome::invalidFile);
    EXPECT_EQ (f.prompter.asked(), (std::vector<std::string> { "This wasn't a valid file...|Failed to save file...|OK" }));
}

TEST (PresetDialogsTest, SavesTakeTheDialogsExtension)
{
    PresetFixture f;
    // Each save puts its own dialog's extension in place: ".txt" becomes ".scn", a name with none
    // gets ".efx", ".scn" becomes ".chn" for a channel preset, and ".chn" becomes ".scn" for a
    // routing scene.
    EXPECT_EQ (f.presets.saveScene (f.temp.file ("a.txt")), FileOutcome::done);
    EXPECT_EQ (f.presets.saveEffectPreset (3, f.temp.file ("b")), FileOutcome::done);
    EXPECT_EQ (f.presets.saveChannelPreset (7, f.temp.file ("c.scn")), FileOutcome::done);
    EXPECT_EQ (f.presets.saveRoutingScene (f.temp.file ("d.chn")), FileOutcome::done);
    for (const char* name : { "a.scn", "b.efx", "c.chn", "d.scn" })
        EXPECT_TRUE (f.temp.file (name).existsAsFile()) << name;
    // Successful saves ask no questions.
    EXPECT_TRUE (f.prompter.questions.empty());
}

TEST (PresetDialogsTest, TheProposedFileNameIsALegalName)
{
    PresetFixture f;
    struct Case { int strip; const char* name; int kind; const char* expected; };
    // The cases show how the name is built. Illegal characters are dropped: "Kick/In" with kind 3
    // gives "KickIn_gate.chn". A name that is empty, or left empty once "///" is stripped, falls
    // back to a label for the strip index: strip 2 gives "03", strip 16 gives "Aux", strip 17
    // gives "FX 1", strip 21 gives "Bus 1" and strip 31 gives "LR". The kind picks the suffix: 0
    // and 1 give "chn", 2 "input", 3 "gate", 4 "eq", 5 "comp", 6 "sends" and 7 "output". Byte 0xE9
    // comes out as its character, encoded in UTF-8.
    const Case cases[] = {
        { 0,  "Kick/In",     3, "KickIn_gate.chn" },
        { 1,  "a\\b:c?",     1, "abc_chn.chn" },
        { 2,  "///",         1, "03_chn.chn" },
        { 4,  "",            2, "05_input.chn" },
        { 5,  "Caf\xe9",     4, "Caf\xc3\xa9_eq.chn" },   // the 8-bit byte as its character
        { 16, "",            6, "Aux_sends.chn" },
        { 17, "",            5, "FX 1_comp.chn" },
        { 20, "",            7, "FX 4_output.chn" },
        { 21, "",            4, "Bus 1_eq.chn" },
        { 27, "",            7, "FX 1_output.chn" },
        { 30, "",            1, "FX 4_chn.chn" },
        { 31, "",            0, "LR_chn.chn" },
    };

    for (const auto& c : cases)
    {
        f.t.root->strips[c.strip]->config->name->setString (c.name, (int) std::strlen (c.name));
        // proposedChannelPresetFile takes no strip index; it reads the strip selected in the local
        // tree.
        f.t.select (c.strip);
        const juce::File proposed = f.presets.proposedChannelPresetFile (c.kind);
        EXPECT_EQ (proposed.getFileName(), juce::String::fromUTF8 (c.expected)) << c.strip;
        // Whatever the name, the proposal always lies in Cpreset::getStartFolder.
        EXPECT_EQ (proposed.getParentDirectory(), Cpreset::getStartFolder());
    }
}

