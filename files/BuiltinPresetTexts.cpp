/*
 * Holds the editor's built-in node texts as constant 8-bit character arrays and hands them out as
 * a pointer plus a byte length. textOf takes each length from the array's size at compile time, so
 * no terminator scan is needed. Dynamics texts are looked up by preset 0-3, routing texts by page
 * 1-3 and preset 0-3 through a two-dimensional table, and the equaliser text by band count. An
 * out-of-range lookup returns an empty BuiltinText whose pointer is null, which callers test.
 */
#include "files/BuiltinPresetTexts.h"

#include <cstddef>

// The editor's built-in node texts. 8-bit text: the routing titles use the
// Windows-1252 quotation marks 0x84, 0x93 and 0x94, kept as bytes.

namespace
{
    //==========================================================================
    // Gate presets "Kick", "Snare", "Acoustic", "Vocal"
    const char gateKick[] =
        "/gate ON GATE -32.5 60.0 8 12.6 116 SELF\n"
        "/gate/filter ON HC12 101.4\n";

    // Same two-line shape as gateKick, a /gate line then a /gate/filter line; here the filter line
    // has two numbers after ON where gateKick has a word and a number.
    const char gateSnare[] =
        "/gate ON EXP4 -56.0 60.0 5 31.7 101 SELF\n"
        "/gate/filter ON 3.0 479.8\n";

    // The filter line is OFF but still lists its two numbers; the double space in the gate line is
    // kept byte for byte.
    const char gateAcoustic[] =
        "/gate ON EXP2 -41.0 60.0 12  126 752 SELF\n"
        "/gate/filter OFF 3.0 990.9\n";

    // Same shape as gateAcoustic with the filter ON; fourth entry, index 3 of gatePresets.
    const char gateVocal[] =
        "/gate ON EXP2 -44.0 60.0 16  126 983 SELF\n"
        "/gate/filter ON 3.0 611.0\n";

    //==========================================================================
    // Compressor presets "Kick", "Snare", "Bass", "Vocal"
    const char compKick[] =
        "/dyn ON COMP RMS LOG -30.0 4.0 2 6.00 16 0.32 116 100 SELF\n"
        "/dyn/filter OFF HC12 176.2\n";

    // The compressor texts mirror the gate ones: a /dyn line and a /dyn/filter line, each
    // beginning with '/'.
    const char compSnare[] =
        "/dyn ON COMP PEAK LOG -26.0 3.0 1 0.00 18 3.99 77 100 SELF\n"
        "/dyn/filter OFF 3.0 611.0\n";

    // Index 2 of compressorPresets; index 2 of gatePresets is a different preset, so a preset
    // number means a different preset in each table.
    const char compBass[] =
        "/dyn ON COMP PEAK LOG -31.0 3.0 2 6.00 24 0.63 18 100 SELF\n"
        "/dyn/filter OFF 2.0 532.1\n";

    const char compVocal[] =
        "/dyn ON COMP PEAK LOG -25.5 3.0 2 6.00 10 10.0 151 100 SELF\n"
        "/dyn/filter ON 3.0 611.0\n";

    //==========================================================================
    // Equaliser initial settings; the comment line is the same in both.
    const char eqInit4[] =
        "# console eq 4 band init file \n"
        "eq/1 PEQ 125 0 2\n"
        "eq/2 PEQ 500 0 2\n"
        "eq/3 PEQ 2000 0 2\n"
        "eq/4 HShv 10k 0 2\n";

    // eqInitText returns this text for every band count except 4. In both equaliser texts the node
    // lines begin with "eq/" and not with '/'.
    const char eqInit6[] =
        "# console eq 4 band init file \n"
        "eq/1 LShv 80 0 2\n"
        "eq/2 PEQ 160 0 2\n"
        "eq/3 PEQ 500 0 2\n"
        "eq/4 PEQ 2000 0 2\n"
        "eq/5 PEQ 5000 0 2\n"
        "eq/6 HShv 10k 0 2\n";

