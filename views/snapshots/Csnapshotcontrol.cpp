/*
 * Shows the mixer's 64 snapshots in a table and edits the selected snapshot's 59-switch recall
 * scope, working only through tree parameters. handleChange takes local change records. A new
 * current index selects that row and loads its scope text into the "local/scenes/scope" switches.
 * A switch change writes the switches back as '+'/'-' text into the selected row's scope. Name or
 * snapshot records refresh the table. Save, Load and Delete ask first, then write the row number
 * plus one into the matching "/-snap" command parameter, which must be 0 at that moment. The
 * compact parameter picks the layout used by resized and paint.
 */
#include "views/snapshots/Csnapshotcontrol.h"

#include "app/controls/ControlArtwork.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "app/controls/NumberedList.h"
#include "app/controls/TreeText.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Csnapshot.h"
#include "model/LinkStatus.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    const juce::Colour accent (ControlArtwork::accent);
    const juce::Colour textGrey (0xffaaaaaa);
    const juce::Colour panel (0xff111111);
    const juce::Colour frame (0xff464646);
    // The current row gets this fill, and paintCell draws its text in the panel colour so it stays
    // readable on it.
    const juce::Colour currentRowColour (0xfffc8000);
    const juce::Colour selectedRowColour (0xff3e3e3e);

    // Names never carry control characters, so the line break is left out.
    const char* const nameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789.:_-,!#$%&'()*+[]?";

    // Both layouts leave 6 px between the table and the buttons: the table starts at y 60, so 60 +
    // 222 = 282 against 288, and 60 + 440 = 500 against 506.
    constexpr int compactTableHeight = 222, fullTableHeight = 440;
    constexpr int compactButtonY = 288, fullButtonY = 506;
    constexpr int toggleWidth = 80, toggleHeight = 26, toggleSpacing = 18;

    /** A column of scope toggles: switches first..last from (x, y) down. */
    struct ToggleColumn { int first, last, x, y; };
    // Each switch 0..58 falls in exactly one column, so resized places and shows or hides every
    // toggle. For example, the first column puts switch 0 at y 70 and switch 9 at 70 + 9 × 18 =
    // 232.
    constexpr ToggleColumn toggleColumns[] = {
        { 0, 9, 420, 70 }, { 10, 20, 520, 70 }, { 21, 31, 620, 70 },
        { 40, 44, 420, 290 }, { 55, 56, 420, 380 }, { 45, 50, 520, 308 }, { 51, 54, 620, 308 },
        { 57, 58, 420, 450 }, { 32, 35, 520, 450 }, { 36, 39, 620, 450 }
    };

    struct Heading { const char* text; int x, y; };
    // Drawn by paint only in the full layout, each in a 260 x 16 box.
    constexpr Heading scopeHeadings[] = {
        { "Snapshot Specific Recall Scope", 430, 6 },
        { "Channel Selection", 460, 32 }, { "Parameter Selection", 460, 272 }, { "Global Settings", 460, 432 },
        { "Inputs:", 420, 52 }, { "Inputs:", 520, 52 }, { "Master:", 620, 52 },
        { "Sends:", 520, 292 }, { "Sends:", 620, 292 }
    };

    // One "All" toggle per group, in AllGroup order: channel, parameter, global.
    constexpr juce::Point<int> allTogglePositions[] = { { 382, 70 }, { 382, 290 }, { 382, 450 } };

    // Precondition: 0 <= i <= 58, since the last branch indexes rest with i - 55. Each range
    // restarts its own count: 17 gives "FX 1", 21 "Bus 1", 27 "FX 1", 36 "FX 1 Slot", 45 "Bus 1"
    // and 58 "Config".
    juce::String scopeLabel (int i)
    {
        // Channels get two digits: 0 gives "Ch 01", 15 gives "Ch 16".
        if (i < 16)  return "Ch " + juce::String (i + 1).paddedLeft ('0', 2);
        if (i == 16) return "Aux";
        if (i < 21)  return "FX " + juce::String (i - 16);
        if (i < 27)  return "Bus " + juce::String (i - 20);
        if (i < 31)  return "FX " + juce::String (i - 26);
        if (i == 31) return "Main LR";
        if (i < 36)  return "DCA " + juce::String (i - 31);
        if (i < 40)  return "FX " + juce::String (i - 35) + " Slot";

        static const char* const parameters[] = { "Source", "Input", "Config", "EQ", "Dyn" };
        if (i < 45)  return parameters[i - 40];
        if (i < 51)  return "Bus " + juce::String (i - 44);
        if (i < 55)  return "FX " + juce::String (i - 50);

        static const char* const rest[] = { "Fdr/Pan", "Mute", "In/Out", "Config" };
        return rest[i - 55];
    }

    // A missing parameter counts as off, and any nonzero step counts as on.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }

    // The callbacks below act only on answer 0, taken as the first button, "Ok".
    PromptQuestion question (const juce::String& title, const juce::String& message)
    {
        PromptQuestion q;
        q.title = title;
        q.message = message;
        q.buttons = { "Ok", "Cancel" };
        return q;
    }
}

