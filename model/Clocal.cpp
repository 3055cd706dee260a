/*
 * Builds the editor-local parameter tree under "local". Each node's constructor creates its
 * parameters through the Cparam factories, appends them with addChild in the order they take in
 * the tree, and keeps the returned pointers in its members. A parameter that must not start at
 * step 0 passes through startingAt, which sets only its initial step. Enumerations take their
 * labels from the string tables below. Clocal builds its subnodes first and composes the paths
 * last, once the whole tree is attached.
 */
#include "model/Clocal.h"

namespace
{
    // Label tables for the enumerations: an enum's step indexes its table, so step 1 of onoff
    // reads "ON".
    const char* const onoff[] = { "OFF", "ON" };
    const char* const barSpec[] = { "BAR", "SPEC" };
    const char* const prePost[] = { "PRE", "POST" };

    // 32 labels, one for each strip index 0-31: Ch01-Ch16, Aux, Fx1-Fx4, Bus1-Bus6, Send1-Send4,
    // then LR.
    const char* const stripNames[] = {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Aux", "Fx1", "Fx2", "Fx3", "Fx4",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4", "LR" };

    const char* const combiBands[] = { "low", "lomid", "mid", "himid", "high" };

    const char* const visibilities[] = {
        "OFF", "25%", "30%", "35%", "40%", "45%", "50%", "55%", "60%", "65%", "70%", "75%", "80%" };

    /** Start value of a parameter whose initial step is not 0. Nothing is posted
        while the tree is built (the change queue does not exist yet). */
    Cparam* startingAt (Cparam* p, int step)
    {
        p->setInitialStep (step);
        return p;
    }

    // A 0-1 integer switch. The loops below that pass no index give every sibling index 0, so
    // those siblings differ only by their position.
    Cparam* newSwitch (const char* name, int index = 0)
    {
        return Cparam::newInt (name, index, 0, 1);
    }
}

//==============================================================================
Cchannode::Cchannode()
    : Cnode ("chan", NodeKind::local)
{
    selidx = addChild (Cparam::newEnum ("selidx", 100, stripNames));
    eqband = addChild (Cparam::newInt ("eqband", 0, 0, 5));

    // Six EQ gains, each -15 to +15 dB in 121 steps, all started at step 60, the middle one.
    for (int i = 0; i < 6; ++i)
        cheqgain[i] = addChild (startingAt (Cparam::newNumber ("cheqgain", i, -15.0f, 15.0f, 121, "%+5.2f", Unit::dB), 60));

    for (int i = 0; i < 6; ++i)
        pastescope[i] = addChild (newSwitch ("pastescope", i));
}

//==============================================================================
Croutnode::Croutnode()
    : Cnode ("routing", NodeKind::local)
{
    intap = addChild (startingAt (Cparam::newInt ("intap", 0, 0, 15), 12));
    usbtap = addChild (startingAt (Cparam::newInt ("usbtap", 0, 0, 15), 14));
    maintap = addChild (startingAt (Cparam::newInt ("maintap", 0, 0, 15), 13));
    phontap = addChild (startingAt (Cparam::newInt ("phontap", 0, 0, 15), 15));

    // Six routing-scene scope switches, of which only the first starts on.
    for (int i = 0; i < 6; ++i)
    {
        recalscope[i] = addChild (newSwitch ("recalscope", i));
        if (i == 0)
            startingAt (recalscope[i], 1);
    }

    routtapsel = addChild (Cparam::newInt ("routtapsel", 0, 0, 11));
}

//==============================================================================
Cscenenode::Cscenenode()
    : Cnode ("scenes", NodeKind::local)
{
    number = addChild (startingAt (Cparam::newInt ("number", 0, 1, 64), 1));

    // All 59 scope switches are named "scope", have index 0 and start on; only their order and the
    // scope array tell them apart.
    for (auto& p : scope)
        p = addChild (startingAt (newSwitch ("scope"), 1));
}

