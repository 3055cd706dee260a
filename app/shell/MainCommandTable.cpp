/*
 * Holds the editor's command descriptions in two fixed tables, one for undo and redo and one for
 * every other command, each row giving an id, text, category and default key. describe fills a
 * framework command info from them and checks the edit table first, so an id found in both tables
 * would take its edit row. rows and editRows hand the tables out whole.
 */
#include "app/shell/MainCommandTable.h"

namespace
{
    using K = juce::KeyPress;
    // Modifier flags are kept as plain ints so rows can combine them with |, as the ctrl | alt |
    // shift dump command does.
    constexpr int none = juce::ModifierKeys::noModifiers;
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr int alt = juce::ModifierKeys::altModifier;

    // numCommands fixes the array size: more initialisers fail to compile, and fewer would leave
    // value-initialised rows at the end.
    const std::array<MainCommandTable::Row, MainCommandTable::numCommands> table {{
        { 0x2000, "Open Home/Mixer window", "Main window", K::homeKey, shift },
        { 0x2030, "Open the SAVE dialog relevant to active window tab", "Main window", 's', ctrl },
        { 0x2031, "Open the LOAD dialog relevant to active window tab", "Main window", 'l', ctrl },
        { 0x2001, "Toggle FX1 editing windows", "Effects", K::F1Key, none },
        { 0x2002, "Toggle FX2 editing windows", "Effects", K::F2Key, none },
        { 0x2003, "Toggle FX3 editing windows", "Effects", K::F3Key, none },
        { 0x2004, "Toggle FX4 editing windows", "Effects", K::F4Key, none },
        { 0x2010, "Toggle SETUP window", "Settings", K::F9Key, none },
        { 0x2011, "Toggle IN/OUT window", "Settings", K::F10Key, none },
        { 0x202b, "Edit name and color of channel", "Channel (selected)", 'n', ctrl },
        { 0x2023, "Select next Channel", "Channel (selected)", K::rightKey, none },
        { 0x2024, "Select previous Channel", "Channel (selected)", K::leftKey, none },
        { 0x2025, "Select first Channel", "Channel (selected)", K::homeKey, none },
        { 0x2026, "Select last Channel", "Channel (selected)", K::endKey, none },
        { 0x2029, "Mute/unmute selected channel", "Channel (selected)", 'm', shift },
        { 0x202a, "Toggle Solo in selected channel", "Channel (selected)", 's', shift },
        { 0x202c, "Toggle selected channel EQ on/off", "Channel (selected)", 'e', shift },
        { 0x202d, "Toggle selected channel Gate on/off", "Channel (selected)", 'g', shift },
        { 0x202e, "Toggle selected channel Dyn/Comp on/off ", "Channel (selected)", 'd', shift },
        { 0x2032, "Move fader of selected channel up", "Channel (selected)", K::upKey, shift },
        { 0x2033, "Move fader of selected channel down", "Channel (selected)", K::downKey, shift },
        { 0x2012, "Toggle SNAPSHOT control window", "Snapshot control", K::F2Key, shift },
        { 0x2035, "Select next Snapshot", "Snapshot control", K::rightKey, alt },
        { 0x2036, "Select previous Snapshot", "Snapshot control", K::leftKey, alt },
        { 0x2037, "Load Snapshot", "Snapshot control", 'g', alt },
        { 0x2013, "Toggle RECORDER window", "Recorder control", K::F3Key, shift },
        { 0x2043, "Select 'STOP'", "Recorder control", '0', shift },
        { 0x2044, "Select 'PLAY'", "Recorder control", K::spaceKey, shift },
        { 0x2045, "Select 'REW'", "Recorder control", 'r', shift },
        { 0x2046, "Select 'FF'", "Recorder control", 'f', shift },
        { 0x2047, "Select 'REC'", "Recorder control", '+', shift },
        { 0x2017, "Toggle METER window", "Utilities", K::F4Key, shift },
        { 0x2018, "Toggle RTA window", "Utilities", K::F6Key, shift },
        { 0x2019, "Toggle BUSES window", "Utilities", K::F7Key, shift },
        { 0x201c, "Toggle DCA window", "Utilities", K::F10Key, shift },
        { 0x201d, "Toggle USER 1 window", "Utilities", K::F11Key, shift },
        { 0x201e, "Toggle USER 2 window", "Utilities", K::F12Key, shift },
        { 0x2034, "Reset global size to 'Standard' ", "General", '-', ctrl },
        { 0x2020, "Toggle through tabs left-2-right", "General", K::rightKey, shift },
        { 0x2021, "Toggle through tabs right-2-left", "General", K::leftKey, shift },
        { 0x2052, "Write the window tree (VORNA_DUMP_COMPONENTS)", "General", 'd', ctrl | alt | shift },
    }};

    // Each edit row carries a second key; a second key of 0 means there is none, as for undo.
    const std::array<MainCommandTable::EditRow, MainCommandTable::numEditCommands> editTable {{
        { MainCommandTable::undo, "Undo last change", 'z', ctrl, 0, none },
        { MainCommandTable::redo, "Redo last undone change", 'z', ctrl | shift, 'y', ctrl },
    }};

    constexpr const char* editCategory = "Edit";
}

// The tables are namespace-scope constants, so the returned references stay valid for the
// program's life.
const std::array<MainCommandTable::EditRow, MainCommandTable::numEditCommands>& MainCommandTable::editRows()
{
    return editTable;
}

const std::array<MainCommandTable::Row, MainCommandTable::numCommands>& MainCommandTable::rows()
{
    return table;
}

const MainCommandTable::Row* MainCommandTable::find (juce::CommandID id)
{
    // A linear search, so ids need not be sorted; on a duplicate id the first row wins.
    for (const auto& row : table)
        if (row.id == id)
            return &row;
    return nullptr;
}

bool MainCommandTable::describe (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    for (const auto& edit : editTable)
    {
        if (edit.id != id)
            continue;
        // All edit commands share one category and no flags.
        info.setInfo (edit.text, edit.text, editCategory, 0);
        info.addDefaultKeypress (edit.key, juce::ModifierKeys (edit.modifiers));
        // This gives redo both Ctrl+Shift+Z and Ctrl+Y as defaults.
        if (edit.secondKey != 0)
            info.addDefaultKeypress (edit.secondKey, juce::ModifierKeys (edit.secondModifiers));
        return true;
    }

    const auto* row = find (id);
    // An id in neither table returns false and leaves info untouched.
    if (row == nullptr)
        return false;

    // The two tab-cycling commands can be seen but not remapped in a key-mapping editor; every
    // other command can be edited.
    const int flags = (id == nextTab || id == previousTab) ? juce::ApplicationCommandInfo::readOnlyInKeyEditor : 0;
    info.setInfo (row->text, row->text, row->category, flags);
    // Each ordinary row has exactly one default keypress, for example Shift+F2 for the snapshot
    // window toggle.
    info.addDefaultKeypress (row->key, juce::ModifierKeys (row->modifiers));
    return true;
}