//==============================================================================
Csnapshotcontrol::Csnapshotcontrol()
    : snap ((buildModel(), *getMixerRoot()->snapshot)),
      scenes (*getLocalRoot()->scenes),
      compactParam (getMixerRoot()->localprefs->snapcompact)
{
    // The comma expression in the snap initialiser runs buildModel before any tree root is read.
    // Because snap is declared first, scenes and compactParam are read after the model exists too.
    setName ("Csnapshotcontrol");

    NumberedList::style (table, "Snapshot", rowHeight, frame);
    table.setColour (juce::ListBox::textColourId, textGrey);
    addAndMakeVisible (table);

    nameField.setName ("snapshot name");
    // At most 31 characters, and only those in nameCharacters.
    nameField.setInputRestrictions (maxNameLength, nameCharacters);
    nameField.setFont (DefaultLookAndFeel::arial (16.0f));
    nameField.setColour (juce::TextEditor::backgroundColourId, panel);
    nameField.setColour (juce::TextEditor::outlineColourId, frame);
    nameField.setJustification (juce::Justification::centredLeft);
    // Bound to "/-snap/name"; handleChange calls update when that parameter changes.
    nameField.setParam (snap.name);
    addAndMakeVisible (nameField);

    for (auto* b : { &saveButton, &loadButton, &deleteButton })
    {
        b->setColour (juce::TextButton::textColourOffId, accent);
        b->addListener (this);
        addAndMakeVisible (*b);
    }

    // The toggles are added hidden; resized shows them only in the full layout.
    for (int i = 0; i < numScopes; ++i)
    {
        auto& t = scopeToggles[static_cast<std::size_t> (i)];
        t = std::make_unique<tButton> (scopeLabel (i));
        t->setName ("scope " + juce::String (i));
        // Each toggle drives its editor-local scope switch, which writeScope turns into the row's
        // scope text.
        t->setParam (scenes.scope[i]);
        addChildComponent (*t);
    }

    for (int group = 0; group < 3; ++group)
    {
        auto& all = allToggles[static_cast<std::size_t> (group)];
        all.setButtonText ("All");
        all.setName ("all " + juce::String (group));
        // A click flips the toggle's own state first, and allClicked then reads that state.
        all.setClickingTogglesState (true);
        all.setColour (juce::TextButton::textColourOnId, accent);
        all.setColour (juce::TextButton::textColourOffId, textGrey);
        all.addListener (this);
        addChildComponent (all);
    }

    compactSwitch.setName ("compact");
    compactSwitch.setImages (ControlArtwork::switchPicture (36, 36, false), ControlArtwork::switchPicture (36, 36, true));
    compactSwitch.setParam (compactParam);
    addAndMakeVisible (compactSwitch);

    setSize (706, 538);
}

Csnapshotcontrol::~Csnapshotcontrol()
{
    // Only the buttons given this listener in the constructor are detached.
    for (auto* b : { &saveButton, &loadButton, &deleteButton })
        b->removeListener (this);
    for (auto& all : allToggles)
        all.removeListener (this);
}

bool Csnapshotcontrol::isCompact() const noexcept
{
    return isOn (compactParam);
}

