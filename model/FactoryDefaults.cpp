/*
 * Loads the factory mixing state by assigning fixed values to each part of the tree through small
 * helpers that skip null parameters. loadFactoryDefaults runs configuration, routing, the strips
 * in index order, DCAs, effect units and headamps. Strip settings branch on the strip index s
 * (input, first return, effect return, bus, by Cchannel's boundaries) and on the model family. The
 * family changes input sources, USB routing, send taps and which buses feed the main mix. Word
 * values are parsed by each parameter's parseValue, numbers are set through setValue, and
 * positions through setStep.
 */
#include "model/FactoryDefaults.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

#include <cassert>
#include <cstdio>
#include <cstring>

namespace
{
    // Model families whose factory state differs.
    constexpr int familyFullUsb = 1;      // the only family whose USB outputs 1-2 carry channels 1-2
    constexpr int familyDk16 = 2;
    constexpr int familyTwelve = 3;

    constexpr int lowestStep = 0;          // -oo on faders and send levels; 20 Hz on EQ bands
    constexpr int stripColours[] = { 0, 0, 1, 3, 4, 6 };   // by strip kind 1-5; effect returns differ
    constexpr int effectReturnColour = 2;
    constexpr int dcaColour = 8;

    //==========================================================================
    void setOff (Cparam* p) { if (p != nullptr) p->setStep (0); }
    // Like setOff, these skip a null parameter, so groups a strip or configuration lacks can be
    // passed without a check.
    void setOn (Cparam* p) { if (p != nullptr) p->setStep (1); }
    void setNumber (Cparam* p, float value) { if (p != nullptr) p->setValue (value); }
    void clearText (Cparam* p) { if (p != nullptr) p->setString ("", 0); }

    /** One text token, as in a file: a word, or a number in the parameter's display form. */
    void setText (Cparam* p, const char* token)
    {
        if (p == nullptr)
            return;
        // Only builds with assertions enabled check that the token parsed; every token passed here
        // is a fixed literal.
        [[maybe_unused]] const bool ok = p->parseValue (token);
        assert (ok);
    }

    /** Blank-separated tokens assigned to parameters 1, 2, ... of an effect unit;
        returns how many were assigned. */
    int setEffectValues (Cfxunit& unit, const char* values)
    {
        // Parameter numbers start at 1: for "ON ST OFF" the tokens go to parameters 1, 2 and 3 and
        // the result is 3. Tokens past Cfxunit::numParams are not read.
        int number = 1;
        for (const char* t = values; *t != 0 && number <= Cfxunit::numParams;)
        {
            const char* end = std::strchr (t, ' ');
            // Without a further blank the token runs to the end of the string; runs of blanks
            // between tokens are skipped below.
            const int length = end != nullptr ? static_cast<int> (end - t) : static_cast<int> (std::strlen (t));
            [[maybe_unused]] const bool ok = unit.getParam (number++)->parseValue (t, length);
            assert (ok);
            t += length;
            while (*t == ' ')
                ++t;
        }
        return number - 1;
    }

    //==========================================================================
    void loadConsoleConfiguration (Cconfig& config)
    {
        for (Cparam* p : { config.linkPreamp, config.linkEq, config.linkDyn, config.linkFdrmute })
            setOn (p);

        Csolo& solo = *config.solo;
        setNumber (solo.level, 0.0f);
        setText (solo.source, "LRAFL");
        setNumber (solo.sourcetrim, 0.0f);
        setText (solo.chmode, "PFL");
        setText (solo.busmode, "PFL");
        setNumber (solo.dimatt, -20.0f);
        for (Cparam* p : { solo.dim, solo.mono, solo.mute, solo.dimpfl })
            setOff (p);

        for (Cparam* p : { config.amixEnableX, config.amixEnableY, config.amixLockX, config.amixLockY })
            setOff (p);

        for (Cparam* p : config.mute)
            setOff (p);
    }

    void setOutput (Coutputs& output, const char* source, const char* tap)
    {
        setText (output.src, source);
        if (tap != nullptr)
            setText (output.pos, tap);
    }

