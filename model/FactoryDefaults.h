#pragma once

class Croot;

/** Puts the mixing state of a mixer tree into the factory state of a model
    family (0-3): console configuration, output routing, the 32 strips, DCAs,
    effect units and headamps. Everything else keeps its value: the mixer's
    preferences, status, snapshots and actions, and the editor's own
    preferences.

    Every value goes through the ordinary local assignments, so each change
    posts its 'N' record (and is coupled afterwards, offline, like any other).
    The defaults leave every link switch and mute group OFF.

    Runs in one pass on the calling thread: the editor's GUI thread (first
    start without a state file, "Initialize ALL settings" offline) or the
    simulated mixer's own thread. */
void loadFactoryDefaults (Croot& root, int modelIndex);

/** The editor's entry: the process-wide mixer tree (getMixerRoot) for the
    current model family (currentModelIndex). Does nothing before buildModel. */
void loadFactoryDefaults();
