/*
 * Builds the save and load selector shown in a call-out box. The constructor wires each button's
 * onClick to a click method. Each click method picks a dialog, a starting file and a Cpreset
 * operation, then passes them to choose. choose runs the installed chooser; when the chooser
 * answers, it runs the operation on the chosen file and reports the outcome to onFinished. The
 * compare path also passes the differences to onComparison once a comparison is done.
 */
#include "app/controls/Cpresetselect.h"

#include "files/ChannelPresetKinds.h"
#include "files/Cpreset.h"

// Any mode other than load is stored as save, so mode always holds one of the two values. The
// captions use the raw m, where any value but load likewise gives a save caption.
Cpresetselect::Cpresetselect (Cpreset& p, int m, int k)
    : presets (p), mode (m == load ? load : save), kind (k),
      sceneButton (leftCaption (m)), presetButton (rightCaption (m, k))
{
    sceneButton.onClick = [this] { clickScene(); };
    presetButton.onClick = [this] { clickPreset(); };
    addAndMakeVisible (sceneButton);
    addAndMakeVisible (presetButton);
    if (mode == load)
    {
        compareButton.onClick = [this] { clickCompare(); };
        addAndMakeVisible (compareButton);
    }
    // Load mode is one and a half times as wide to fit its third column: 450 pixels against 300.
    setSize (mode == load ? defaultWidth * 3 / 2 : defaultWidth, defaultHeight);
}

Cpresetselect::~Cpresetselect() = default;

void Cpresetselect::setChooser (Chooser newChooser)
{
    chooser = std::move (newChooser);
}

juce::String Cpresetselect::leftCaption (int m)
{
    return m == load ? "Load scene" : "Save as scene";
}

juce::String Cpresetselect::rightCaption (int m, int k)
{
    return m == load ? juce::String ("Load channel preset") : juce::String (ChannelPresets::kind (k).saveCaption);
}

void Cpresetselect::clickScene()
{
    if (mode == load)
        choose (FileDialogs::loadScene, Cpreset::getStartFolder(),
                [&p = presets] (const juce::File& f) { return p.loadScene (f); });
    else
        choose (FileDialogs::saveScene, Cpreset::getStartFolder(),
                [&p = presets] (const juce::File& f) { return p.saveScene (f); });
}

void Cpresetselect::clickPreset()
{
    // Saving a channel preset starts at a file proposed for its kind rather than at the start
    // folder, and the lambda captures kind by value.
    if (mode == load)
        choose (FileDialogs::loadChannelPreset, Cpreset::getStartFolder(),
                [&p = presets] (const juce::File& f) { return p.loadChannelPreset (f); });
    else
        choose (ChannelPresets::saveDialog (kind), presets.proposedChannelPresetFile (kind),
                [&p = presets, k = kind] (const juce::File& f) { return p.saveChannelPreset (k, f); });
}

void Cpresetselect::clickCompare()
{
    // onComparison is copied into the lambda at click time, so the answer never reaches back into
    // this selector, and a shower set after the click is not used.
    choose (FileDialogs::compareScene, Cpreset::getStartFolder(),
            [&p = presets, shower = onComparison] (const juce::File& f)
            {
                std::vector<SceneCompare::Difference> differences;
                bool allApplied = true;
                const auto outcome = p.compareScene (f, differences, allApplied);
                // The differences are shown only for a finished comparison; any other outcome is
                // just returned.
                if (outcome == FileOutcome::done && shower != nullptr)
                    shower (f, differences, allApplied);
                return outcome;
            });
}

void Cpresetselect::choose (const FileDialogInfo& dialog, const juce::File& proposed,
                            std::function<FileOutcome (const juce::File&)> operation)
{
    // Returning here also means onFinished is never called for this click.
    if (chooser == nullptr)
        return;

    // The call-out box may have closed (and deleted this selector) by the time
    // the chooser answers, so the answer holds nothing of it but copies.
    auto finished = onFinished;
    chooser (dialog, proposed, [operation = std::move (operation), finished] (const juce::File& chosen)
    {
        const FileOutcome outcome = operation (chosen);
        if (finished != nullptr)
            finished (outcome);
    });
}

void Cpresetselect::resized()
{
    auto area = getLocalBounds().reduced (2);
    const int columns = compareButton.isVisible() ? 3 : 2;
    // The area has already lost 2 pixels on each side. In load mode at 450 wide, each column is
    // 446 / 3 = 148, and the last button takes the remaining 150.
    const int width = area.getWidth() / columns;
    sceneButton.setBounds (area.removeFromLeft (width).reduced (2, 0));
    // With two columns the preset button takes everything left after the scene button, so any
    // rounding remainder goes to it.
    presetButton.setBounds ((columns == 3 ? area.removeFromLeft (width) : area).reduced (2, 0));
    if (columns == 3)
        compareButton.setBounds (area.reduced (2, 0));
}