    void loadRouting (Croot& root, int modelIndex)
    {
        char word[8];

        // The two main outputs carry the main mix and the monitor; a null tap leaves their pos as
        // it was.
        setOutput (*root.outputs[Croot::firstMainOutput], "LR", nullptr);
        setOutput (*root.outputs[Croot::firstMainOutput + 1], "MON", nullptr);

        // The outputs from firstAuxOutput up to firstKesaOutput follow buses 1, 2, ... post-fader;
        // the third of them takes "Bus3".
        for (int i = 0; i < Croot::firstKesaOutput - Croot::firstAuxOutput; ++i)
        {
            std::snprintf (word, sizeof (word), "Bus%d", i + 1);
            setOutput (*root.outputs[Croot::firstAuxOutput + i], word, "POST");
        }

        // The next block follows the input channels in order, with tap "IN+M".
        for (int i = 0; i < Croot::firstUsbOutput - Croot::firstKesaOutput; ++i)
        {
            std::snprintf (word, sizeof (word), "Ch%02d", i + 1);
            setOutput (*root.outputs[Croot::firstKesaOutput + i], word, "IN+M");
        }

        // All but the full family record the main mix on the first USB pair.
        const bool mainOnFirstPair = modelIndex != familyFullUsb;

        // Outside the full family, i = 0 and 1 take "L" and "R" before EQ and i = 2 takes "Ch03".
        // In the full family, i = 0 takes "Ch01". From Cchannel::numInputs on, the first output
        // takes "AuxL" and any later one "AuxR".
        for (int i = 0; i < Croot::numOutputs - Croot::firstUsbOutput; ++i)
        {
            Coutputs& output = *root.outputs[Croot::firstUsbOutput + i];

            if (mainOnFirstPair && i < 2)
            {
                setOutput (output, i == 0 ? "L" : "R", "PREEQ");
            }
            else if (i < Cchannel::numInputs)
            {
                std::snprintf (word, sizeof (word), "Ch%02d", i + 1);
                setOutput (output, word, "AIN");
            }
            else
            {
                setOutput (output, i == Cchannel::numInputs ? "AuxL" : "AuxR", "AIN");
            }
        }
    }

    //==========================================================================
    bool isInput (int s) { return s < Cchannel::firstReturn; }
    // The first return strip is neither an input nor an effect return by these tests;
    // loadStripConfig and loadMix handle it on its own.
    bool isEffectReturn (int s) { return s > Cchannel::firstReturn && s < Cchannel::firstBus; }
    bool isBus (int s) { return s >= Cchannel::firstBus && s < Cchannel::firstFxSend; }

    void loadStripConfig (Cchconfig& config, int s, int modelIndex)
    {
        clearText (config.name);
        // Effect returns take colour 2 whatever their strip kind; every other strip takes the
        // colour listed for its kind.
        config.color->setStep (isEffectReturn (s) ? effectReturnColour : stripColours[Cchannel::kindOfStrip (s)]);

        char word[8];
        if (isInput (s))
        {
            // The twelve-input models have no headamps for channels 13-16.
            constexpr int firstChannelWithoutInput = 12;
            // In the twelve family, input strips from s = 12 take source "L". On other families s
            // = 12 takes "In13".
            if (modelIndex == familyTwelve && s >= firstChannelWithoutInput)
                std::snprintf (word, sizeof (word), "L");
            else
                std::snprintf (word, sizeof (word), "In%02d", s + 1);
            setText (config.insrc, word);

            std::snprintf (word, sizeof (word), "U%02d", s + 1);
            setText (config.rtnsrc, word);
        }
        else if (s == Cchannel::firstReturn)
        {
            // The first return strip reads USB pair 17-18.
            setText (config.rtnsrc, "U1718");
        }
        else if (isEffectReturn (s))
        {
            // The k-th effect return after firstReturn reads USB pair 2k-1, 2k: s = firstReturn +
            // 1 gives "U0102", and firstReturn + 2 gives "U0304".
            const int pair = 2 * (s - Cchannel::firstReturn) - 1;
            std::snprintf (word, sizeof (word), "U%02d%02d", pair, pair + 1);
            setText (config.rtnsrc, word);
        }
    }

    void loadPreamp (Cchpreamp& preamp)
    {
        setNumber (preamp.rtntrim, 0.0f);
        setOff (preamp.rtnsw);
        setOff (preamp.invert);
        setOff (preamp.hpon);
        setNumber (preamp.hpf, 20.0f);
    }

    void loadFilter (Cscfilter& filter)
    {
        setOff (filter.on);
        setText (filter.type, "3.0");
        setNumber (filter.f, 1000.0f);
    }

