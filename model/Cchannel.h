#pragma once

#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

/** One of the 32 channel strips: an input channel "/ch/NN", a return
    "/rtn/aux" or "/rtn/N", a bus "/bus/N", an effect send "/fxsend/N" or the
    main strip "/lr". Its kind is the strip kind and its index the strip index
    (0-15 inputs, 16 aux return, 17-20 effect returns, 21-26 buses, 27-30
    effect sends, 31 main).

    Sections present, in child order:
    - input channel: config, preamp, gate, dyn, insert, eq (4 bands), mix (10 sends), grp, automix
    - returns:       config, preamp, eq (4 bands), mix (10 sends), grp
    - bus:           config, dyn, insert, eq (6 bands), geq, mix, grp
    - effect send:   config, mix (no lr, no pan), grp
    - main:          config, dyn (no keysrc), insert, eq (6 bands), geq, mix (no lr), grp (empty)

    Section members are null where the strip has no such section. Built once by
    the mixer root; tree nodes live for the whole run. */
class Cchannel : public Cnode
{
public:
    static constexpr int numStrips = 32;
    static constexpr int numInputs = 16;
    static constexpr int firstReturn = 16;
    static constexpr int firstBus = 21;
    static constexpr int firstFxSend = 27;
    static constexpr int mainStrip = 31;

    /** The strip kind (NodeKind::inputChannel ... NodeKind::mainStereo) of a strip index. */
    static int kindOfStrip (int stripIndex) noexcept;

    /** Builds the sections of the given strip kind. nodeName must be a static string. */
    Cchannel (const char* nodeName, int stripIndex, int stripKind);

    Cchconfig* config = nullptr;
    Cchpreamp* preamp = nullptr;
    Cchgate* gate = nullptr;
    Cchcomp* dyn = nullptr;
    Cchinsert* insert = nullptr;
    Cchpeq* eq = nullptr;
    Cgeq* geq = nullptr;
    Cchmix* mix = nullptr;
    Cgrpmap* grp = nullptr;
    Cchautomix* automix = nullptr;

    /** The stereo-link switch of this strip's pair ("/config/chlink/...",
        "/config/buslink/..."); null for returns, effect sends and main.
        Set by the Cconfig constructor. */
    Cparam* link = nullptr;
};
