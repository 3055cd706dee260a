/*
 * Keyboard commands that act on the selected strip, whose number comes from the local
 * "chan/selidx" step clamped into range. Each toggle looks up that strip's parameter in the mixer
 * tree and flips it, and does nothing where the group or the parameter is null. stepFader chooses
 * between a bus send level and the fader, based on the local bus master step and the fine-fader
 * preference.
 */
#include "app/shell/StripCommands.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/StripMix.h"
#include "model/StripEq.h"
#include "model/StripSections.h"

namespace
{
    // Upper bound for every clamp of the selection, so root.strips is never indexed past its end.
    constexpr int lastStrip = Cchannel::numStrips - 1;
    constexpr int firstBusStrip = 21;
    constexpr int busMasterMain = 10;

    void toggleIfPresent (Cparam* p)
    {
        if (p != nullptr)
            p->toggle();
    }
}

int StripCommands::selected() const noexcept
{
    // The stored step may be out of range, so it is clamped: -1 gives strip 0 and 40 gives
    // lastStrip.
    const int s = local.chan->selidx->getStep();
    return s < 0 ? 0 : (s > lastStrip ? lastStrip : s);
}

void StripCommands::stepSelection (int delta)
{
    const int target = selected() + delta;
    local.chan->selidx->setStep (target < 0 ? 0 : (target > lastStrip ? lastStrip : target));
}

void StripCommands::selectFirst() { local.chan->selidx->setStep (0); }
void StripCommands::selectLast()  { local.chan->selidx->setStep (lastStrip); }

void StripCommands::toggleMute()
{
    toggleIfPresent (root.strips[selected()]->mix->on);
}

void StripCommands::toggleSolo()
{
    // The switch index comes from soloSwitchOf: strip 5 maps to switch 5, strip 25 maps to 25 + 18
    // = 43.
    toggleIfPresent (root.state->soloSwitches[soloSwitchOf (selected())]);
}

void StripCommands::toggleEq()
{
    if (auto* eq = root.strips[selected()]->eq)
        toggleIfPresent (eq->on);
}

void StripCommands::toggleGate()
{
    if (auto* gate = root.strips[selected()]->gate)
        toggleIfPresent (gate->on);
}

void StripCommands::toggleDyn()
{
    if (auto* dyn = root.strips[selected()]->dyn)
        toggleIfPresent (dyn->on);
}

void StripCommands::stepFader (int d)
{
    const int strip = selected();
    // Steps 0 to busMasterMain - 1 pick a send; a negative step or busMasterMain and above leaves
    // the fader in use.
    const int busMaster = local.busmaster->getStep();
    const bool fine = root.localprefs->fdrfine->getStep() != 0;
    auto* mix = root.strips[strip]->mix;

    // Example: strip 3 with bus master 4 and fine off nudges send 4 by 2; strip 21 or above
    // ignores the bus master and nudges its fader by 12.
    if (strip < firstBusStrip && busMaster >= 0 && busMaster < busMasterMain && mix->sends[busMaster] != nullptr)
    {
        mix->sends[busMaster]->level->nudge (fine ? d : 2 * d);
        return;
    }
    if (mix->fader != nullptr)
        mix->fader->nudge (fine ? 6 * d : 12 * d);
}