    //==========================================================================
    // Routing presets of the In/Out window, by page: 1 channel returns,
    // 2 USB sends, 3 the kesa outputs. Each title line names no node.
    const char routingOff[] =
        "//1. \x84Off\x93 channel switches are A/D On (USB off)\n"
        "\n"
        "/ch/01/preamp/rtnsw OFF\n"
        "/ch/02/preamp/rtnsw OFF\n"
        "/ch/03/preamp/rtnsw OFF\n"
        "/ch/04/preamp/rtnsw OFF\n"
        "/ch/05/preamp/rtnsw OFF\n"
        "/ch/06/preamp/rtnsw OFF\n"
        "/ch/07/preamp/rtnsw OFF\n"
        "/ch/08/preamp/rtnsw OFF\n"
        "/ch/09/preamp/rtnsw OFF\n"
        "/ch/10/preamp/rtnsw OFF\n"
        "/ch/11/preamp/rtnsw OFF\n"
        "/ch/12/preamp/rtnsw OFF\n"
        "/ch/13/preamp/rtnsw OFF\n"
        "/ch/14/preamp/rtnsw OFF\n"
        "/ch/15/preamp/rtnsw OFF\n"
        "/ch/16/preamp/rtnsw OFF\n";

    // The literal is split after \x93 because C is a hex digit: written as one literal, "\x93Ch"
    // would read the C into the escape and change the byte. The node lines set rtnsw ON and rtnsrc
    // U01 ... U16 for channels 1-16, source number equal to channel number.
    const char routingChannels[] =
        "//2. \x93" "Ch 1-16\x94, channel switches are USB On (A/D off)\n"
        "\n"
        "/ch/01/preamp/rtnsw ON\n"
        "/ch/02/preamp/rtnsw ON\n"
        "/ch/03/preamp/rtnsw ON\n"
        "/ch/04/preamp/rtnsw ON\n"
        "/ch/05/preamp/rtnsw ON\n"
        "/ch/06/preamp/rtnsw ON\n"
        "/ch/07/preamp/rtnsw ON\n"
        "/ch/08/preamp/rtnsw ON\n"
        "/ch/09/preamp/rtnsw ON\n"
        "/ch/10/preamp/rtnsw ON\n"
        "/ch/11/preamp/rtnsw ON\n"
        "/ch/12/preamp/rtnsw ON\n"
        "/ch/13/preamp/rtnsw ON\n"
        "/ch/14/preamp/rtnsw ON\n"
        "/ch/15/preamp/rtnsw ON\n"
        "/ch/16/preamp/rtnsw ON\n"
        "\n"
        "/ch/01/config/rtnsrc U01\n"
        "/ch/02/config/rtnsrc U02\n"
        "/ch/03/config/rtnsrc U03\n"
        "/ch/04/config/rtnsrc U04\n"
        "/ch/05/config/rtnsrc U05\n"
        "/ch/06/config/rtnsrc U06\n"
        "/ch/07/config/rtnsrc U07\n"
        "/ch/08/config/rtnsrc U08\n"
        "/ch/09/config/rtnsrc U09\n"
        "/ch/10/config/rtnsrc U10\n"
        "/ch/11/config/rtnsrc U11\n"
        "/ch/12/config/rtnsrc U12\n"
        "/ch/13/config/rtnsrc U13\n"
        "/ch/14/config/rtnsrc U14\n"
        "/ch/15/config/rtnsrc U15\n"
        "/ch/16/config/rtnsrc U16";

