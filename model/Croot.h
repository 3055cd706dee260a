#pragma once

#include "model/Cchannel.h"
#include "model/Cconfig.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Csnapshot.h"
#include "model/Cstate.h"

#include <vector>

class Cfxunit;
class Clocalprefs;

/** The root "/" of the mixer mirror tree.

    `new Croot()` builds the complete tree and composes every path, so the
    result is ready for lookups at once; nothing else needs to be called. The
    constructor also makes stereo-link copies (Cnode::copyLinkedFrom) follow
    this tree's "/config/linkcfg" (the most recently built root wins; a
    destroyed root stops answering and every section is copied again).

    Children, in the order of every whole-tree walk (synchronisation, scene
    files): "/config", "/ch", "/rtn", "/bus", "/fxsend", "/lr", "/dca", "/fx",
    "/routing", "/headamp", "/-prefs", "/-stat", "/-snap", "/-action" and,
    last, "/-localprefs".

    Next to the children the root keeps shortcut tables so that views reach
    nodes without a lookup. Built once on the GUI thread before any network
    activity; the tree never changes shape afterwards, so every pointer here is
    valid for the whole run and may be read from any thread. */
class Croot : public Cnode
{
public:
    static constexpr int numOutputs = 42;
    static constexpr int numFxUnits = 4;

    /** Output table sections: 0-1 main, 2-7 aux, 8-23 kesa, 24-41 usb. */
    static constexpr int firstMainOutput = 0;
    static constexpr int firstAuxOutput = 2;
    static constexpr int firstKesaOutput = 8;
    static constexpr int firstUsbOutput = 24;

    Croot();
    ~Croot() override;

    // 1. strips in strip order: 0-15 "/ch/01"-"/ch/16", 16 "/rtn/aux", 17-20 "/rtn/1"-"/rtn/4",
    //    21-26 "/bus/1"-"/bus/6", 27-30 "/fxsend/1"-"/fxsend/4", 31 "/lr"
    Cchannel* strips[Cchannel::numStrips] {};
    Cchannel** returns = strips + Cchannel::firstReturn;
    Cchannel** buses = strips + Cchannel::firstBus;
    Cchannel** fxsends = strips + Cchannel::firstFxSend;
    Cchannel* mainStrip = nullptr;

    // 2.-4.
    Cdca* dcas[Cdca::numDcas] {};
    Cfxunit* fxunits[numFxUnits] {};
    Cheadamp* headamps[Cheadamp::numHeadamps] {};   // "/headamp/01" ... "/headamp/24"

    // 5.-7.
    Cconfig* config = nullptr;
    Coutputs* outputs[numOutputs] {};
    Cprefs* prefs = nullptr;
    Cstate* state = nullptr;
    Caction* action = nullptr;
    Csnapshot* snapshot = nullptr;
    Clocalprefs* localprefs = nullptr;   // "/-localprefs", the editor's own preferences

    /** The 693 groups that hold parameters, in the order the synchronisation
        requests and sends them (see buildSyncNodeList). */
    const std::vector<Cnode*>& getSyncNodes() const noexcept { return syncNodes; }

private:
    void addStrips();
    void addConsoleGroups();
    void addRouting();

    std::vector<Cnode*> syncNodes;
};
