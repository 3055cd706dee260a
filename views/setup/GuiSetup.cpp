/*
 * Lays out and runs the editor's preference page: eighteen tick boxes are placed from fixed
 * tables, and each is bound at construction to one parameter of the local preferences tree; two
 * push buttons sit beside them. Change records for those preferences arrive through handleChange,
 * which refreshes every switch bound to the changed parameter and calls onRatesChanged for the two
 * rate parameters. "Shortcut Keys" opens a modal call-out that deletes itself once dismissed. The
 * page tracks it through a safe pointer and deletes it itself on destruction. "Initialize" asks a
 * question whose "Ok" sets a step in the local setup tree.
 */
#include "views/setup/GuiSetup.h"

#include "app/controls/KeymapEditor.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    // Page fill and text colours as packed ARGB values, used only by paint().
    constexpr juce::uint32 background = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr int switchHeight = 26;
    constexpr int captionHeight = 30;
    // The on-top switches form a grid five to a row, each cell 90 pixels wide with no gap;
    // boundsOf turns an index into its cell.
    constexpr int onTopPitch = 90;
    constexpr int onTopPerRow = 5;

    // A row caption that paint() draws at x 50 and the given y, left of the switches on the same
    // row.
    struct Caption
    {
        const char* text;
        int y;
    };

    // Caption rows step by 30 pixels. "Always on Top" heads the two on-top rows at 230 and 260, so
    // "Bus buttons" moves down to 288.
    constexpr Caption captions[] = {
        { "Sends Taps", 48 }, { "Auto Select", 78 }, { "Solo Mode", 108 }, { "Fader Mode", 138 },
        { "Update Rate", 168 }, { "Window Mode", 198 }, { "Always on Top", 228 }, { "Bus buttons", 288 },
    };

    // Fixed place of one of the first eight switches; the height is always switchHeight.
    struct SwitchPlace
    {
        const char* text;
        int x, y, width;
    };

    // In Switch order. "Meter 50%" reaches under "RTA 50%", which lies on top
    // and so takes the clicks where the two overlap; the texts do not meet.
    constexpr SwitchPlace places[GuiSetup::firstOnTop] = {
        { "Apply changes to all channels", 150, 50, 320 },
        { "Follow last Solo", 150, 80, 160 },
        { "Channel fader move", 310, 80, 160 },
        { "Exclusive Solo", 150, 110, 160 },
        { "Fine", 150, 140, 160 },
        { "Meter 50%", 150, 170, 160 },
        { "RTA 50%", 250, 170, 160 },
        { "Restore windows at startup", 150, 200, 320 },
    };

    // Texts of the on-top switches, in the same order as the winontop parameters the constructor
    // binds to them.
    const char* const onTopTexts[GuiSetup::numOnTopSwitches] = {
        "FX 1-4", "Snapshot", "Recorder", "RTA", "Buses", "DCAs", "User 1", "User 2", "Main Meter",
    };

    // Maps a Switch index to bounds in three ways: a table entry for the first eight, a fixed box
    // for showBusNames, and a grid cell for the rest. For example, "User 1" is on-top k = 6, so it
    // lands in row 1, column 1: x = 150 + 90 = 240, y = 230 + 30 = 260.
    juce::Rectangle<int> boundsOf (int which)
    {
        if (which < GuiSetup::firstOnTop)
            return { places[which].x, places[which].y, places[which].width, switchHeight };
        if (which == GuiSetup::showBusNames)
            return { 150, 290, 160, switchHeight };

        const int k = which - GuiSetup::firstOnTop;
        const int row = k / onTopPerRow;
        return { 150 + onTopPitch * (k % onTopPerRow), 230 + 30 * row, onTopPitch, switchHeight };
    }

    // Uses the same three-way split as boundsOf, so each switch's text and place come from
    // matching entries.
    juce::String textOf (int which)
    {
        if (which < GuiSetup::firstOnTop)
            return places[which].text;
        if (which == GuiSetup::showBusNames)
            return "Show bus names";
        return onTopTexts[which - GuiSetup::firstOnTop];
    }

    /** A call-out box that owns the key-mapping editor it shows, so the
        editor goes whenever the box does (a dismissed box is deleted by the
        modal manager; the page deletes one still open). The holder base comes
        first: the editor exists before the box shows it and outlives it. */
    struct KeymapHolder
    {
        std::unique_ptr<KeymapEditor> editor;
    };

    class KeymapCallOut : private KeymapHolder,
                          public juce::CallOutBox
    {
    public:
        // With a null parent the box goes on the desktop, so pointAt is taken in screen
        // coordinates.
        KeymapCallOut (juce::KeyPressMappingSet& mappings, juce::Rectangle<int> pointAt)
            : KeymapHolder { std::make_unique<KeymapEditor> (mappings) },
              juce::CallOutBox (*editor, pointAt, nullptr)
        {
        }
    };

    // Builds the trees before the reference is taken, because the constructor binds prefs in its
    // initialiser list.
    Clocalprefs& builtPrefs()
    {
        buildModel();
        return *getMixerRoot()->localprefs;
    }
}

const juce::String GuiSetup::initializeTitle = "Initialize windows?";