    // The switch and source lines of routingChannels, followed by /routing/usb/01-16 taking
    // Ch01-Ch16 with tap AIN. The same array fills slot 2 of both page 1 and page 2 in
    // routingPresets.
    const char routingUsbPlugin[] =
        "//3. \x93USB Plugin\x94 (automatically connects USB sends to the analog preamps, and USB returns to the channels)\n"
        "\n"
        "/ch/01/preamp/rtnsw ON\n"
        "/ch/02/preamp/rtnsw ON\n"
        "/ch/03/preamp/rtnsw ON\n"
        "/ch/04/preamp/rtnsw ON\n"
        "/ch/05/preamp/rtnsw ON\n"
        "/ch/06/preamp/rtnsw ON\n"
        "/ch/07/preamp/rtnsw ON\n"
        "/ch/08/preamp/rtnsw ON\n"
        "/ch/09/preamp/rtnsw ON\n"
        "/ch/10/preamp/rtnsw ON\n"
        "/ch/11/preamp/rtnsw ON\n"
        "/ch/12/preamp/rtnsw ON\n"
        "/ch/13/preamp/rtnsw ON\n"
        "/ch/14/preamp/rtnsw ON\n"
        "/ch/15/preamp/rtnsw ON\n"
        "/ch/16/preamp/rtnsw ON\n"
        "\n"
        "/ch/01/config/rtnsrc U01\n"
        "/ch/02/config/rtnsrc U02\n"
        "/ch/03/config/rtnsrc U03\n"
        "/ch/04/config/rtnsrc U04\n"
        "/ch/05/config/rtnsrc U05\n"
        "/ch/06/config/rtnsrc U06\n"
        "/ch/07/config/rtnsrc U07\n"
        "/ch/08/config/rtnsrc U08\n"
        "/ch/09/config/rtnsrc U09\n"
        "/ch/10/config/rtnsrc U10\n"
        "/ch/11/config/rtnsrc U11\n"
        "/ch/12/config/rtnsrc U12\n"
        "/ch/13/config/rtnsrc U13\n"
        "/ch/14/config/rtnsrc U14\n"
        "/ch/15/config/rtnsrc U15\n"
        "/ch/16/config/rtnsrc U16\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n";

    // Addresses only the aux return: its switch ON and one source value for returns 1 and 2. It
    // has no channel line, so channels 1-16 are left unaddressed.
    const char routingUsbToAux[] =
        "//4. \x93to Ch 17/18\x94, connects USB Return 1/2 with Aux Channel 17/18, channel switch is USB On (A/D off)\n"
        "\n"
        "/rtn/aux/preamp/rtnsw ON\n"
        "/rtn/aux/config/rtnsrc U0102\n";

    // Page 2, slot 0: USB sends 01-16 take Ch01-Ch16, and 17/18 take AuxL/AuxR, all with tap AIN.
    // A tab separates the title's number from the quote.
    const char usbSendsInputs[] =
        "//1.\t\x84In 1-18\x93 Ch 1-16, Aux In 17/18, send tap A IN\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n"
        "/routing/usb/17 AuxL AIN\n"
        "/routing/usb/18 AuxR AIN\n";

    // Split after \x84 because 1 is a hex digit. Unlike usbSendsInputs, sends 17/18 take L and R.
    const char usbSendsInputsMain[] =
        "//2.\t\x84" "1-16 + LR\x93 Ch 1-16, Main L/R, send tap A IN\n"
        "\n"
        "/routing/usb/01 Ch01 AIN\n"
        "/routing/usb/02 Ch02 AIN\n"
        "/routing/usb/03 Ch03 AIN\n"
        "/routing/usb/04 Ch04 AIN\n"
        "/routing/usb/05 Ch05 AIN\n"
        "/routing/usb/06 Ch06 AIN\n"
        "/routing/usb/07 Ch07 AIN\n"
        "/routing/usb/08 Ch08 AIN\n"
        "/routing/usb/09 Ch09 AIN\n"
        "/routing/usb/10 Ch10 AIN\n"
        "/routing/usb/11 Ch11 AIN\n"
        "/routing/usb/12 Ch12 AIN\n"
        "/routing/usb/13 Ch13 AIN\n"
        "/routing/usb/14 Ch14 AIN\n"
        "/routing/usb/15 Ch15 AIN\n"
        "/routing/usb/16 Ch16 AIN\n"
        "/routing/usb/17 L AIN\n"
        "/routing/usb/18 R AIN\n";