    void loadGate (Cchgate& gate)
    {
        setOff (gate.on);
        setText (gate.mode, "GATE");
        setNumber (gate.thr, -80.0f);
        setNumber (gate.range, 60.0f);
        setNumber (gate.attack, 1.0f);
        setNumber (gate.hold, 500.0f);
        setNumber (gate.release, 1000.0f);
        setText (gate.keysrc, "SELF");
        loadFilter (*gate.filter);
    }

    void loadDynamics (Cchcomp& dyn)
    {
        setOff (dyn.on);
        setText (dyn.mode, "COMP");
        setText (dyn.det, "PEAK");
        setText (dyn.env, "LOG");
        setNumber (dyn.thr, 0.0f);
        setText (dyn.ratio, "3.0");
        setNumber (dyn.knee, 1.0f);
        setNumber (dyn.mgain, 0.0f);
        setNumber (dyn.attack, 10.0f);
        setNumber (dyn.hold, 10.0f);
        setNumber (dyn.release, 150.0f);
        setNumber (dyn.mix, 100.0f);
        setText (dyn.keysrc, "SELF");
        setOff (dyn.autoTime);
        loadFilter (*dyn.filter);
    }

    void loadInsert (Cchinsert& insert)
    {
        setOff (insert.on);
        setOff (insert.sel);
    }

    void loadEq (Cchpeq& eq)
    {
        static const char* const fourBandTypes[] = { "PEQ", "PEQ", "PEQ", "HShv" };
        static const char* const sixBandTypes[] = { "LShv", "PEQ", "PEQ", "PEQ", "PEQ", "HShv" };
        constexpr float frequencies[] = { 125.0f, 500.0f, 2000.0f, 10000.0f };
        constexpr int numFactoryFrequencies = 4;

        // The equaliser is switched on, but every band is set to gain 0 below.
        setOn (eq.on);
        setText (eq.mode, "PEQ");

        // Only an equaliser with Cchpeq::maxBands bands takes the six-band list, which starts with
        // a low shelf; any other takes the four-band list.
        const char* const* types = eq.numBands == Cchpeq::maxBands ? sixBandTypes : fourBandTypes;

        for (int b = 0; b < eq.numBands; ++b)
        {
            Cpeqband& band = *eq.bands[b];
            setText (band.type, types[b]);
            // Bands 5 and 6 of the six-band equalisers have no factory frequency of their
            // own: they sit at the lowest step, as on the mixer, harmless with gain 0.
            if (b < numFactoryFrequencies)
                setNumber (band.f, frequencies[b]);
            else
                band.f->setStep (lowestStep);
            setNumber (band.g, 0.0f);
            setNumber (band.q, 2.0f);
        }
    }

    void loadGraphicEq (Cgeq& geq)
    {
        for (Cparam* band : geq.bands)
            setNumber (band, 0.0f);
    }

    void loadSends (Cchmix& mix, int s, int modelIndex)
    {
        constexpr int firstEffectSend = Cchsend::numBusSends;

        for (int d = 0; d < mix.numSends; ++d)
        {
            Cchsend& send = *mix.sends[d];
            // Every send level starts at the lowest step, -oo.
            send.level->setStep (lowestStep);
            setOff (send.grpon);

            // Sends 2, 4 and 6 share the pan of the send before them.
            if (d % 2 == 0 && send.pan != nullptr)
                setNumber (send.pan, 0.0f);

            // d is 0-based: DK16 puts sends 5-6 on the group tap, and the twelve family puts sends
            // 3-6 there.
            const bool groupTap = (modelIndex == familyDk16 && (d == 4 || d == 5))
                               || (modelIndex == familyTwelve && d >= 2 && d <= 5);

            // Otherwise effect returns and the effect sends (d from Cchsend::numBusSends on) take
            // "POST", and the remaining sends take "POSTEQ".
            if (groupTap)
                setText (send.tap, "GRP");
            else if (isEffectReturn (s) || d >= firstEffectSend)
                setText (send.tap, "POST");
            else
                setText (send.tap, "POSTEQ");
        }
    }

    void loadMix (Cchmix& mix, int s, int modelIndex)
    {
        setOn (mix.on);

        // Inputs, the first return and the main strip start at -oo; every other strip's fader is
        // set to 0.
        const bool silent = isInput (s) || s == Cchannel::firstReturn || s == Cchannel::mainStrip;
        if (silent)
            mix.fader->setStep (lowestStep);
        else
            setNumber (mix.fader, 0.0f);

        if (mix.lr != nullptr)
        {
            // The bus number only matters for bus strips; for other strips the test below is
            // settled by ! isBus. In the twelve family, bus 3 feeds the main mix and bus 2 does
            // not.
            const int bus = s - Cchannel::firstBus + 1;
            const bool busToMain = (modelIndex == familyDk16 && bus >= 5) || (modelIndex == familyTwelve && bus >= 3);

            if (! isBus (s) || busToMain)
                setOn (mix.lr);
            else
                setOff (mix.lr);
        }

        setNumber (mix.pan, 0.0f);
        loadSends (mix, s, modelIndex);
    }

