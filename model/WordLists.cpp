/*
 * Defines the word arrays declared in the header and builds three tables of numbered node names at
 * compile time, each with its own zero padding, read through range-checked lookups. In every word
 * array the position is the step value of that word.
 */
#include "model/WordLists.h"

namespace Words
{
    const char* const onoff[2] = { "OFF", "ON" };

    // The sixteen inputs are at indexes 0 to 15, then L, R, and OFF at index 18.
    const char* const inputSources[19] = {
        "In01", "In02", "In03", "In04", "In05", "In06", "In07", "In08",
        "In09", "In10", "In11", "In12", "In13", "In14", "In15", "In16",
        "L", "R", "OFF" };

    const char* const channelReturnSources[18] = {
        "U01", "U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09",
        "U10", "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18" };

    // Each entry covers a pair of the eighteen sources above: index k names sources 2k+1 and 2k+2,
    // so index 0 is U01 with U02.
    const char* const returnSources[9] = {
        "U0102", "U0304", "U0506", "U0708", "U0910", "U1112", "U1314", "U1516", "U1718" };

    const char* const gateModes[5] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

    // SELF takes index 0, so channel n sits at index n and bus n at index 16 + n.
    const char* const keySources[23] = {
        "SELF",
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6" };

    const char* const filterTypes[9] = { "LC6", "LC12", "HC6", "HC12", "1.0", "2.0", "3.0", "5.0", "10.0" };

    const char* const dynamicsModes[2] = { "COMP", "EXP" };
    const char* const detectors[2] = { "PEAK", "RMS" };
    const char* const envelopes[2] = { "LIN", "LOG" };

    const char* const ratios[12] = { "1.1", "1.3", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "7.0", "10", "20", "100" };

    // OFF is index 0, and effect n's A and B slots are at indexes 2n-1 and 2n.
    const char* const insertSlots[9] = { "OFF", "Fx1A", "Fx1B", "Fx2A", "Fx2B", "Fx3A", "Fx3B", "Fx4A", "Fx4B" };
    const char* const mainInsertSlots[5] = { "OFF", "Fx1", "Fx2", "Fx3", "Fx4" };

    const char* const eqBandTypes[6] = { "LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" };
    const char* const eqModes[3] = { "PEQ", "GEQ", "ZEQ" };

    const char* const sendTaps[6] = { "IN", "PREEQ", "POSTEQ", "PRE", "POST", "GRP" };

    const char* const automixGroups[3] = { "OFF", "X", "Y" };

    const char* const soloSources[15] = {
        "OFF", "LR", "LRPFL", "LRAFL", "AUX", "U1718",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6", "Bus12", "Bus34", "Bus56" };

    const char* const soloModes[2] = { "PFL", "AFL" };

    const char* const mainOutputSources[11] = {
        "LR", "MON", "U0102", "U0304", "U0506", "U0708", "U0910", "U1112", "U1314", "U1516", "U1718" };

    const char* const outputSources[56] = {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "AuxL", "AuxR", "Fx1L", "Fx1R", "Fx2L", "Fx2R", "Fx3L", "Fx3R", "Fx4L", "Fx4R",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4",
        "L", "R",
        "U01", "U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09",
        "U10", "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18" };

    const char* const tapPoints[11] = {
        "AIN", "AIN+M", "IN", "IN+M", "PREEQ", "PREEQ+M", "POSTEQ", "POSTEQ+M", "PRE", "PRE+M", "POST" };

    const char* const clockRates[2] = { "48K", "44K1" };
    const char* const usbInterfaceModes[2] = { "18x18", "2x2" };
    const char* const lanModes[3] = { "STATIC", "DHCP", "DHCPS" };
    const char* const apSecurity[2] = { "OPEN", "WEP" };
    const char* const isSecurity[4] = { "OPEN", "WEP", "WPA", "WPA2" };
    const char* const isModes[2] = { "STATIC", "DHCP" };
    const char* const rtaDetectors[2] = { "PEAK", "RMS" };
    const char* const peakHolds[9] = { "OFF", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s" };

    // OFF, then sixteen G entries, sixteen D entries, six DB entries and DLR: 1 + 16 + 16 + 6 + 1
    // = 40.
    const char* const keySolos[40] = {
        "OFF",
        "G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08",
        "G09", "G10", "G11", "G12", "G13", "G14", "G15", "G16",
        "D01", "D02", "D03", "D04", "D05", "D06", "D07", "D08",
        "D09", "D10", "D11", "D12", "D13", "D14", "D15", "D16",
        "DB1", "DB2", "DB3", "DB4", "DB5", "DB6",
        "DLR" };

    const char* const netModes[3] = { "LAN", "IS", "AP" };

    const char* const rtaSources[33] = {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Aux", "Fx1", "Fx2", "Fx3", "Fx4",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4",
        "LR", "MON" };

    const char* const rtaPositions[2] = { "PRE", "POST" };

    // Same order as TapeTransport::State, so the state value indexes its name: recordPause = 3
    // gives "RPAUSE".
    const char* const tapeStates[7] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };
    // FILE at index 0 is the type step that TapeTransport's listing walk treats as a file.
    const char* const dirEntryTypes[2] = { "FILE", "DIR" };

    const char* const goAction[2] = { "-", "GO" };
    const char* const networkUpdates[4] = { "-", "LAN", "IS", "AP" };
}

namespace
{
    // Built at compile time so the names are static strings like every other node name.
    template <int Digits>
    struct NumberNameTable
    {
        // One row per number from 0 to maxNumber, each with room for three digits and a
        // terminator; row 0 stays empty and is never returned.
        char text[NodeNames::maxNumber + 1][4] {};

        constexpr NumberNameTable()
        {
            for (int n = 1; n <= NodeNames::maxNumber; ++n)
            {
                char reversed[3] {};
                int count = 0;
                // The digits come out lowest first: 47 gives reversed "74" and count 2; three
                // slots are enough up to maxNumber.
                for (int v = n; v > 0; v /= 10)
                    reversed[count++] = char ('0' + v % 10);

                const int width = count > Digits ? count : Digits;
                for (int i = 0; i < width; ++i)
                    text[n][i] = i < width - count ? '0' : reversed[width - 1 - i];
                text[n][width] = 0;
            }
        }
    };

    constexpr NumberNameTable<0> plainNames;
    constexpr NumberNameTable<2> twoDigitNames;
    constexpr NumberNameTable<3> threeDigitNames;

    template <int Digits>
    const char* lookUp (const NumberNameTable<Digits>& table, int n, int highest) noexcept
    {
        // Out-of-range numbers get an empty string literal, which is static like the table rows.
        return n >= 1 && n <= highest ? table.text[n] : "";
    }
}

namespace NodeNames
{
    const char* plain (int n) noexcept { return lookUp (plainNames, n, maxNumber); }
    // The lookup caps twoDigit at 99 even though its table fills rows up to maxNumber; from 100 on
    // those rows would have three digits.
    const char* twoDigit (int n) noexcept { return lookUp (twoDigitNames, n, 99); }
    const char* threeDigit (int n) noexcept { return lookUp (threeDigitNames, n, maxNumber); }
}
