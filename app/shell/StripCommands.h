#pragma once

class Croot;
class Clocal;

/** The keyboard commands on the selected strip ("local/chan/selidx"): step
    the selection, mute, solo, the EQ, gate and dynamics switches, and the
    fader step. Only the trees are touched; a change reaches the mixer
    through the queue like any other. GUI thread only. */
class StripCommands
{
public:
    StripCommands (Croot& mixerRoot, Clocal& localRoot) noexcept : root (mixerRoot), local (localRoot) {}

    int selected() const noexcept;
    /** The selection moved by delta (clamped to 0-31), or set to 0 / 31. */
    void stepSelection (int delta);
    void selectFirst();
    void selectLast();

    void toggleMute();
    /** "/-stat/solosw/NN": NN = index + 1 up to strip 20, index + 19 above. */
    void toggleSolo();
    /** Nothing where the strip has no such group (a gate only on inputs). */
    void toggleEq();
    void toggleGate();
    void toggleDyn();

    /** d = +1 or -1. An input or return while a bus or effect send is on the
        faders moves its send to that bus (1 step fine, 2 coarse, of 161);
        anything else moves the fader (6 steps fine, 12 coarse, of 1024). */
    void stepFader (int d);

    /** The solo switch parameter index of a strip. */
    static int soloSwitchOf (int strip) noexcept { return strip <= 20 ? strip : strip + 18; }

private:
    Croot& root;
    Clocal& local;
};
