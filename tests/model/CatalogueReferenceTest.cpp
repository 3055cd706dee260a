// Reference of the mixer node catalogue, written by hand: one strip of every
// kind with every section, and every console group. Each row names a node by
// its address and states what the mixer's address space defines for it.
#include "model/Croot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    // One-letter names for the parameter types keep the type column of the reference rows narrow.
    constexpr int I = ParamType::Int, E = ParamType::Enum, L = ParamType::Linear, G = ParamType::Log,
                  S = ParamType::String, F = ParamType::Fader, V = ParamType::Level;
    // Rows with anyIndex skip the index check in both tests.
    constexpr int anyIndex = -1;   // the address space gives this node no particular index

    // Splits on runs of whitespace, so repeated spaces give no empty words.
    std::vector<std::string> split (const std::string& text)
    {
        std::vector<std::string> words;
        std::istringstream in (text);
        for (std::string w; in >> w;)
            words.push_back (w);
        return words;
    }

    // Joins the numbers first to last inclusive, each formatted with format, with single spaces;
    // for example numbered (1, 3, "%02d") gives "01 02 03", and first > last gives an empty
    // string.
    std::string numbered (int first, int last, const char* format)
    {
        std::string names;
        char buffer[16];
        for (int n = first; n <= last; ++n)
        {
            std::snprintf (buffer, sizeof (buffer), format, n);
            // The separator goes only between names, so the result has no leading or trailing
            // space.
            names += (names.empty() ? "" : " ") + std::string (buffer);
        }
        return names;
    }

    // Joins child names in sibling order, so a row's children string checks both which children
    // exist and their order; a group with no children gives "".
    std::string childNames (const Cnode& group)
    {
        std::string names;
        for (const Cnode* c = group.firstChildOrNull(); c != nullptr; c = c->nextSibling())
            names += (names.empty() ? "" : " ") + std::string (c->getName());
        return names;
    }

    Cnode* find (Croot& root, const std::string& address)
    {
        return root.findNode (address.c_str() + 1);   // addresses start with '/'
    }

    // The 31 graphic EQ bands in list order; parameter rows use the position as index, so "20" is
    // 0, "31.5" is 2, "1k" is 17, "12k5" is 28 and "20k" is 30.
    const std::string geqBands = "20 25 31.5 40 50 63 80 100 125 160 200 250 315 400 500 630 800 "
                                 "1k 1k25 1k6 2k 2k5 3k15 4k 5k 6k3 8k 10k 12k5 16k 20k";
    // The ten send names, which follow the mix's own parameters in input and return mixes.
    const std::string sends10 = "01 02 03 04 05 06 07 08 09 10";

    // One expected group: its address, kind, index or anyIndex, and its child names in order.
    struct GroupRow { std::string path; int kind; int index; std::string children; };

    // The rows sit in a function-local static, built on the first call, since several of them call
    // numbered at run time.
    const std::vector<GroupRow>& groupRows()
    {
        // Strip indices run on across strip kinds: channels 0-15, aux return 16, returns 1-4
        // 17-20, buses 21-26, effect sends 27-30, main 31, and DCAs 32-35. Sections carry their
        // strip's index, as /ch/05/mix/03 does with 4. Only sends 01, 03 and 05 hold a pan.
        // Routing indices also run on across outputs: main 0-1, aux 2-7, kesa 8-23 and usb 24-41.
        // Headamps count from 1.
        static const std::vector<GroupRow> rows = {
            { "/ch", 38, anyIndex, numbered (1, 16, "%02d") },
            { "/rtn", 38, anyIndex, "aux 1 2 3 4" },
            { "/bus", 38, anyIndex, "1 2 3 4 5 6" },
            { "/fxsend", 38, anyIndex, "1 2 3 4" },

            // input channel
            { "/ch/01", 1, 0, "config preamp gate dyn insert eq mix grp automix" },
            { "/ch/16", 1, 15, "config preamp gate dyn insert eq mix grp automix" },
            { "/ch/01/config", 6, 0, "name color insrc rtnsrc" },
            { "/ch/01/preamp", 7, 0, "rtntrim rtnsw invert hpon hpf" },
            { "/ch/01/gate", 8, 0, "on mode thr range attack hold release keysrc filter" },
            { "/ch/01/gate/filter", 11, 0, "on type f" },
            { "/ch/01/dyn", 9, 0, "on mode det env thr ratio knee mgain attack hold release mix keysrc auto filter" },
            { "/ch/01/dyn/filter", 11, 0, "on type f" },
            { "/ch/01/insert", 10, 0, "on sel" },
            { "/ch/01/eq", 12, 0, "on 1 2 3 4" },
            { "/ch/01/eq/1", 13, 0, "type f g q" },
            { "/ch/01/eq/4", 13, 0, "type f g q" },
            { "/ch/01/mix", 16, 0, "on fader lr pan " + sends10 },
            { "/ch/01/mix/01", 15, 0, "level grpon tap pan" },
            { "/ch/01/mix/02", 15, 0, "level grpon tap" },
            { "/ch/01/mix/05", 15, 0, "level grpon tap pan" },
            { "/ch/01/mix/06", 15, 0, "level grpon tap" },
            { "/ch/01/mix/07", 15, 0, "level grpon tap" },
            { "/ch/01/mix/10", 15, 0, "level grpon tap" },
            { "/ch/05/mix/03", 15, 4, "level grpon tap pan" },
            { "/ch/01/grp", 16, 0, "dca mute" },
            { "/ch/01/automix", 17, 0, "group weight" },

            // aux return and effect return
            { "/rtn/aux", 2, 16, "config preamp eq mix grp" },
            { "/rtn/4", 2, 20, "config preamp eq mix grp" },
            { "/rtn/aux/config", 6, 16, "name color rtnsrc" },
            { "/rtn/aux/preamp", 7, 16, "rtntrim rtnsw" },
            { "/rtn/aux/eq", 12, 16, "on 1 2 3 4" },
            { "/rtn/aux/mix", 16, 16, "on fader lr pan " + sends10 },
            { "/rtn/2/mix/06", 15, 18, "level grpon tap" },
            { "/rtn/4/grp", 16, 20, "dca mute" },

            // bus
            { "/bus/1", 3, 21, "config dyn insert eq geq mix grp" },
            { "/bus/6", 3, 26, "config dyn insert eq geq mix grp" },
            { "/bus/3/config", 6, 23, "name color" },
            { "/bus/3/dyn", 9, 23, "on mode det env thr ratio knee mgain attack hold release mix keysrc auto filter" },
            { "/bus/3/dyn/filter", 11, 23, "on type f" },
            { "/bus/3/insert", 10, 23, "on sel" },
            { "/bus/3/eq", 12, 23, "on mode 1 2 3 4 5 6" },
            { "/bus/3/eq/6", 13, 23, "type f g q" },
            { "/bus/3/geq", 14, 23, geqBands },
            { "/bus/3/mix", 16, 23, "on fader lr pan" },
            { "/bus/3/grp", 16, 23, "dca mute" },

            // effect send
            { "/fxsend/1", 4, 27, "config mix grp" },
            { "/fxsend/4", 4, 30, "config mix grp" },
            { "/fxsend/2/config", 6, 28, "name color" },
            { "/fxsend/2/mix", 16, 28, "on fader" },
            { "/fxsend/2/grp", 16, 28, "dca mute" },

            // main stereo
            { "/lr", 5, 31, "config dyn insert eq geq mix grp" },
            { "/lr/config", 6, 31, "name color" },
            { "/lr/dyn", 9, 31, "on mode det env thr ratio knee mgain attack hold release mix auto filter" },
            { "/lr/dyn/filter", 11, 31, "on type f" },
            { "/lr/insert", 10, 31, "on sel" },
            { "/lr/eq", 12, 31, "on mode 1 2 3 4 5 6" },
            { "/lr/geq", 14, 31, geqBands },
            { "/lr/mix", 16, 31, "on fader pan" },
            { "/lr/grp", 16, 31, "" },

            // console
            { "/config", 38, anyIndex, "chlink buslink linkcfg solo amixenable amixlock mute" },
            { "/config/chlink", 22, 0, "1-2 3-4 5-6 7-8 9-10 11-12 13-14 15-16" },
            { "/config/buslink", 22, 3, "1-2 3-4 5-6" },
            { "/config/linkcfg", 23, anyIndex, "preamp eq dyn fdrmute" },
            { "/config/solo", 27, anyIndex, "level source sourcetrim chmode busmode dimatt dim mono mute dimpfl" },
            { "/config/amixenable", 30, anyIndex, "X Y" },
            { "/config/amixlock", 30, anyIndex, "X Y" },
            { "/config/mute", 19, anyIndex, "1 2 3 4" },

            { "/dca", 38, anyIndex, "1 2 3 4" },
            { "/dca/1", 18, 32, "on fader config" },
            { "/dca/4", 18, 35, "on fader config" },
            { "/dca/1/config", 6, 32, "name color" },

            { "/fx", 38, anyIndex, "1 2 3 4" },
            { "/fx/1", 20, 0, "type insert par" },
            { "/fx/4", 20, 3, "type insert par" },

            { "/routing", 38, anyIndex, "main aux kesa usb" },
            { "/routing/main", 38, anyIndex, "01 02" },
            { "/routing/aux", 38, anyIndex, numbered (1, 6, "%02d") },
            { "/routing/kesa", 38, anyIndex, numbered (1, 16, "%02d") },
            { "/routing/usb", 38, anyIndex, numbered (1, 18, "%02d") },
            { "/routing/main/01", 24, 0, "src" },
            { "/routing/main/02", 24, 1, "src" },
            { "/routing/aux/01", 24, 2, "src pos" },
            { "/routing/aux/06", 24, 7, "src pos" },
            { "/routing/kesa/01", 24, 8, "src pos" },
            { "/routing/kesa/16", 24, 23, "src pos" },
            { "/routing/usb/01", 24, 24, "src pos" },
            { "/routing/usb/18", 24, 41, "src pos" },

            { "/headamp", 38, anyIndex, numbered (1, 24, "%02d") },
            { "/headamp/01", 25, 1, "gain phantom" },
            { "/headamp/16", 25, 16, "gain phantom" },
            { "/headamp/17", 25, 17, "gain" },
            { "/headamp/24", 25, 24, "gain" },

            { "/-prefs", 29, anyIndex, "clockrate ponmute usbifcmode midiconfig name playnext hardmute dcamute lan ap is rta" },
            { "/-prefs/lan", 29, anyIndex, "mode addr mask gateway" },
            { "/-prefs/lan/addr", 29, anyIndex, "0 1 2 3" },
            { "/-prefs/lan/mask", 29, anyIndex, "0 1 2 3" },
            { "/-prefs/lan/gateway", 29, anyIndex, "0 1 2 3" },
            { "/-prefs/ap", 29, anyIndex, "security ssid key channel" },
            { "/-prefs/is", 29, anyIndex, "security ssid key mode addr mask gateway" },
            { "/-prefs/is/gateway", 29, anyIndex, "0 1 2 3" },
            { "/-prefs/rta", 38, anyIndex, "det decay peakhold" },

            { "/-stat", 34, anyIndex, "solo keysolo autosave netmode usbmounted solosw rta networks tape usb" },
            { "/-stat/solosw", 28, anyIndex, numbered (1, 54, "%02d") },
            { "/-stat/rta", 34, anyIndex, "source pos" },
            { "/-stat/networks", 38, anyIndex, numbered (1, 10, "%02d") },
            { "/-stat/networks/01", 34, anyIndex, "ssid strength flags" },
            { "/-stat/networks/10", 34, anyIndex, "ssid strength flags" },
            { "/-stat/tape", 26, anyIndex, "state file etime rtime" },
            { "/-stat/usb", 35, anyIndex, "path count " + numbered (1, 200, "%03d") },
            { "/-stat/usb/001", 35, anyIndex, "type name" },
            { "/-stat/usb/200", 35, anyIndex, "type name" },

            { "/-snap", 33, anyIndex, "name index load save delete " + numbered (1, 64, "%02d") },
            { "/-snap/01", 33, anyIndex, "name scope" },
            { "/-snap/64", 33, anyIndex, "name scope" },

            { "/-action", 31, anyIndex, "initall savestate clearsolo updnet wlanscan setclock editname pastepreset" },
        };
        // Callers get a reference to the one static vector.
        return rows;
    }

    /** words: the list in order; "@n" moves to word n, so long lists are checked at
        their seams. The last word given is always the last word of the list. */
    struct ParamRow
    {
        // Full address, with leading '/'.
        const char* path;
        int type;
        // Expected getIndex, or anyIndex to skip the check; it need not match child position,
        // since /config/solo/dimatt expects 9 although it is the sixth child.
        int index;
        // Step bounds of the definition; most start at 0, except ap/channel at 1, snapshot index
        // at 1 and tape rtime at -1000.
        int minStep;
        int maxStep;
        const char* format;   // Int, Linear, Log, Fader, Level
        // Expected getUnit, using the short names below.
        int unit;
        // Expected isNoCopy; channel and send pans are marked, the main pan is not.
        bool noCopy;
        const char* words;    // Enum
        float first;          // Linear, Log: value at the lowest and highest step
        float last;
    };

    // Short unit names for the unit column of the rows.
    constexpr int none = Unit::none, ms = Unit::ms, sec = Unit::s, Hz = Unit::Hz, dB = Unit::dB, pct = Unit::percent;
    // Enum word lists shared by several rows; "@n" jumps to position n, as expectWords reads it.
    const char* const onoff = "OFF ON";
    // In01-In16 fill steps 0-15 and L, R, OFF fill 16-18, matching insrc's highest step 18.
    const char* const inputSources = "In01 In02 @15 In16 L R OFF";
    // SELF is step 0, Ch01-Ch16 are 1-16 and Bus1-Bus6 are 17-22, the keysrc highest step.
    const char* const keySources = "SELF Ch01 @16 Ch16 Bus1 @22 Bus6";
    const char* const filterTypes = "LC6 LC12 HC6 HC12 1.0 2.0 3.0 5.0 10.0";
    const char* const ratios = "1.1 1.3 1.5 2.0 2.5 3.0 4.0 5.0 7.0 10 20 100";
    const char* const bandTypes = "LCut LShv PEQ VEQ HShv HCut";
    // Ch01-Ch16 take steps 0-15, AuxL and AuxR 16-17, Fx1L to Fx4R 18-25, Bus1-Bus6 26-31,
    // Send1-Send4 32-35, L and R 36-37, and U01-U18 38-55, the highest step.
    const char* const outputSources = "Ch01 @15 Ch16 AuxL AuxR Fx1L Fx1R @25 Fx4R Bus1 @31 Bus6 Send1 @35 Send4 L R U01 @55 U18";
    // Eleven tap points, so rows using them expect highest step 10.
    const char* const tapPoints = "AIN AIN+M IN IN+M PREEQ PREEQ+M POSTEQ POSTEQ+M PRE PRE+M POST";

    // For Linear and Log rows, first and last are the values at step 0 and at the highest step,
    // and may fall, as with EQ q going from 10 down to 0.3. Format strings are compared verbatim.
    // /-snap/name expects index 999.
    const ParamRow paramRows[] = {
        // input channel 01: every parameter of every section
        { "/ch/01/config/name", S, 0, 0, 16, "", none, true, "", 0, 0 },
        { "/ch/01/config/color", I, 0, 0, 15, "%d", none, false, "", 0, 0 },
        { "/ch/01/config/insrc", E, 0, 0, 18, "", none, true, inputSources, 0, 0 },
        { "/ch/01/config/rtnsrc", E, 0, 0, 17, "", none, true, "U01 U02 @17 U18", 0, 0 },
        { "/ch/01/preamp/rtntrim", L, 0, 0, 144, "%+.1f", dB, false, "", -18, 18 },
        { "/ch/01/preamp/rtnsw", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/preamp/invert", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/preamp/hpon", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/preamp/hpf", G, 0, 0, 100, "%3f", Hz, false, "", 20, 400 },
        { "/ch/01/gate/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/gate/mode", E, 0, 0, 4, "", none, false, "EXP2 EXP3 EXP4 GATE DUCK", 0, 0 },
        { "/ch/01/gate/thr", L, 0, 0, 160, "%.1f", dB, false, "", -80, 0 },
        { "/ch/01/gate/range", L, 0, 0, 57, "%.1f", dB, false, "", 3, 60 },
        { "/ch/01/gate/attack", L, 0, 0, 120, "%.0f", ms, false, "", 0, 120 },
        { "/ch/01/gate/hold", G, 0, 0, 100, "%4.2f", ms, false, "", 0.02f, 2000 },
        { "/ch/01/gate/release", G, 0, 0, 100, "%.0f", ms, false, "", 5, 4000 },
        { "/ch/01/gate/keysrc", E, 0, 0, 22, "", none, true, keySources, 0, 0 },
        { "/ch/01/gate/filter/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/gate/filter/type", E, 0, 0, 8, "", none, false, filterTypes, 0, 0 },
        { "/ch/01/gate/filter/f", G, 0, 0, 200, "%k1f", Hz, false, "", 20, 20000 },
        { "/ch/01/dyn/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/dyn/mode", E, 0, 0, 1, "", none, false, "COMP EXP", 0, 0 },
        { "/ch/01/dyn/det", E, 0, 0, 1, "", none, false, "PEAK RMS", 0, 0 },
        { "/ch/01/dyn/env", E, 0, 0, 1, "", none, false, "LIN LOG", 0, 0 },
        { "/ch/01/dyn/thr", L, 0, 0, 120, "%.1f", dB, false, "", -60, 0 },
        { "/ch/01/dyn/ratio", E, 0, 0, 11, "", none, false, ratios, 0, 0 },
        { "/ch/01/dyn/knee", L, 0, 0, 5, "%1f", none, false, "", 0, 5 },
        { "/ch/01/dyn/mgain", L, 0, 0, 48, "%4.2f", dB, false, "", 0, 24 },
        { "/ch/01/dyn/attack", L, 0, 0, 120, "%.0f", ms, false, "", 0, 120 },
        { "/ch/01/dyn/hold", G, 0, 0, 100, "%4.2f", ms, false, "", 0.02f, 2000 },
        { "/ch/01/dyn/release", G, 0, 0, 100, "%.0f", ms, false, "", 5, 4000 },
        { "/ch/01/dyn/mix", L, 0, 0, 50, "%.0f", pct, false, "", 0, 100 },
        { "/ch/01/dyn/keysrc", E, 0, 0, 22, "", none, true, keySources, 0, 0 },
        { "/ch/01/dyn/auto", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/dyn/filter/type", E, 0, 0, 8, "", none, false, filterTypes, 0, 0 },
        { "/ch/01/dyn/filter/f", G, 0, 0, 200, "%k1f", Hz, false, "", 20, 20000 },
        { "/ch/01/insert/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/insert/sel", E, 0, 0, 8, "", none, true, "OFF Fx1A Fx1B Fx2A Fx2B Fx3A Fx3B Fx4A Fx4B", 0, 0 },
        { "/ch/01/eq/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/eq/1/type", E, 0, 0, 5, "", none, false, bandTypes, 0, 0 },
        { "/ch/01/eq/1/f", G, 0, 0, 200, "%k1f", Hz, false, "", 20, 20000 },
        { "/ch/01/eq/1/g", L, 0, 0, 120, "%+5.2f", dB, false, "", -15, 15 },
        { "/ch/01/eq/1/q", G, 0, 0, 71, "%3.1f", none, false, "", 10, 0.3f },
        { "/ch/01/eq/4/q", G, 0, 0, 71, "%3.1f", none, false, "", 10, 0.3f },
        { "/ch/01/mix/on", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/mix/fader", F, 0, 0, 1023, "#f", dB, false, "", 0, 0 },
        { "/ch/01/mix/lr", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/mix/pan", L, 0, 0, 100, "%+f", none, true, "", -100, 100 },
        { "/ch/01/mix/01/level", V, 0, 0, 160, "#l", dB, false, "", 0, 0 },
        { "/ch/01/mix/01/grpon", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/ch/01/mix/01/tap", E, 0, 0, 5, "", none, false, "IN PREEQ POSTEQ PRE POST GRP", 0, 0 },
        { "/ch/01/mix/01/pan", L, 0, 0, 100, "%+f", none, true, "", -100, 100 },
        { "/ch/01/mix/06/tap", E, 0, 0, 5, "", none, false, "IN PREEQ POSTEQ PRE POST GRP", 0, 0 },
        { "/ch/01/mix/07/tap", E, 0, 0, 4, "", none, false, "IN PREEQ POSTEQ PRE POST", 0, 0 },
        { "/ch/01/mix/10/level", V, 0, 0, 160, "#l", dB, false, "", 0, 0 },
        { "/ch/01/grp/dca", I, 0, 0, 15, "%%%04b", none, false, "", 0, 0 },
        { "/ch/01/grp/mute", I, 0, 0, 15, "%%%04b", none, false, "", 0, 0 },
        { "/ch/01/automix/group", E, 0, 0, 2, "", none, false, "OFF X Y", 0, 0 },
        { "/ch/01/automix/weight", L, 0, 0, 48, "%+5.1f", dB, false, "", -12, 12 },
        { "/ch/16/automix/weight", L, 15, 0, 48, "%+5.1f", dB, false, "", -12, 12 },

        // returns
        { "/rtn/aux/config/name", S, 16, 0, 16, "", none, true, "", 0, 0 },
        { "/rtn/aux/config/rtnsrc", E, 16, 0, 8, "", none, false, "U0102 U0304 U0506 U0708 U0910 U1112 U1314 U1516 U1718", 0, 0 },
        { "/rtn/3/preamp/rtntrim", L, 19, 0, 144, "%+.1f", dB, false, "", -18, 18 },
        { "/rtn/aux/mix/pan", L, 16, 0, 100, "%+f", none, true, "", -100, 100 },
        { "/rtn/4/mix/03/pan", L, 20, 0, 100, "%+f", none, true, "", -100, 100 },
        { "/rtn/4/mix/10/tap", E, 20, 0, 4, "", none, false, "IN PREEQ POSTEQ PRE POST", 0, 0 },

        // bus
        { "/bus/3/dyn/keysrc", E, 23, 0, 22, "", none, true, keySources, 0, 0 },
        { "/bus/3/insert/sel", E, 23, 0, 8, "", none, true, "OFF Fx1A @8 Fx4B", 0, 0 },
        { "/bus/3/eq/mode", E, 23, 0, 2, "", none, false, "PEQ GEQ ZEQ", 0, 0 },
        { "/bus/3/eq/6/g", L, 23, 0, 120, "%+5.2f", dB, false, "", -15, 15 },
        { "/bus/3/geq/20", L, 0, 0, 60, "%.1f", none, false, "", -15, 15 },
        { "/bus/3/geq/31.5", L, 2, 0, 60, "%.1f", none, false, "", -15, 15 },
        { "/bus/3/geq/1k", L, 17, 0, 60, "%.1f", none, false, "", -15, 15 },
        { "/bus/3/geq/20k", L, 30, 0, 60, "%.1f", none, false, "", -15, 15 },
        { "/bus/3/mix/fader", F, 23, 0, 1023, "#f", dB, false, "", 0, 0 },
        { "/bus/3/mix/lr", E, 23, 0, 1, "", none, false, onoff, 0, 0 },
        { "/bus/3/mix/pan", L, 23, 0, 100, "%+f", none, true, "", -100, 100 },
        { "/bus/3/grp/mute", I, 23, 0, 15, "%%%04b", none, false, "", 0, 0 },

        // effect send
        { "/fxsend/2/config/color", I, 28, 0, 15, "%d", none, false, "", 0, 0 },
        { "/fxsend/2/mix/fader", F, 28, 0, 1023, "#f", dB, false, "", 0, 0 },

        // main stereo
        { "/lr/config/name", S, 31, 0, 16, "", none, true, "", 0, 0 },
        { "/lr/dyn/auto", E, 31, 0, 1, "", none, false, onoff, 0, 0 },
        { "/lr/insert/sel", E, 31, 0, 4, "", none, true, "OFF Fx1 Fx2 Fx3 Fx4", 0, 0 },
        { "/lr/eq/mode", E, 31, 0, 2, "", none, false, "PEQ GEQ ZEQ", 0, 0 },
        { "/lr/geq/12k5", L, 28, 0, 60, "%.1f", none, false, "", -15, 15 },
        { "/lr/mix/fader", F, 31, 0, 1023, "#f", dB, false, "", 0, 0 },
        { "/lr/mix/pan", L, 31, 0, 100, "%+f", none, false, "", -100, 100 },

        // configuration
        { "/config/chlink/1-2", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/chlink/3-4", E, 2, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/chlink/15-16", E, 14, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/buslink/1-2", E, 21, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/buslink/3-4", E, 23, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/buslink/5-6", E, 25, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/linkcfg/preamp", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/linkcfg/eq", E, 1, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/linkcfg/dyn", E, 2, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/linkcfg/fdrmute", E, 3, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/solo/level", V, 0, 0, 160, "#l", dB, false, "", 0, 0 },
        { "/config/solo/source", E, 1, 0, 14, "", none, false,
          "OFF LR LRPFL LRAFL AUX U1718 Bus1 Bus2 Bus3 Bus4 Bus5 Bus6 Bus12 Bus34 Bus56", 0, 0 },
        { "/config/solo/sourcetrim", L, 2, 0, 72, "%.1f", dB, false, "", -18, 18 },
        { "/config/solo/chmode", E, 3, 0, 1, "", none, false, "PFL AFL", 0, 0 },
        { "/config/solo/busmode", E, 4, 0, 1, "", none, false, "PFL AFL", 0, 0 },
        { "/config/solo/dimatt", L, 9, 0, 40, "%f", dB, false, "", -40, 0 },
        { "/config/solo/dim", E, 10, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/solo/mono", E, 11, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/solo/mute", E, 15, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/solo/dimpfl", E, 16, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/amixenable/X", E, anyIndex, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/amixlock/Y", E, anyIndex, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/mute/1", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/config/mute/4", E, 3, 0, 1, "", none, false, onoff, 0, 0 },

        // DCAs
        { "/dca/1/on", E, 32, 0, 1, "", none, false, onoff, 0, 0 },
        { "/dca/1/fader", F, 32, 0, 1023, "#f", dB, false, "", 0, 0 },
        { "/dca/4/fader", F, 35, 0, 1023, "#f", dB, false, "", 0, 0 },
        { "/dca/1/config/name", S, 32, 0, 16, "", none, true, "", 0, 0 },
        { "/dca/2/config/color", I, 33, 0, 15, "%d", none, false, "", 0, 0 },

        // routing
        { "/routing/main/01/src", E, 0, 0, 10, "", none, false, "LR MON U0102 U0304 U0506 U0708 U0910 U1112 U1314 U1516 U1718", 0, 0 },
        { "/routing/main/02/src", E, 1, 0, 10, "", none, false, "LR MON @10 U1718", 0, 0 },
        { "/routing/aux/01/src", E, 2, 0, 55, "", none, false, outputSources, 0, 0 },
        { "/routing/aux/01/pos", E, 2, 0, 10, "", none, false, tapPoints, 0, 0 },
        { "/routing/aux/06/pos", E, 7, 0, 10, "", none, false, tapPoints, 0, 0 },
        { "/routing/kesa/01/src", E, 8, 0, 55, "", none, false, outputSources, 0, 0 },
        { "/routing/kesa/16/pos", E, 23, 0, 10, "", none, false, tapPoints, 0, 0 },
        { "/routing/usb/01/src", E, 24, 0, 37, "", none, false, "Ch01 @35 Send4 L R", 0, 0 },
        { "/routing/usb/18/pos", E, 41, 0, 10, "", none, false, tapPoints, 0, 0 },

        // headamps
        { "/headamp/01/gain", L, 1, 0, 144, "%+.1f", dB, false, "", -12, 60 },
        { "/headamp/01/phantom", E, 1, 0, 1, "", none, false, onoff, 0, 0 },
        { "/headamp/16/gain", L, 16, 0, 144, "%+.1f", dB, false, "", -12, 60 },
        { "/headamp/17/gain", L, 17, 0, 64, "%+.1f", dB, false, "", -12, 20 },
        { "/headamp/24/gain", L, 24, 0, 64, "%+.1f", dB, false, "", -12, 20 },

        // mixer preferences
        { "/-prefs/clockrate", E, 1, 0, 1, "", none, false, "48K 44K1", 0, 0 },
        { "/-prefs/ponmute", E, 2, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-prefs/usbifcmode", E, 3, 0, 1, "", none, false, "18x18 2x2", 0, 0 },
        { "/-prefs/midiconfig", I, 4, 0, 127, "%%%07b", none, false, "", 0, 0 },
        { "/-prefs/name", S, 0, 0, 24, "", none, false, "", 0, 0 },
        { "/-prefs/playnext", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-prefs/hardmute", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-prefs/dcamute", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-prefs/lan/mode", E, anyIndex, 0, 2, "", none, false, "STATIC DHCP DHCPS", 0, 0 },
        { "/-prefs/lan/addr/0", I, anyIndex, 0, 255, "%d", none, false, "", 0, 0 },
        { "/-prefs/lan/gateway/3", I, anyIndex, 0, 255, "%d", none, false, "", 0, 0 },
        { "/-prefs/ap/security", E, anyIndex, 0, 1, "", none, false, "OPEN WEP", 0, 0 },
        { "/-prefs/ap/ssid", S, anyIndex, 0, 32, "", none, false, "", 0, 0 },
        { "/-prefs/ap/key", S, anyIndex, 0, 64, "", none, false, "", 0, 0 },
        { "/-prefs/ap/channel", I, anyIndex, 1, 11, "%d", none, false, "", 0, 0 },
        { "/-prefs/is/security", E, anyIndex, 0, 3, "", none, false, "OPEN WEP WPA WPA2", 0, 0 },
        { "/-prefs/is/ssid", S, anyIndex, 0, 32, "", none, false, "", 0, 0 },
        { "/-prefs/is/key", S, anyIndex, 0, 64, "", none, false, "", 0, 0 },
        { "/-prefs/is/mode", E, anyIndex, 0, 1, "", none, false, "STATIC DHCP", 0, 0 },
        { "/-prefs/is/mask/2", I, anyIndex, 0, 255, "%d", none, false, "", 0, 0 },
        { "/-prefs/rta/det", E, anyIndex, 0, 1, "", none, false, "PEAK RMS", 0, 0 },
        { "/-prefs/rta/decay", G, anyIndex, 0, 18, "%.2f", sec, false, "", 0.25f, 16 },
        { "/-prefs/rta/peakhold", E, anyIndex, 0, 8, "", none, false, "OFF 1s 2s 3s 4s 5s 6s 7s 8s", 0, 0 },

        // status
        { "/-stat/solo", E, anyIndex, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/keysolo", E, anyIndex, 0, 39, "", none, false, "OFF G01 @16 G16 D01 @32 D16 DB1 @38 DB6 DLR", 0, 0 },
        { "/-stat/autosave", E, anyIndex, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/netmode", E, anyIndex, 0, 2, "", none, false, "LAN IS AP", 0, 0 },
        { "/-stat/usbmounted", E, anyIndex, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/solosw/01", E, 0, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/solosw/40", E, 39, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/solosw/54", E, 53, 0, 1, "", none, false, onoff, 0, 0 },
        { "/-stat/rta/source", E, anyIndex, 0, 32, "", none, false, "Ch01 @15 Ch16 Aux Fx1 @20 Fx4 Bus1 @26 Bus6 Send1 @30 Send4 LR MON", 0, 0 },
        { "/-stat/rta/pos", E, anyIndex, 0, 1, "", none, false, "PRE POST", 0, 0 },
        { "/-stat/networks/01/ssid", S, anyIndex, 0, 32, "", none, false, "", 0, 0 },
        { "/-stat/networks/01/strength", I, anyIndex, 0, 100, "%d", none, false, "", 0, 0 },
        { "/-stat/networks/10/flags", I, anyIndex, 0, 7, "%%%03b", none, false, "", 0, 0 },
        { "/-stat/tape/state", E, anyIndex, 0, 6, "", none, false, "STOP PPAUSE PLAY RPAUSE REC FF REW", 0, 0 },
        { "/-stat/tape/file", S, anyIndex, 0, 256, "", none, false, "", 0, 0 },
        { "/-stat/tape/etime", I, anyIndex, 0, 35999, "%d", sec, false, "", 0, 0 },
        { "/-stat/tape/rtime", I, anyIndex, -1000, 35999, "%d", sec, false, "", 0, 0 },
        { "/-stat/usb/path", S, anyIndex, 0, 256, "", none, false, "", 0, 0 },
        { "/-stat/usb/count", I, anyIndex, 0, 200, "%d", none, false, "", 0, 0 },
        { "/-stat/usb/001/type", E, anyIndex, 0, 1, "", none, false, "FILE DIR", 0, 0 },
        { "/-stat/usb/200/name", S, anyIndex, 0, 128, "", none, false, "", 0, 0 },

        // snapshots
        { "/-snap/name", S, 999, 0, 31, "", none, false, "", 0, 0 },
        { "/-snap/index", I, 1, 1, 64, "%d", none, false, "", 0, 0 },
        { "/-snap/load", I, 2, 0, 64, "%d", none, false, "", 0, 0 },
        { "/-snap/save", I, 3, 0, 64, "%d", none, false, "", 0, 0 },
        { "/-snap/delete", I, 4, 0, 64, "%d", none, false, "", 0, 0 },
        { "/-snap/01/name", S, 1, 0, 31, "", none, false, "", 0, 0 },
        { "/-snap/64/scope", S, 2, 0, 59, "", none, false, "", 0, 0 },

        // actions
        { "/-action/initall", E, anyIndex, 0, 1, "", none, false, "- GO", 0, 0 },
        { "/-action/savestate", E, anyIndex, 0, 1, "", none, false, "- GO", 0, 0 },
        { "/-action/clearsolo", I, anyIndex, 0, 1, "%d", none, false, "", 0, 0 },
        { "/-action/updnet", E, anyIndex, 0, 3, "", none, false, "- LAN IS AP", 0, 0 },
        { "/-action/wlanscan", E, anyIndex, 0, 1, "", none, false, "- GO", 0, 0 },
        { "/-action/setclock", S, anyIndex, 0, 14, "", none, false, "", 0, 0 },
        { "/-action/editname", I, anyIndex, 0, 1, "%d", none, false, "", 0, 0 },
        { "/-action/pastepreset", I, anyIndex, 0, 1, "%d", none, false, "", 0, 0 },
    };

    // Walks the expected words with a position that "@n" resets; every other word must equal the
    // definition's word at that position. For "In01 In02 @15 In16 L R OFF", positions 0, 1, 15,
    // 16, 17 and 18 are checked, and the walk ends at 19, which must equal maxStep + 1.
    void expectWords (const Cparam& p, const std::string& expected)
    {
        const auto& d = p.getDefinition();
        // The list holds one word per step, from 0 to maxStep.
        const int count = d.maxStep + 1;
        int position = 0;

        for (const auto& word : split (expected))
        {
            // A lone "@" has no number after it, so it is compared as an ordinary word.
            if (word[0] == '@' && word.size() > 1)
            {
                position = std::stoi (word.substr (1));
                continue;
            }

            // The assertion returns before words is read past its last step.
            ASSERT_LT (position, count) << p.getPath();
            EXPECT_STREQ (d.words[position], word.c_str()) << p.getPath() << " word " << position;
            ++position;
        }

        // Ending at the word count proves the last word given is the list's last word and that the
        // list has no more words.
        EXPECT_EQ (position, count) << p.getPath() << ": word count";
    }
}

// Each group row must exist as a group, not a parameter, and match its kind, its index unless
// anyIndex, and its children in order.
TEST (Catalogue, GroupsHaveTheirKindIndexAndChildOrder)
{
    auto root = std::make_unique<Croot>();

    for (const auto& row : groupRows())
    {
        Cnode* node = find (*root, row.path);
        ASSERT_NE (node, nullptr) << row.path;
        EXPECT_FALSE (node->isParam()) << row.path;
        EXPECT_EQ (node->getKind(), row.kind) << row.path;
        if (row.index != anyIndex)
            EXPECT_EQ (node->getIndex(), row.index) << row.path;
        EXPECT_EQ (childNames (*node), row.children) << row.path;
    }
}

// Each parameter row must exist as a parameter and match type, index unless anyIndex, step bounds,
// unit and the no-copy flag; enums then check their words, and other non-string types check their
// format.
TEST (Catalogue, ParametersHaveTheirDefinition)
{
    auto root = std::make_unique<Croot>();

    for (const auto& row : paramRows)
    {
        Cnode* node = find (*root, row.path);
        ASSERT_NE (node, nullptr) << row.path;
        ASSERT_TRUE (node->isParam()) << row.path;
        const Cparam& p = *node->asParam();
        const auto& d = p.getDefinition();

        EXPECT_EQ (p.getType(), row.type) << row.path;
        if (row.index != anyIndex)
            EXPECT_EQ (p.getIndex(), row.index) << row.path;
        EXPECT_EQ (d.minStep, row.minStep) << row.path;
        EXPECT_EQ (d.maxStep, row.maxStep) << row.path;
        EXPECT_EQ (p.getUnit(), row.unit) << row.path;
        EXPECT_EQ (p.isNoCopy(), row.noCopy) << row.path;

        // String rows have neither words nor format to check.
        if (row.type == E)
            expectWords (p, row.words);
        else if (row.type != S)
            EXPECT_STREQ (d.format, row.format) << row.path;

        // Only Linear and Log rows map steps to values through valueOf, so only they check the two
        // ends.
        if (row.type == L || row.type == G)
        {
            // The tolerance is 0.1% of the larger end, for example 0.4 Hz for the 20..400
            // high-pass and 2 ms for the 0.02..2000 hold.
            const float tolerance = 1e-3f * std::max (std::fabs (row.first), std::fabs (row.last));
            EXPECT_NEAR (d.valueOf (0), row.first, tolerance) << row.path;
            EXPECT_NEAR (d.valueOf (d.maxStep), row.last, tolerance) << row.path;
        }
    }
}
