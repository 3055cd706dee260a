#pragma once

#include "model/ClocalSetup.h"

/** The editor's own state kept as parameters under the root "local", so views
    bind to it and learn of its changes exactly as for mixer parameters. Its
    paths have no leading '/', so nothing received from the mixer reaches it and
    it is never sent; it is not saved.

    Every group here has kind NodeKind::local. Several siblings share a name
    ("scope", "automix", the four "effects"): a lookup by name finds the first,
    the others are reached through the member pointers or by position in a text
    line. Tree nodes live for the whole run, so the member pointers never dangle. */

/** "local/chan": the selected strip, the EQ band, EQ gains and paste scopes. */
class Cchannode : public Cnode
{
public:
    Cchannode();

    Cparam* selidx = nullptr;         // strip index 0-31 as "Ch01" ... "LR"
    Cparam* eqband = nullptr;
    Cparam* cheqgain[6] {};
    Cparam* pastescope[6] {};
};

/** "local/routing": tap points of the routing pages and the routing-scene scope. */
class Croutnode : public Cnode
{
public:
    Croutnode();

    Cparam* intap = nullptr;
    Cparam* usbtap = nullptr;
    Cparam* maintap = nullptr;
    Cparam* phontap = nullptr;
    Cparam* recalscope[6] {};
    Cparam* routtapsel = nullptr;
};

/** "local/scenes": the scene number and the 59 scope switches of a scene save. */
class Cscenenode : public Cnode
{
public:
    static constexpr int numScopes = 59;

    Cscenenode();

    Cparam* number = nullptr;
    Cparam* scope[numScopes] {};
};

/** "local/groups": mute-group and automix-group switches of the views. */
class Cgroupnode : public Cnode
{
public:
    Cgroupnode();

    Cparam* mutegrp[4] {};
    Cparam* automix[2] {};   // the two "automix" children, in order
    Cparam* autolgo[2] {};   // the two "autolgo" children, in order
};

/** "local/effects" (four siblings, index = effect unit 0-3): the effect
    window's page state. */
class Cfxnode : public Cnode
{
public:
    explicit Cfxnode (int unitIndex);

    Cparam* fxlayer = nullptr;
    Cparam* fxbtn[8] {};
    Cparam* fxcombisel = nullptr;     // assigned at construction, so valid from the start
    Cparam* fxfaircompVu = nullptr;   // "fxfaircomp_vu"
    Cparam* fxulticompVu = nullptr;   // "fxulticomp_vu"
    Cparam* fxAB = nullptr;
};

/** "local/rta": the analyser page's and the EQ overlays' view settings. */
class Crtasetup : public Cnode
{
public:
    Crtasetup();

    Cparam* visibility = nullptr;
    Cparam* gain = nullptr;
    Cparam* autogain = nullptr;
    Cparam* source = nullptr;
    Cparam* pos = nullptr;
    Cparam* mode = nullptr;
    Cparam* oneq = nullptr;
    Cparam* preeq = nullptr;
    Cparam* modeeq = nullptr;
    Cparam* srceq = nullptr;
    Cparam* soloprio = nullptr;
    Cparam* rtaongeq = nullptr;
    Cparam* modegeq = nullptr;
    Cparam* geqpost = nullptr;
    Cparam* range = nullptr;
    Cparam* gain30 = nullptr;
};

/** The editor-local root "local".

    `new Clocal()` builds the whole tree and composes its paths ("local",
    "local/setup", ...), so the object is complete as constructed; composing
    again is harmless. Built once at start-up; never destroyed before exit
    (tests may delete it, which frees the whole tree). */
class Clocal : public Cnode
{
public:
    static constexpr int numEffectNodes = 4;

    Clocal();

    Csetupnode* setup = nullptr;
    Cchannode* chan = nullptr;
    Croutnode* routing = nullptr;
    Cscenenode* scenes = nullptr;
    Cgroupnode* groups = nullptr;
    Cfxnode* effects[numEffectNodes] {};
    Cparam* sendsolo = nullptr;
    Cparam* busmaster = nullptr;
    Cparam* chntab = nullptr;
    Crtasetup* rta = nullptr;
    Cparam* actrecpage = nullptr;
};

/** The start-up step after both trees exist: "local/setup/-prefs" takes the
    values of the mixer's "/-prefs", then the LAN and Wi-Fi address texts of
    "local/setup/network" are formatted. GUI thread, before any network activity. */
void startLocalSetup (const Cprefs& mixerPrefs, Clocal& local);