//==============================================================================
void Csnapshotcontrol::handleChange (const ChangeRecord& record)
{
    // Every branch compares the record's pointer or kind, so the order of the tests decides which
    // branch a node reaches.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    const void* p = record.pointer;

    if (p == snap.currentIndex)
    {
        // The index step is 1-based with 0 for none. Step 5 gives row 4, step 0 gives -1, and a
        // step above 64 clamps to row 63. The current row also becomes the selected one, so its
        // scope loads into the switches.
        const int row = juce::jlimit (-1, numRows - 1, snap.currentIndex->getStep() - 1);
        currentRow = selectedRow = row;
        loadScopeSwitches();
        refreshTable();
    }
    else if (p == snap.name)
    {
        nameField.update();
        refreshTable();
    }
    else if (record.kind == NodeKind::snapshot)
    {
        // Any change to a snapshot item, such as a row's name or scope, only redraws the table.
        refreshTable();
    }
    else if (record.kind == NodeKind::local)
    {
        // Only the scope switches: other editor-local changes (the RTA's gain
        // on every spectrum frame) would rewrite the scope over a change made
        // elsewhere.
        const int i = scopeIndexOf (p);
        // Each switch change goes straight into the selected row's scope text.
        if (i >= 0)
        {
            scopeToggles[static_cast<std::size_t> (i)]->update();
            writeScope();
        }
    }
    else if (p == compactParam)
    {
        compactSwitch.update();
        // The window is told first so it can take its new size; then the page lays out its parts
        // for the new mode.
        if (onCompactChanged)
            onCompactChanged();
        resized();
        repaint();
    }
}

int Csnapshotcontrol::scopeIndexOf (const void* pointer) const noexcept
{
    // A linear search over the 59 switches; a pointer that is not a scope switch gives -1.
    for (int i = 0; i < numScopes; ++i)
        if (scenes.scope[i] == pointer)
            return i;
    return -1;
}

//==============================================================================
juce::String Csnapshotcontrol::scopeText (const std::array<bool, numScopes>& on)
{
    // One character per switch in switch order. With switches 0 and 2 on, the text is "+-+"
    // followed by 56 '-'.
    juce::String text;
    text.preallocateBytes (numScopes + 1);
    for (bool b : on)
        text << (b ? "+" : "-");
    return text;
}

std::array<bool, Csnapshotcontrol::numScopes> Csnapshotcontrol::switchesOf (const char* text, int length)
{
    std::array<bool, numScopes> on {};
    // Null text reads as empty, and the length is clamped to 0..59. A 3-character "+-+" sets
    // switches 0 and 2 and leaves 3..58 off; characters past the 59th are ignored.
    const int n = text == nullptr ? 0 : juce::jlimit (0, numScopes, length);
    for (int i = 0; i < n; ++i)
        on[static_cast<std::size_t> (i)] = text[i] == '+';
    return on;
}

bool Csnapshotcontrol::isInGroup (int group, int i) noexcept
{
    // The three groups split 0..58 with no overlap: 32 channel, 17 parameter and 10 global
    // switches.
    switch (group)
    {
        case channelGroup:   return i >= 0 && i <= 31;
        case parameterGroup: return i >= 40 && i <= 56;
        case globalGroup:    return (i >= 32 && i <= 39) || i == 57 || i == 58;
        default:             return false;
    }
}

juce::String Csnapshotcontrol::snapshotName (int row) const
{
    if (row < 0 || row >= numRows)
        return {};
    // Names are stored as bytes in the tree and converted here for display.
    const auto bytes = snap.items[row]->name->getString();
    return TreeText::toDisplay (bytes.data(), static_cast<int> (bytes.size()));
}

Cparam* Csnapshotcontrol::itemScope (int row) const
{
    return row >= 0 && row < numRows ? snap.items[row]->scope : nullptr;
}

void Csnapshotcontrol::loadScopeSwitches()
{
    // An unnamed or out-of-range row leaves the switches, the name field and the All toggles as
    // they were.
    const auto name = snapshotName (selectedRow);
    if (name.isEmpty())
        return;

    // A non-empty name means selectedRow is in 0..63, the range itemScope accepts.
    const auto text = itemScope (selectedRow)->getString();
    const auto on = switchesOf (text.data(), static_cast<int> (text.size()));
    for (int i = 0; i < numScopes; ++i)
        scenes.scope[i]->setStep (on[static_cast<std::size_t> (i)] ? 1 : 0);

    showSwitches();
    nameField.setText (name, false);
    // After a load the All toggles show off, so the next click on one turns its whole group on.
    for (auto& all : allToggles)
        all.setToggleState (false, juce::dontSendNotification);
}