    // Split after \x93 so the B of "Buses" stays out of the escape. FX returns, buses, main and
    // aux all use tap PRE; the final blank line belongs to the text and counts in its length.
    const char usbSendsBusesFx[] =
        "//4.\t\x93" "Buses + FX\x94 Aux In 17/18, FX Returns, Bus 1-6, Main LR, send tap Pre Fader\n"
        "\n"
        "/routing/usb/01 Fx1L PRE\n"
        "/routing/usb/02 Fx1R PRE\n"
        "/routing/usb/03 Fx2L PRE\n"
        "/routing/usb/04 Fx2R PRE\n"
        "/routing/usb/05 Fx3L PRE\n"
        "/routing/usb/06 Fx3R PRE\n"
        "/routing/usb/07 Fx4L PRE\n"
        "/routing/usb/08 Fx4R PRE\n"
        "/routing/usb/09 Bus1 PRE\n"
        "/routing/usb/10 Bus2 PRE\n"
        "/routing/usb/11 Bus3 PRE\n"
        "/routing/usb/12 Bus4 PRE\n"
        "/routing/usb/13 Bus5 PRE\n"
        "/routing/usb/14 Bus6 PRE\n"
        "/routing/usb/15 L PRE\n"
        "/routing/usb/16 R PRE\n"
        "/routing/usb/17 AuxL PRE\n"
        "/routing/usb/18 AuxR PRE\n"
        "\n";

    // Page 3, slot 0: kesa 01-16 take Ch01-Ch16 with tap IN; split after \x84 because C is a hex
    // digit.
    const char kesaInputs[] =
        "//1. \x84" "Ch 1-16\x93 send taps are IN\n"
        "\n"
        "/routing/kesa/01 Ch01 IN\n"
        "/routing/kesa/02 Ch02 IN\n"
        "/routing/kesa/03 Ch03 IN\n"
        "/routing/kesa/04 Ch04 IN\n"
        "/routing/kesa/05 Ch05 IN\n"
        "/routing/kesa/06 Ch06 IN\n"
        "/routing/kesa/07 Ch07 IN\n"
        "/routing/kesa/08 Ch08 IN\n"
        "/routing/kesa/09 Ch09 IN\n"
        "/routing/kesa/10 Ch10 IN\n"
        "/routing/kesa/11 Ch11 IN\n"
        "/routing/kesa/12 Ch12 IN\n"
        "/routing/kesa/13 Ch13 IN\n"
        "/routing/kesa/14 Ch14 IN\n"
        "/routing/kesa/15 Ch15 IN\n"
        "/routing/kesa/16 Ch16 IN\n";

    // Page 3, slot 1: kesa 01-08 take channels 1-8, 09-14 take Bus1-Bus6, and 15/16 take L and R,
    // all with tap IN.
    const char kesaInputsBusesMain[] =
        "//2. \"1-8, Bus, LR\x94 Ch 1-8, Bus 1-6, Main LR, send taps are IN\n"
        "\n"
        "/routing/kesa/01 Ch01 IN\n"
        "/routing/kesa/02 Ch02 IN\n"
        "/routing/kesa/03 Ch03 IN\n"
        "/routing/kesa/04 Ch04 IN\n"
        "/routing/kesa/05 Ch05 IN\n"
        "/routing/kesa/06 Ch06 IN\n"
        "/routing/kesa/07 Ch07 IN\n"
        "/routing/kesa/08 Ch08 IN\n"
        "/routing/kesa/09 Bus1 IN\n"
        "/routing/kesa/10 Bus2 IN\n"
        "/routing/kesa/11 Bus3 IN\n"
        "/routing/kesa/12 Bus4 IN\n"
        "/routing/kesa/13 Bus5 IN\n"
        "/routing/kesa/14 Bus6 IN\n"
        "/routing/kesa/15 L IN\n"
        "/routing/kesa/16 R IN\n";

    // Page 3, slot 2: channels 1-8 again, then the four FX returns as left/right pairs on 09-16.
    const char kesaInputsFx[] =
        "//3. Ch 1-8, FX Ret 1-4, send taps are IN\n"
        "\n"
        "/routing/kesa/01 Ch01 IN\n"
        "/routing/kesa/02 Ch02 IN\n"
        "/routing/kesa/03 Ch03 IN\n"
        "/routing/kesa/04 Ch04 IN\n"
        "/routing/kesa/05 Ch05 IN\n"
        "/routing/kesa/06 Ch06 IN\n"
        "/routing/kesa/07 Ch07 IN\n"
        "/routing/kesa/08 Ch08 IN\n"
        "/routing/kesa/09 Fx1L IN\n"
        "/routing/kesa/10 Fx1R IN\n"
        "/routing/kesa/11 Fx2L IN\n"
        "/routing/kesa/12 Fx2R IN\n"
        "/routing/kesa/13 Fx3L IN\n"
        "/routing/kesa/14 Fx3R IN\n"
        "/routing/kesa/15 Fx4L IN\n"
        "/routing/kesa/16 Fx4R IN\n";

