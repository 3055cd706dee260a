#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/iButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"

#include <array>
#include <functional>
#include <memory>

class Cparam;
class Cscenenode;
class Csnapshot;

/** The Snapshots window's page: the mixer's 64 snapshots in a table, the name
    to save under, "Save", "Load" and "Delete", and the recall scope of the
    selected snapshot as 59 switches ("local/scenes/scope").

    The mixer does the work: the page writes "/-snap/save", "load" or "delete"
    (the change queue puts them back to 0 once sent) and shows what the mixer
    reports ("/-snap/index", "/-snap/NN/name", "/-snap/NN/scope").

    Two layouts: full (716 x 532 page) and compact (table and buttons only),
    chosen by "/-localprefs/snapcompact".

    GUI thread only. Tree nodes are not owned (they live for the whole run). */
class Csnapshotcontrol : public juce::Component,
                         public juce::TableListBoxModel,
                         public juce::Button::Listener
{
public:
    static constexpr int numRows = 64;
    static constexpr int numScopes = 59;
    static constexpr int rowHeight = 20;
    static constexpr int maxNameLength = 31;

    enum AllGroup { channelGroup = 0, parameterGroup = 1, globalGroup = 2 };

    Csnapshotcontrol();
    ~Csnapshotcontrol() override;

    /** The page's share of the dispatch of change records. */
    void handleChange (const ChangeRecord& record);

    /** Called after the compact switch changed, so the window can take its new
        size (the shell sets it). */
    std::function<void()> onCompactChanged;

    //==============================================================================
    /** Row s (selected) with a name: the 59 switches from its scope text ('+'
        on; anything else and characters past the end of a short text off), the
        toggles, the name field and the "All" toggles off. */
    void loadScopeSwitches();
    /** Row s (selected): the switches as a scope text into "/-snap/NN/scope". */
    void writeScope();
    /** True when a switch is on; otherwise the recall-scope alert and false. */
    bool checkScope();

    /** The scope text of 59 switch states. */
    static juce::String scopeText (const std::array<bool, numScopes>& on);
    /** The switch states a scope text gives (a short text leaves the rest off). */
    static std::array<bool, numScopes> switchesOf (const char* text, int length);

    /** The switches an "All" toggle of a group sets. */
    static bool isInGroup (int group, int switchIndex) noexcept;

    int getSelectedRow() const noexcept { return selectedRow; }
    int getCurrentRow() const noexcept { return currentRow; }
    bool isCompact() const noexcept;

    // The parts, for the window and the tests.
    juce::TableListBox& getTable() noexcept { return table; }
    xTextbox& getNameField() noexcept { return nameField; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    tButton& getScopeToggle (int i) noexcept { return *scopeToggles[static_cast<std::size_t> (i)]; }
    juce::TextButton& getAllToggle (int group) noexcept { return allToggles[static_cast<std::size_t> (group)]; }
    iButton& getCompactSwitch() noexcept { return compactSwitch; }

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void selectRow (int row);
    void refreshTable();
    void showSwitches();
    void writeScopeOf (int row);

    void saveClicked();
    void loadClicked();
    void deleteClicked();
    void allClicked (int group);

    juce::String snapshotName (int row) const;
    Cparam* itemScope (int row) const;
    int scopeIndexOf (const void* pointer) const noexcept;

    Csnapshot& snap;           // "/-snap"
    Cscenenode& scenes;        // "local/scenes"
    Cparam* compactParam;      // "/-localprefs/snapcompact"

    juce::TableListBox table { "snapshot table", this };
    xTextbox nameField;
    juce::TextButton saveButton { "Save" }, loadButton { "Load" }, deleteButton { "Delete" };
    std::array<std::unique_ptr<tButton>, numScopes> scopeToggles;
    std::array<juce::TextButton, 3> allToggles;
    iButton compactSwitch;

    int currentRow = -1;       // the mixer's current snapshot
    int selectedRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Csnapshotcontrol)
};