void Csnapshotcontrol::writeScope()
{
    writeScopeOf (selectedRow);
}

void Csnapshotcontrol::writeScopeOf (int row)
{
    // An out-of-range row, such as -1 when nothing is selected, writes nothing.
    auto* scope = itemScope (row);
    if (scope == nullptr)
        return;

    std::array<bool, numScopes> on {};
    for (int i = 0; i < numScopes; ++i)
        on[static_cast<std::size_t> (i)] = isOn (scenes.scope[i]);

    const auto text = scopeText (on).toStdString();
    // Writing only on a difference means that after a reload, which sets the switches to the row's
    // own text, nothing is written back.
    if (scope->getString() != text)
        scope->setString (text.data(), static_cast<int> (text.size()));
}

bool Csnapshotcontrol::checkScope()
{
    for (int i = 0; i < numScopes; ++i)
        if (isOn (scenes.scope[i]))
            return true;

    PromptQuestion alert;
    alert.icon = PromptQuestion::Icon::warning;
    alert.title = "    Snapshot Recall Scope!";
    alert.message = "Please select at least one";
    alert.buttons = { "Ok" };
    // The alert needs no answer; the caller stops on false without waiting for it.
    askUser (alert, [] (int) {});
    return false;
}

void Csnapshotcontrol::showSwitches()
{
    // The toggles re-read their parameters, which loadScopeSwitches and allClicked set directly.
    for (auto& t : scopeToggles)
        t->update();
}

//==============================================================================
int Csnapshotcontrol::getNumRows()
{
    return numRows;
}

void Csnapshotcontrol::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool)
{
    // The current row's fill wins over the selected one; a row that is both gets the orange fill
    // plus the accent lines.
    if (row == currentRow)
        g.fillAll (currentRowColour);
    else if (row == selectedRow)
        g.fillAll (selectedRowColour);

    if (row == selectedRow)
    {
        g.setColour (accent);
        g.fillRect (0, 0, width, 1);
        g.fillRect (0, height - 1, width, 1);
    }
}

void Csnapshotcontrol::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    if (row < 0 || row >= numRows)
        return;

    if (row == currentRow)
        g.setColour (panel);
    else if (row == selectedRow)
        g.setColour (accent);
    else
        g.setColour (textGrey);

    g.setFont (DefaultLookAndFeel::arial (14.0f));
    // Column 1 shows the 1-based snapshot number; any other column shows the name.
    const auto text = columnId == 1 ? juce::String (row + 1) : snapshotName (row);
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void Csnapshotcontrol::cellClicked (int row, int, const juce::MouseEvent&)
{
    selectRow (row);
    loadScopeSwitches();
}

void Csnapshotcontrol::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    selectRow (row);
    // A double-click selects and loads like a click, then recalls the row at once with no prompt,
    // writing row plus one (row 0 gives 1). checkScope is tested last, so its alert appears only
    // when the recall could otherwise go ahead.
    loadScopeSwitches();

    // Offline a recall would stay in the tree, unsent.
    if (isMixerConnected() && snap.load->getStep() == 0 && snapshotName (row).isNotEmpty() && checkScope())
        snap.load->setStep (row + 1);
}

void Csnapshotcontrol::selectRow (int row)
{
    // Any out-of-range row clears the selection to -1.
    selectedRow = row >= 0 && row < numRows ? row : -1;
    refreshTable();
}

void Csnapshotcontrol::refreshTable()
{
    table.updateContent();
    table.repaint();
}

//==============================================================================
void Csnapshotcontrol::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        saveClicked();
    else if (button == &loadButton)
        loadClicked();
    else if (button == &deleteButton)
        deleteClicked();
    else
        for (int group = 0; group < 3; ++group)
            if (button == &allToggles[static_cast<std::size_t> (group)])
                allClicked (group);
}

