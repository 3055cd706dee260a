#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The main component's commands: ID, text (name and description),
    category and default key, in the order the key-mapping editor lists them:
    the forty of the console, then the editor's own (the window-tree dump). */
namespace MainCommandTable
{
    struct Row
    {
        juce::CommandID id;
        const char* text;
        const char* category;
        int key;
        int modifiers;
    };

    static constexpr int numCommands = 41;

    const std::array<Row, numCommands>& rows();

    /** The edit commands that follow the forty: undo and redo of the user's
        own changes (category "Edit"); redo has a second default key. */
    struct EditRow
    {
        juce::CommandID id;
        const char* text;
        int key;
        int modifiers;
        int secondKey;         // 0: none
        int secondModifiers;
    };

    static constexpr int numEditCommands = 2;

    const std::array<EditRow, numEditCommands>& editRows();

    /** The row of an ID, nullptr for an ID that is not a main command. */
    const Row* find (juce::CommandID id);

    /** Fills the framework's info from the row (of either table); the two
        tab commands are read-only in the key-mapping editor. False for an
        unknown ID. */
    bool describe (juce::CommandID id, juce::ApplicationCommandInfo& info);

    enum : juce::CommandID
    {
        openMixerTab = 0x2000,
        toggleFx1 = 0x2001,            // 0x2001-0x2004: effect units 1-4
        toggleSetup = 0x2010,
        toggleInOut = 0x2011,
        toggleSnapshots = 0x2012,
        toggleRecorder = 0x2013,
        toggleMeter = 0x2017,
        toggleRta = 0x2018,
        toggleBuses = 0x2019,
        toggleDcas = 0x201c,
        toggleUser1 = 0x201d,
        toggleUser2 = 0x201e,
        nextTab = 0x2020,
        previousTab = 0x2021,
        nextChannel = 0x2023,
        previousChannel = 0x2024,
        firstChannel = 0x2025,
        lastChannel = 0x2026,
        toggleMute = 0x2029,
        toggleSolo = 0x202a,
        editName = 0x202b,
        toggleEq = 0x202c,
        toggleGate = 0x202d,
        toggleDyn = 0x202e,
        openSaveDialog = 0x2030,
        openLoadDialog = 0x2031,
        faderUp = 0x2032,
        faderDown = 0x2033,
        standardSize = 0x2034,
        nextSnapshot = 0x2035,
        previousSnapshot = 0x2036,
        loadSnapshot = 0x2037,
        transportStop = 0x2043,        // 0x2043-0x2047: STOP, PLAY, REW, FF, REC
        transportRecord = 0x2047,
        undo = 0x2050,
        redo = 0x2051,
        dumpComponents = 0x2052        // writes the window tree where VORNA_DUMP_COMPONENTS says
    };
}
