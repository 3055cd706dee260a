/*
 * Checks the captions of the preset selector for each kind and the save-dialog settings from
 * ChannelPresets. It then drives Cpresetselect with an injected chooser that records every dialog
 * and answers at once with a chosen file, checking the order of dialogs, the outcomes reported
 * through onFinished, and which files appear on disk.
 */
#include "tests/files/FilesTestSupport.h"

#include "app/controls/Cpresetselect.h"
#include "files/ChannelPresetKinds.h"

using namespace filestest;

TEST (PresetSelectTest, TheSelectorsCaptions)
{
    // Indexed by kind from 0 to 9. Kinds 0, 1, 8 and 9 all give the channel caption. The load
    // caption is the same for every kind.
    const char* const saveCaptions[] = {
        "Save channel preset", "Save channel preset", "Save input/src preset", "Save gate preset",
        "Save EQ preset", "Save compressor preset", "Save sends preset", "Save output preset",
        "Save channel preset", "Save channel preset",
    };
    for (int kind = 0; kind < 10; ++kind)
    {
        EXPECT_EQ (Cpresetselect::rightCaption (Cpresetselect::save, kind), saveCaptions[kind]) << kind;
        EXPECT_EQ (Cpresetselect::rightCaption (Cpresetselect::load, kind), "Load channel preset");
    }
    EXPECT_EQ (Cpresetselect::leftCaption (Cpresetselect::save), "Save as scene");
    EXPECT_EQ (Cpresetselect::leftCaption (Cpresetselect::load), "Load scene");

    const char* const titles[] = {
        "Save complete channel preset...", "Save input/source preset...", "Save gate preset...", "Save EQ preset...",
        "Save compressor preset...", "Save sends preset...", "Save output preset...",
    };
    // saveDialog is checked only for kinds 1 to 7, which map onto titles[kind - 1].
    for (int kind = 1; kind <= 7; ++kind)
    {
        const FileDialogInfo d = ChannelPresets::saveDialog (kind);
        EXPECT_STREQ (d.title, titles[kind - 1]);
        EXPECT_STREQ (d.pattern, "*.chn");
        EXPECT_TRUE (d.saving);
    }
}

TEST (PresetSelectTest, TheSelectorRunsTheChooserThenTheOperation)
{
    // The selectors are built without a host window, so the GUI side of JUCE is initialised here.
    juce::ScopedJuceInitialiser_GUI gui;
    PresetFixture f;
    f.t.select (17);   // an effect return: no compressor

    struct Run { std::string title, pattern, proposed; };
    std::vector<Run> runs;
    juce::File answer;
    // Records the title, the pattern and the proposed file name, then calls chosen synchronously
    // with the current answer. Each click therefore completes its whole operation before it
    // returns.
    const auto chooser = [&] (const FileDialogInfo& d, const juce::File& proposed, std::function<void (const juce::File&)> chosen)
    {
        runs.push_back ({ d.title, d.pattern, proposed.getFileName().toStdString() });
        chosen (answer);
    };
    std::vector<FileOutcome> outcomes;

    {
        Cpresetselect save (f.presets, Cpresetselect::save, 5);
        EXPECT_EQ (save.getPresetButton().getButtonText(), "Save compressor preset");
        save.clickPreset();
        EXPECT_TRUE (runs.empty()) << "no chooser installed: nothing happens";

        save.setChooser (chooser);
        save.onFinished = [&] (FileOutcome o) { outcomes.push_back (o); };
        answer = f.temp.file ("comp");
        save.clickPreset();
        answer = f.temp.file ("scene");
        save.clickScene();
    }
    {
        Cpresetselect load (f.presets, Cpresetselect::load, 5);
        load.setChooser (chooser);
        load.onFinished = [&] (FileOutcome o) { outcomes.push_back (o); };
        // An empty File as the answer makes both load operations report cancelled.
        answer = juce::File();
        load.clickScene();
        load.clickPreset();
    }

    ASSERT_EQ (runs.size(), 4u);
    EXPECT_EQ (runs[0].title, "Save compressor preset...");
    EXPECT_EQ (runs[0].pattern, "*.chn");
    // The proposed name joins the strip's name and the preset kind.
    EXPECT_EQ (runs[0].proposed, "FX 1_comp.chn");
    EXPECT_EQ (runs[1].title, "Save as scene file...");
    EXPECT_EQ (runs[1].pattern, "*.scn");
    EXPECT_EQ (runs[2].title, "Please select scene file...");
    EXPECT_EQ (runs[3].title, "Please select preset...");
    EXPECT_EQ (outcomes, (std::vector<FileOutcome> { FileOutcome::noPresetData, FileOutcome::done,
                                                     FileOutcome::cancelled, FileOutcome::cancelled }));
    EXPECT_FALSE (f.temp.file ("comp.chn").exists());
    EXPECT_TRUE (f.temp.file ("scene.scn").existsAsFile());
}
