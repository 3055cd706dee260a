#pragma once

class Croot;
class Clocal;

/** The two process-wide parameter trees.

    buildModel() creates the mixer tree ("/") and the editor-local tree
    ("local"), publishes both and then gives "local/setup/-prefs" the values of
    the mixer's "/-prefs". It is called once by the application start-up on the
    GUI thread, before any network activity and before the change queue exists;
    a second call does nothing, so the pointers handed out stay valid.

    The trees are never destroyed before the process ends, so the returned
    pointers may be kept and read from any thread. Both are null until
    buildModel() has run. */
void buildModel();

/** The mixer mirror tree "/" (null before buildModel). Any thread. */
Croot* getMixerRoot() noexcept;

/** The editor-local tree "local" (null before buildModel). Any thread. */
Clocal* getLocalRoot() noexcept;
