#pragma once

#include "files/FileDialogs.h"
#include "files/SceneCompare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class Cpreset;
enum class FileOutcome;

/** The preset selector the main section shows in a call-out box at its Save
    or Load button: two buttons, a scene on the left, a channel preset on the
    right.

    Save mode: "Save as scene" and, by kind, "Save channel preset", "Save
    input/src preset", "Save gate preset", "Save EQ preset", "Save compressor
    preset", "Save sends preset" or "Save output preset". Load mode: "Load
    scene" and "Load channel preset", then a third button, "Compare with
    file...", which compares a chosen scene file with the editor's tree and
    hands the differing nodes to onComparison (the shell shows them). The kind is the mixer page's tab index:
    1-7 are the channel-preset kinds, any other number the complete preset.

    A click runs the file chooser the GUI installed (setChooser) with the
    operation's dialog and hands the chosen file to the Cpreset operation,
    which acts on the strip selected at that moment. Without a chooser a click
    does nothing.

    Message thread. Created anew at each click of Save or Load and owned by its
    call-out box; the Cpreset is not owned and outlives it. */
class Cpresetselect : public juce::Component
{
public:
    enum Mode
    {
        save = 0,
        load = 1
    };

    /** Runs a chooser for dialog, starting at proposed, and later calls chosen
        once with the file picked, or juce::File() when cancelled. */
    using Chooser = std::function<void (const FileDialogInfo& dialog, const juce::File& proposed,
                                        std::function<void (const juce::File& chosen)> chosen)>;

    static constexpr int defaultWidth = 300;
    static constexpr int defaultHeight = 30;

    Cpresetselect (Cpreset& presets, int mode, int kind);
    ~Cpresetselect() override;

    void setChooser (Chooser newChooser);
    /** Called with each operation's outcome (after its alert, if any). */
    std::function<void (FileOutcome)> onFinished;

    /** Called after a comparison with the file compared, its differing nodes
        and whether every line of the file applied. */
    using ComparisonShower = std::function<void (const juce::File& file, const std::vector<SceneCompare::Difference>& differences,
                                                 bool allLinesApplied)>;
    ComparisonShower onComparison;

    static constexpr const char* compareCaption = "Compare with file...";

    static juce::String leftCaption (int mode);
    static juce::String rightCaption (int mode, int kind);

    /** What the two buttons do when clicked. */
    void clickScene();
    void clickPreset();
    void clickCompare();

    juce::TextButton& getSceneButton() noexcept { return sceneButton; }
    juce::TextButton& getPresetButton() noexcept { return presetButton; }
    /** Shown in load mode only. */
    juce::TextButton& getCompareButton() noexcept { return compareButton; }

    void resized() override;

private:
    void choose (const FileDialogInfo& dialog, const juce::File& proposed,
                 std::function<FileOutcome (const juce::File&)> operation);

    Cpreset& presets;
    const int mode;
    const int kind;
    Chooser chooser;

    juce::TextButton sceneButton;
    juce::TextButton presetButton;
    juce::TextButton compareButton { compareCaption };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cpresetselect)
};