//==============================================================================
GuiSetup::GuiSetup()
    : juce::Component ("GuiSetup"), prefs (builtPrefs())
{
    // Parameters in Switch order, matched by position: the three autosel go to followSolo,
    // faderMoveSelects and exclusiveSolo, the two updrate to the half-rate switches, and
    // winontop[0..8] to the on-top grid. Reordering this list or the enum rebinds the switches.
    Cparam* const params[numSwitches] = {
        prefs.sendslink,
        prefs.autosel[0], prefs.autosel[1], prefs.autosel[2],
        prefs.fdrfine,
        prefs.updrate[0], prefs.updrate[1],
        prefs.winrestore,
        prefs.winontop[0], prefs.winontop[1], prefs.winontop[2], prefs.winontop[3], prefs.winontop[4],
        prefs.winontop[5], prefs.winontop[6], prefs.winontop[7], prefs.winontop[8],
        prefs.busnames,
    };

    for (int k = 0; k < numSwitches; ++k)
    {
        switches[(size_t) k] = std::make_unique<tButton> (textOf (k));
        addAndMakeVisible (*switches[(size_t) k]);
        switches[(size_t) k]->setParam (params[k]);
    }

    shortcutKeys.setButtonText ("Shortcut Keys");
    initialize.setButtonText ("Initialize");
    for (auto* b : { &shortcutKeys, &initialize })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
    }

    setSize (pageWidth, pageHeight);
}

GuiSetup::~GuiSetup()
{
    // The call-out goes first, while the key mappings its editor uses are still there.
    closeKeymapEditor();
    shortcutKeys.removeListener (this);
    initialize.removeListener (this);
}

//==============================================================================
void GuiSetup::handleChange (const ChangeRecord& record)
{
    // Only local records of the local preferences that carry a parameter pointer concern this
    // page; all others are ignored.
    if (record.code != RecordCode::local || record.kind != NodeKind::localPrefs || record.pointer == nullptr)
        return;

    // Every switch holding the changed parameter is refreshed; a pointer held by no switch changes
    // nothing.
    for (auto& s : switches)
        if (s->getParam() == record.pointer)
            s->update();

    // Only the two rate parameters trigger the callback, and only if the shell has set one.
    if (record.pointer == prefs.updrate[0] || record.pointer == prefs.updrate[1])
        if (onRatesChanged != nullptr)
            onRatesChanged();
}

KeymapEditor* GuiSetup::getKeymapEditor() const noexcept
{
    // The editor is the box's content and so one of its children. Once the modal manager has
    // deleted the box the safe pointer reads null, and the result is nullptr.
    if (keymapBox != nullptr)
        for (auto* child : keymapBox->getChildren())
            if (auto* editor = dynamic_cast<KeymapEditor*> (child))
                return editor;
    return nullptr;
}

//==============================================================================
void GuiSetup::buttonClicked (juce::Button* button)
{
    if (button == &shortcutKeys)
        showKeymapEditor();
    else if (button == &initialize)
        askToInitialize();
}

void GuiSetup::showKeymapEditor()
{
    // Without mappings there is nothing to edit. A second click while the box is open does not
    // open another.
    if (keyMappings == nullptr || keymapBox != nullptr)
        return;

    auto* box = new KeymapCallOut (*keyMappings, shortcutKeys.getScreenBounds());
    box->setVisible (true);
    box->enterModalState (true, nullptr, true);   // deleted by the modal manager once dismissed
    // The safe pointer clears itself when the modal manager deletes the box, so a later click can
    // open a new one.
    keymapBox = box;
}

void GuiSetup::closeKeymapEditor()
{
    // The editor listens to the key mappings, which go soon after this page:
    // the box is deleted now rather than by the modal manager at the very end.
    if (auto* box = keymapBox.getComponent())
    {
        keymapBox = nullptr;
        delete box;
    }
}

void GuiSetup::askToInitialize()
{
    PromptQuestion q;
    q.icon = PromptQuestion::Icon::question;
    q.title = initializeTitle;
    q.message = "Utility windows will be closed.";
    q.buttons = { "Ok", "Cancel" };

    // The answer acts on the tree only, which outlives every page.
    askUser (q, [] (int answer)
    {
        // Button 0 is "Ok". "Cancel" or any other answer leaves the tree untouched.
        if (answer == 0)
            getLocalRoot()->setup->closewindows->setStep (1);
    });
}

//==============================================================================
void GuiSetup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (textColour));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    g.drawText ("GUI / Display Preferences:", 30, 15, 220, captionHeight, juce::Justification::centredLeft);

    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    for (const auto& c : captions)
        g.drawText (c.text, 50, c.y, 160, captionHeight, juce::Justification::centredLeft);
}

void GuiSetup::resized()
{
    // Every switch is placed by boundsOf, so moving one means changing its table entry or the grid
    // constants.
    for (int k = 0; k < numSwitches; ++k)
        switches[(size_t) k]->setBounds (boundsOf (k));

    shortcutKeys.setBounds (480, 12, 100, switchHeight);
    initialize.setBounds (480, 200, 100, switchHeight);
}
