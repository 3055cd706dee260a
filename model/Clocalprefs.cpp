/*
 * Builds the editor's preference subtree "/-localprefs" with its user channel lists and saved
 * window states. Each constructor creates its parameters through addChild, which takes ownership
 * and appends at the end of the ring, so the order of the calls is the order of the children in
 * the tree and in the state file. Parameters whose start value is not step 0 pass through
 * startingAt, which sets the step without any notification.
 */
#include "model/Clocalprefs.h"

namespace
{
    // Step 0 reads "OFF" and step 1 reads "ON", so every newOnOff parameter has exactly two steps.
    const char* const onoff[] = { "OFF", "ON" };
    const char* const muteSenses[] = { "NORM", "INV" };
    const char* const userListNames[] = { "user1", "user2" };

    // The table is in the same order as windowState, and entry i becomes the name of the window
    // node whose index is i.
    const char* const windowNames[Clocalprefs::numWindows] = {
        "main", "setup", "rout", "snap", "rec", "rta", "buses", "dcas",
        "usr1", "usr2", "fx1", "fx2", "fx3", "fx4", "meter" };

    /** The window group's index: one past the last window state. */
    constexpr int windowsGroupIndex = Clocalprefs::numWindows;

    Cparam* newOnOff (const char* name, int index = 0)
    {
        return Cparam::newEnum (name, index, onoff);
    }

    /** Start value of a parameter whose initial step is not 0. Nothing is posted
        while the tree is built (the change queue does not exist yet). */
    Cparam* startingAt (Cparam* p, int step)
    {
        // setInitialStep clamps the value into the parameter's range and stores it. It does not
        // call changed(), post a record or touch the history.
        p->setInitialStep (step);
        return p;
    }
}

//==============================================================================
Cuserchannels::Cuserchannels (int listNumber)
    : Cnode (userListNames[listNumber & 1], NodeKind::localPrefs, listNumber & 1)
{
    // The "& 1" keeps any listNumber inside the two-entry name table. The count runs from 0 to
    // maxChannels (40), so it can say that every entry is in use.
    count = addChild (Cparam::newInt ("count", listNumber & 1, 0, maxChannels));
    showmix = addChild (startingAt (newOnOff ("showmix"), 1));

    // All 40 entries are named "channel", so a lookup by name finds only the first one, and the
    // array is the only way to reach the others.
    for (auto& p : channel)
        p = addChild (Cparam::newInt ("channel", 0, 0, 36));
}

//==============================================================================
Cwindowstate::Cwindowstate (const char* windowName, int windowIndex)
    : Cnode (windowName, NodeKind::localPrefs, windowIndex)
{
    actpage = addChild (newOnOff ("actpage"));
    state = addChild (Cparam::newString ("state", 0, 64));
}

//==============================================================================
Clocalprefs::Clocalprefs()
    : Cnode ("-localprefs", NodeKind::localPrefs)
{
    xmodel = addChild (startingAt (Cparam::newInt ("xmodel", 0, 0, 3), 1));   // family 1 (DK18, PQ18) until a model is chosen
    // The number is linear with 25001 steps, so step 5000 gives 0.5 + 2.5 × 5000 / 25000 = 1.0.
    guiscale = addChild (startingAt (Cparam::newNumber ("guiscale", 0, 0.5f, 3.0f, 25001, "%5.3f"), 5000));   // 1.000
    sendslink = addChild (startingAt (newOnOff ("sendslink"), 1));
    fdrfine = addChild (newOnOff ("fdrfine"));
    winrestore = addChild (newOnOff ("winrestore"));
    rtacompact = addChild (newOnOff ("rtacompact"));
    reccompact = addChild (newOnOff ("reccompact"));
    snapcompact = addChild (newOnOff ("snapcompact"));

    for (auto& p : winontop)
        p = addChild (newOnOff ("winontop"));

    // Interleaved in the tree, grouped in the members.
    for (int i = 0; i < 3; ++i)
    {
        // The tree holds autosel, confirm, autosel, confirm, and so on, while each member array
        // holds only its own three nodes, in tree order.
        autosel[i] = addChild (newOnOff ("autosel"));
        confirm[i] = addChild (newOnOff ("confirm"));
    }

    for (auto& p : updrate)
        p = addChild (newOnOff ("updrate"));

    busnames = addChild (newOnOff ("busnames"));
    invertmutes = addChild (Cparam::newEnum ("invertmutes", 0, muteSenses));

    for (int i = 0; i < 2; ++i)
        user[i] = addChild (new Cuserchannels (i));

    // The index numWindows (15) lies just past the window states' own indices 0-14.
    windows = addChild (new Cnode ("windows", NodeKind::localPrefs, windowsGroupIndex));
    for (int i = 0; i < numWindows; ++i)
        windowState[i] = windows->addChild (new Cwindowstate (windowNames[i], i));

    // The group keeps the default index 0, and its single string holds up to 16 characters.
    ipaddress = addChild (new Cnode ("ipaddress", NodeKind::localPrefs));
    ipaddr = ipaddress->addChild (Cparam::newString ("ipaddr", 0, 16));
}