    void loadStrip (Cchannel& strip, int s, int modelIndex)
    {
        setOff (strip.link);
        loadStripConfig (*strip.config, s, modelIndex);

        // Groups a strip lacks are null and skipped.
        if (strip.preamp != nullptr)   loadPreamp (*strip.preamp);
        if (strip.gate != nullptr)     loadGate (*strip.gate);
        if (strip.dyn != nullptr)      loadDynamics (*strip.dyn);
        if (strip.insert != nullptr)   loadInsert (*strip.insert);
        if (strip.eq != nullptr)       loadEq (*strip.eq);
        if (strip.geq != nullptr)      loadGraphicEq (*strip.geq);

        loadMix (*strip.mix, s, modelIndex);

        if (strip.grp != nullptr)
        {
            setOff (strip.grp->dca);
            setOff (strip.grp->mute);
        }

        if (strip.automix != nullptr)
        {
            setOff (strip.automix->group);
            setNumber (strip.automix->weight, 0.0f);
        }
    }

    //==========================================================================
    void loadDca (Cdca& dca)
    {
        setOn (dca.on);
        setNumber (dca.fader, 0.0f);
        clearText (dca.config->name);
        dca.config->color->setStep (dcaColour);
    }

    void loadEffectUnit (Cfxunit& unit, const char* typeCode, const char* values)
    {
        // The type is assigned first so that the row read below belongs to the new type.
        setText (unit.type, typeCode);
        setOff (unit.insert);

        // A new type has just received its catalogue defaults; an unchanged one keeps
        // whatever it had, so the parameters past the factory list are reset here.
        // The listed ones are only assigned once, so a repeated load posts nothing.
        const int listed = setEffectValues (unit, values);
        const int row = unit.getTypeRow();
        // "DIMC" lists 7 values, so parameters 8 up to the type's count take catalogue defaults. A
        // type whose count equals its listed values gets nothing here.
        for (int number = listed + 1; number <= fxParameterCount (row); ++number)
            unit.getParam (number)->setValue (fxParameterDefinition (row, number)->defaultValue);
    }

    void loadEffectUnits (Croot& root)
    {
        struct Factory { const char* type; const char* values; };
        // One factory type and value list per unit, in unit order; tokens such as "10k4" use the k
        // separator of the display form.
        static const Factory units[Croot::numFxUnits] = {
            { "VRM", "20 1.94 24 30 22 0.0 1.10 0.69 97 10k4 28 34 OFF" },
            { "HALL", "20 1.57 60 5k74 25 0.0 83 7k2 0.95 25 50 30" },
            { "MODD", "300 1 30.0 97 9k5 20 1.08 SER CLUB 5.0 5k6 +0 100" },
            { "DIMC", "ON ST OFF ON OFF ON OFF" },
        };

        for (int u = 0; u < Croot::numFxUnits; ++u)
            loadEffectUnit (*root.fxunits[u], units[u].type, units[u].values);
    }

    void loadHeadamps (Croot& root)
    {
        for (Cheadamp* headamp : root.headamps)
        {
            setNumber (headamp->gain, 0.0f);
            setOff (headamp->phantom);
        }
    }
}

// The order is configuration, routing, strips s = 0 to numStrips - 1, DCAs, effect units, then
// headamps.
void loadFactoryDefaults (Croot& root, int modelIndex)
{
    loadConsoleConfiguration (*root.config);
    loadRouting (root, modelIndex);

    for (int s = 0; s < Cchannel::numStrips; ++s)
        loadStrip (*root.strips[s], s, modelIndex);

    for (Cdca* dca : root.dcas)
        loadDca (*dca);

    loadEffectUnits (root);
    loadHeadamps (root);
}

void loadFactoryDefaults()
{
    // Nothing is loaded unless getMixerRoot returns a tree; the family comes from
    // currentModelIndex.
    if (Croot* root = getMixerRoot())
        loadFactoryDefaults (*root, currentModelIndex());
}
