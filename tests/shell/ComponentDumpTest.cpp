// The inspectable window tree: with VORNA_DUMP_COMPONENTS set the editor
// writes its visible components as JSON lines; an end-to-end test finds input
// 5's fader there by its address alone, drags it with mouse events through
// the window's peer and reads the result back with vorna-cli.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/ComponentDump.h"
#include "app/shell/MainCommandTable.h"

#include "model/Cchannel.h"
#include "model/StripMix.h"

#include <cstdlib>

using namespace shelltest;

namespace
{
    /** Sets the variable for the editor made after it, and removes the file. */
    struct DumpEnvironment
    {
        DumpEnvironment() { ::setenv (ComponentDump::environmentVariable, file.getFullPathName().toRawUTF8(), 1); }
        ~DumpEnvironment()
        {
            ::unsetenv (ComponentDump::environmentVariable);
            file.deleteFile();
        }

        const juce::File file = juce::File::createTempFile ("components.json");
    };

    /** The dump's object of the first component of a class bound to address,
        or a void var. */
    juce::var findByAddress (const juce::File& dump, const juce::String& address, const juce::String& className = "mFader")
    {
        juce::StringArray lines;
        lines.addLines (dump.loadFileAsString());
        for (const auto& line : lines)
        {
            const auto object = juce::JSON::parse (line);
            if (object["address"].toString() == address && object["class"].toString() == className)
                return object;
        }
        return {};
    }

    juce::Component* windowTitled (const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible() && c->getName() == title)
                return c;
        return nullptr;
    }

    class ComponentDumpEndToEnd : private DumpEnvironment, public ConnectedEditorTest
    {
    protected:
        const juce::File& dumpFile() const { return file; }
    };
}

TEST_F (ComponentDumpEndToEnd, InputFivesFaderIsFoundByItsAddressAndDragged)
{
    ASSERT_NE (editor.content().getComponentDump(), nullptr);
    auto& fader = *getMixerRoot()->strips[4]->mix->fader;
    const juce::String address = "/ch/05/mix/fader";

    // The dump of the main window as first shown; then a fresh one on the
    // key, with the window as it is after connecting.
    ASSERT_TRUE (pumpUntil ([&] { return findByAddress (dumpFile(), address).isObject(); }, 5000));
    ASSERT_TRUE (dumpFile().deleteFile());
    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    const auto dumpKey = juce::KeyPress ('d', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier
                                                  | juce::ModifierKeys::shiftModifier, 0);
    PeerInput (editor.getWindow()).press (dumpKey);
    ASSERT_TRUE (pumpUntil ([&] { return findByAddress (dumpFile(), address).isObject(); }, 5000));

    const auto found = findByAddress (dumpFile(), address);
    EXPECT_EQ (found["class"].toString(), "mFader");
    EXPECT_TRUE ((bool) found["visible"]);
    EXPECT_TRUE ((bool) found["enabled"]);
    EXPECT_EQ (found["text"].toString(), shownText (fader));
    EXPECT_EQ (found["window"].toString(), editor.getWindow().getName());

    auto* window = windowTitled (found["window"].toString());
    ASSERT_NE (window, nullptr);
    const auto& b = found["bounds"];
    const juce::Rectangle<int> bounds (b["x"], b["y"], b["width"], b["height"]);
    ASSERT_FALSE (bounds.isEmpty());
    ASSERT_TRUE (window->getLocalBounds().contains (bounds.getCentre()));

    // From the middle of the fader, a third of its travel away from the end it is near.
    const int before = fader.getStep();
    const int direction = before > fader.getMaxStep() / 2 ? 1 : -1;
    std::vector<juce::Point<int>> path;
    for (int dy = 10; dy <= 60; dy += 10)
        path.push_back ({ 0, direction * dy });
    PeerInput (*window).drag (*window, path, bounds.getCentre());

    ASSERT_NE (fader.getStep(), before);
    EXPECT_TRUE (mixerReads (address, { shownText (fader) })) << cliWords (address).joinIntoString (" ")
                                                                 << " / editor " << shownText (fader);

    // The next dump shows the new value.
    ASSERT_TRUE (dumpFile().deleteFile());
    editor.content().getComponentDump()->writeNow();
    EXPECT_EQ (findByAddress (dumpFile(), address)["text"].toString(), shownText (fader));
}

TEST (ComponentDumpTest, EachVisibleComponentIsOneObjectInWindowCoordinates)
{
    juce::TextButton hidden ("hidden");
    juce::TextButton button ("press \"me\"");
    juce::Component inner ("inner");
    juce::Component content ("content");
    button.setComponentID ("the-button");
    button.setEnabled (false);
    content.setSize (200, 100);
    inner.setBounds (20, 10, 100, 60);
    button.setBounds (5, 6, 40, 20);
    hidden.setBounds (0, 0, 10, 10);
    inner.addAndMakeVisible (button);
    inner.addChildComponent (hidden);
    content.addAndMakeVisible (inner);

    juce::DocumentWindow window (juce::String::fromUTF8 ("Dump \xc3\xa9 test"), juce::Colours::black, 0, true);
    window.setContentNonOwned (&content, true);
    window.setUsingNativeTitleBar (true);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing(); }));

    juce::StringArray lines;
    lines.addLines (ComponentDump::describeWindow (window));
    lines.removeEmptyStrings();

    juce::var pressed;
    for (const auto& line : lines)
    {
        const auto o = juce::JSON::parse (line);
        ASSERT_TRUE (o.isObject()) << line;
        EXPECT_EQ (o["window"].toString(), window.getName());
        EXPECT_NE (o["name"].toString(), "hidden") << "an invisible component is left out";
        if (o["id"].toString() == "the-button")
            pressed = o;
    }
    ASSERT_TRUE (pressed.isObject()) << lines.joinIntoString ("\n");
    EXPECT_EQ (pressed["class"].toString(), "juce::TextButton");
    EXPECT_EQ (pressed["name"].toString(), "press \"me\"");
    EXPECT_FALSE ((bool) pressed["enabled"]);
    const auto at = window.getLocalPoint (&button, juce::Point<int>());
    EXPECT_EQ ((int) pressed["bounds"]["x"], at.x);
    EXPECT_EQ ((int) pressed["bounds"]["y"], at.y);
    EXPECT_EQ ((int) pressed["bounds"]["width"], 40);
    EXPECT_FALSE (pressed.hasProperty ("address")) << "not bound to a parameter";
}