//==============================================================================
Cgroupnode::Cgroupnode()
    : Cnode ("groups", NodeKind::local)
{
    for (auto& p : mutegrp)
        p = addChild (newSwitch ("mutegrp"));

    // Interleaved in the tree, grouped in the members.
    for (int i = 0; i < 2; ++i)
    {
        // The tree order is automix, autolgo, automix, autolgo, while the members keep the two
        // children of each name together.
        automix[i] = addChild (newSwitch ("automix"));
        autolgo[i] = addChild (newSwitch ("autolgo"));
    }
}

//==============================================================================
Cfxnode::Cfxnode (int unitIndex)
    : Cnode ("effects", NodeKind::local, unitIndex)
{
    fxlayer = addChild (Cparam::newInt ("fxlayer", 0, 0, 3));

    for (auto& p : fxbtn)
        p = addChild (newSwitch ("fxbtn"));

    // Assigned (not merely initial), so the selector counts as valid from the start.
    fxcombisel = addChild (Cparam::newEnum ("fxcombisel", 0, combiBands));
    fxcombisel->setStep (0);

    fxfaircompVu = addChild (Cparam::newInt ("fxfaircomp_vu", 0, 0, 21));
    fxulticompVu = addChild (Cparam::newInt ("fxulticomp_vu", 0, 0, 31));
    fxAB = addChild (newSwitch ("fxAB"));
}

//==============================================================================
Crtasetup::Crtasetup()
    : Cnode ("rta", NodeKind::local)
{
    visibility = addChild (startingAt (Cparam::newEnum ("visibility", 0, visibilities), 7));   // "55%"
    gain = addChild (Cparam::newNumber ("gain", 0, 0.0f, 60.0f, 11, "%.0f", Unit::dB));
    // Step 1 of onoff, so autogain starts "ON".
    autogain = addChild (startingAt (Cparam::newEnum ("autogain", 0, onoff), 1));
    source = addChild (startingAt (Cparam::newInt ("source", 0, -1, 33), -1));
    pos = addChild (Cparam::newEnum ("pos", 0, prePost));
    mode = addChild (Cparam::newEnum ("mode", 0, barSpec));
    oneq = addChild (newSwitch ("oneq"));
    preeq = addChild (Cparam::newEnum ("preeq", 0, onoff));
    modeeq = addChild (Cparam::newEnum ("modeeq", 0, barSpec));
    srceq = addChild (Cparam::newInt ("srceq", 0, 0, 195));
    soloprio = addChild (Cparam::newInt ("soloprio", 0, 0, 195));
    rtaongeq = addChild (newSwitch ("rtaongeq"));
    modegeq = addChild (Cparam::newEnum ("modegeq", 0, barSpec));
    geqpost = addChild (Cparam::newEnum ("geqpost", 0, onoff));
    range = addChild (Cparam::newEnum ("range", 0, onoff));
    gain30 = addChild (Cparam::newNumber ("gain30", 0, 0.0f, 30.0f, 11, "%.0f", Unit::dB));
}

//==============================================================================
Clocal::Clocal()
    : Cnode ("local", NodeKind::local)
{
    // The subnodes are attached before the loose parameters. These calls fix the order in the tree
    // that text lines rely on to reach same-named siblings.
    setup = addChild (new Csetupnode());
    chan = addChild (new Cchannode());
    routing = addChild (new Croutnode());
    scenes = addChild (new Cscenenode());
    groups = addChild (new Cgroupnode());

    // Four siblings named "effects", told apart by the unit index each is given.
    for (int i = 0; i < numEffectNodes; ++i)
        effects[i] = addChild (new Cfxnode (i));

    sendsolo = addChild (newSwitch ("sendsolo"));
    busmaster = addChild (startingAt (Cparam::newInt ("busmaster", 1, 0, 14), 10));
    chntab = addChild (startingAt (Cparam::newInt ("chntab", 0, -1, 9), -1));
    rta = addChild (new Crtasetup());
    actrecpage = addChild (newSwitch ("actrecpage"));

    // Runs last so that every descendant attached above gets its full path, such as "local/setup".
    composePaths();
}
