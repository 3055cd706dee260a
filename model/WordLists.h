#pragma once

/** The word lists of the mixer's Enum parameters and the numbered node names.

    Word lists are the mixer's own texts: the index of a word is the step that
    travels on the wire, so their order must never change. Every list and name
    lives in static storage for the whole run (parameters keep raw pointers). */
namespace Words
{
    extern const char* const onoff[2];

    // strip sections
    extern const char* const inputSources[19];
    extern const char* const channelReturnSources[18];
    extern const char* const returnSources[9];
    extern const char* const gateModes[5];
    extern const char* const keySources[23];
    extern const char* const filterTypes[9];
    extern const char* const dynamicsModes[2];
    extern const char* const detectors[2];
    extern const char* const envelopes[2];
    extern const char* const ratios[12];
    extern const char* const insertSlots[9];
    extern const char* const mainInsertSlots[5];
    extern const char* const eqBandTypes[6];
    extern const char* const eqModes[3];
    extern const char* const sendTaps[6];         // sends 7-10 use the first 5 (no "GRP")
    extern const char* const automixGroups[3];

    // console nodes
    extern const char* const soloSources[15];
    extern const char* const soloModes[2];
    extern const char* const mainOutputSources[11];
    extern const char* const outputSources[56];   // USB outputs use the first 38 (up to "R")
    extern const char* const tapPoints[11];
    extern const char* const clockRates[2];
    extern const char* const usbInterfaceModes[2];
    extern const char* const lanModes[3];
    extern const char* const apSecurity[2];
    extern const char* const isSecurity[4];
    extern const char* const isModes[2];
    extern const char* const rtaDetectors[2];
    extern const char* const peakHolds[9];
    extern const char* const keySolos[40];
    extern const char* const netModes[3];
    extern const char* const rtaSources[33];
    extern const char* const rtaPositions[2];
    extern const char* const tapeStates[7];
    extern const char* const dirEntryTypes[2];
    extern const char* const goAction[2];
    extern const char* const networkUpdates[4];
}

/** Numbered node names ("1", "01", "001"), for n from 1 up to the limits below.
    Out-of-range numbers give "". */
namespace NodeNames
{
    constexpr int maxNumber = 200;

    const char* plain (int n) noexcept;       // "1" ... "200"
    const char* twoDigit (int n) noexcept;    // "01" ... "99"
    const char* threeDigit (int n) noexcept;  // "001" ... "200"
}