void Csnapshotcontrol::saveClicked()
{
    // The row and the typed name are captured now, so changing the selection while the prompt is
    // open does not change what gets saved.
    const int s = selectedRow;
    if (s < 0)
        return;

    const auto typed = nameField.getText();
    // The answer arrives later. The SafePointer is null if the page was deleted first, and the
    // callback then does nothing.
    juce::Component::SafePointer<Csnapshotcontrol> self (this);
    askUser (question ("Save snapshot: ", juce::String (s + 1) + ": " + typed), [self, s, typed] (int answer)
    {
        // Each condition is checked again at answer time. The connection may have dropped, and a
        // nonzero save step means an earlier save is still pending.
        if (self == nullptr || answer != 0 || ! isMixerConnected() || self->snap.save->getStep() != 0)
            return;

        // The name goes in first, then the row's scope from the current switches, and the save
        // command last, so both are in the tree when save is set.
        const auto bytes = TreeText::toBytes (typed);
        self->snap.name->setString (bytes.data(), static_cast<int> (bytes.size()));
        self->writeScopeOf (s);
        self->snap.save->setStep (s + 1);
    });
}

void Csnapshotcontrol::loadClicked()
{
    const int s = selectedRow;
    const auto name = snapshotName (s);
    // Load needs a named row and at least one scope switch on before the prompt shows.
    if (s < 0 || name.isEmpty() || ! checkScope())
        return;

    juce::Component::SafePointer<Csnapshotcontrol> self (this);
    askUser (question ("Load snapshot: ", juce::String (s + 1) + ": " + name), [self, s] (int answer)
    {
        if (self != nullptr && answer == 0 && isMixerConnected() && self->snap.load->getStep() == 0)
            self->snap.load->setStep (s + 1);
    });
}

void Csnapshotcontrol::deleteClicked()
{
    const int s = selectedRow;
    const auto name = snapshotName (s);
    if (s < 0 || name.isEmpty())
        return;

    juce::Component::SafePointer<Csnapshotcontrol> self (this);
    askUser (question ("Delete snapshot? ", name), [self, s] (int answer)
    {
        if (self == nullptr || answer != 0 || ! isMixerConnected() || self->snap.remove->getStep() != 0)
            return;

        self->snap.remove->setStep (s + 1);
        // The deleted row stops being the current one at once, without waiting for the mixer's
        // index report.
        if (s == self->currentRow)
            self->currentRow = -1;
        self->refreshTable();
    });
}

void Csnapshotcontrol::allClicked (int group)
{
    // Read after the click has already flipped the toggle: now on sets every switch of the group
    // to 1, now off sets them to 0.
    const int on = allToggles[static_cast<std::size_t> (group)].getToggleState() ? 1 : 0;
    for (int i = 0; i < numScopes; ++i)
        if (isInGroup (group, i))
            scenes.scope[i]->setStep (on);
    showSwitches();
}

//==============================================================================
void Csnapshotcontrol::paint (juce::Graphics& g)
{
    g.fillAll (panel);
    g.setColour (textGrey);
    g.setFont (DefaultLookAndFeel::arial (14.0f));
    g.drawText ("Snapshot Name", 66, 6, 200, 16, juce::Justification::centredLeft, false);

    // The compact layout draws only the name caption, since the scope headings belong to the
    // hidden toggles.
    if (isCompact())
        return;

    for (const auto& h : scopeHeadings)
        g.drawText (h.text, h.x, h.y, 260, 16, juce::Justification::centredLeft, false);
}

void Csnapshotcontrol::resized()
{
    const bool compact = isCompact();

    compactSwitch.setBounds (15, 12, 36, 36);
    nameField.setBounds (64, 24, 282, 24);
    table.setBounds (15, 60, 350, compact ? compactTableHeight : fullTableHeight);

    const int buttonY = compact ? compactButtonY : fullButtonY;
    saveButton.setBounds (45, buttonY, 60, 26);
    loadButton.setBounds (125, buttonY, 60, 26);
    deleteButton.setBounds (285, buttonY, 60, 26);

    for (const auto& column : toggleColumns)
        for (int i = column.first; i <= column.last; ++i)
        {
            auto& t = *scopeToggles[static_cast<std::size_t> (i)];
            t.setBounds (column.x, column.y + (i - column.first) * toggleSpacing, toggleWidth, toggleHeight);
            // In the compact layout every scope toggle is hidden, though each still gets its
            // full-layout bounds.
            t.setVisible (! compact);
        }

    for (int group = 0; group < 3; ++group)
    {
        auto& all = allToggles[static_cast<std::size_t> (group)];
        all.setBounds (allTogglePositions[group].x, allTogglePositions[group].y, 28, 20);
        all.setVisible (! compact);
    }
}