    // Page 3, slot 3: kesa 01-16 take USB returns U01-U16, number for number.
    const char kesaUsbReturns[] =
        "//4. USB Returns 1-16, send taps are IN\n"
        "\n"
        "/routing/kesa/01 U01 IN\n"
        "/routing/kesa/02 U02 IN\n"
        "/routing/kesa/03 U03 IN\n"
        "/routing/kesa/04 U04 IN\n"
        "/routing/kesa/05 U05 IN\n"
        "/routing/kesa/06 U06 IN\n"
        "/routing/kesa/07 U07 IN\n"
        "/routing/kesa/08 U08 IN\n"
        "/routing/kesa/09 U09 IN\n"
        "/routing/kesa/10 U10 IN\n"
        "/routing/kesa/11 U11 IN\n"
        "/routing/kesa/12 U12 IN\n"
        "/routing/kesa/13 U13 IN\n"
        "/routing/kesa/14 U14 IN\n"
        "/routing/kesa/15 U15 IN\n"
        "/routing/kesa/16 U16 IN\n";

    //==========================================================================
    template <std::size_t N>
    constexpr BuiltinText textOf (const char (&text)[N]) noexcept
    {
        // N counts the terminating '\0', which is dropped: "ab\n" is a char[4] and gives length 3.
        // The parameter is an array reference, which keeps N; a plain pointer would not bind to
        // it.
        return { text, static_cast<int> (N - 1) };
    }

    // The order must match the names documented for gateText, index 0 "Kick" to 3 "Vocal". More
    // initialisers than numDynamicsPresets would not compile.
    const BuiltinText gatePresets[BuiltinPresets::numDynamicsPresets] = {
        textOf (gateKick), textOf (gateSnare), textOf (gateAcoustic), textOf (gateVocal)
    };

    const BuiltinText compressorPresets[BuiltinPresets::numDynamicsPresets] = {
        textOf (compKick), textOf (compSnare), textOf (compBass), textOf (compVocal)
    };

    // The row is page - 1 and the column is the preset. routingUsbPlugin appears twice, so preset
    // 2 on pages 1 and 2 returns the same pointer. The title numbers inside the texts play no part
    // in the lookup.
    const BuiltinText routingPresets[BuiltinPresets::numRoutingPages][BuiltinPresets::numRoutingPresets] = {
        { textOf (routingOff), textOf (routingChannels), textOf (routingUsbPlugin), textOf (routingUsbToAux) },
        { textOf (usbSendsInputs), textOf (usbSendsInputsMain), textOf (routingUsbPlugin), textOf (usbSendsBusesFx) },
        { textOf (kesaInputs), textOf (kesaInputsBusesMain), textOf (kesaInputsFx), textOf (kesaUsbReturns) },
    };
}

namespace BuiltinPresets
{
    BuiltinText gateText (int preset) noexcept
    {
        // A negative or too-large preset gives BuiltinText {}, with null text and length 0; preset
        // 4 is already rejected, since numDynamicsPresets is 4.
        return preset >= 0 && preset < numDynamicsPresets ? gatePresets[preset] : BuiltinText {};
    }

    BuiltinText compressorText (int preset) noexcept
    {
        return preset >= 0 && preset < numDynamicsPresets ? compressorPresets[preset] : BuiltinText {};
    }

    BuiltinText eqInitText (int bands) noexcept
    {
        // No range check here: bands 6, 5, 0 or -1 all give the 6-band text, and only exactly 4
        // gives the 4-band one.
        return bands == 4 ? textOf (eqInit4) : textOf (eqInit6);
    }

    BuiltinText routingText (int preset, int page) noexcept
    {
        // Pages are counted from 1 and presets from 0: (0, 1) is routingOff and (3, 3) is
        // kesaUsbReturns, while page 0 or preset 4 give the empty text.
        if (page < 1 || page > numRoutingPages || preset < 0 || preset >= numRoutingPresets)
            return {};
        return routingPresets[page - 1][preset];
    }
}
