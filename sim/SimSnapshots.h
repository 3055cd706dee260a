#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class Cnode;
class Cparam;
class Croot;

/** The simulated mixer's 64 snapshot stores. A snapshot is the node text of the
    whole mixing state (everything but "/-prefs", "/-stat", "/-snap" and
    "/-action"); its name and scope live in the tree ("/-snap/NN").

    A recall applies the stored text and then puts back every parameter that the
    scope text excludes. Scope positions (character '-' = off, anything else or
    a missing character = on):
      0-31  strips in strip order (inputs, aux, effect returns, buses, effect
            sends, main)
      32-35 DCAs, 36-39 effect units
      40 source (insrc, rtnsrc), 41 input (preamp and the headamps of the
      selected inputs), 42 config (name, colour), 43 EQ and graphic EQ,
      44 dynamics (gate, compressor, insert, automix), 45-54 sends 01-10,
      55 fader, pan, main assignment and DCA assignment, 56 mute and mute
      groups
      57 output routing, 58 console configuration ("/config")
    A strip parameter is recalled only when both its strip and its kind are on.
    The mixer's one thread. */
class SimSnapshots
{
public:
    static constexpr int numSnapshots = 64;

    SimSnapshots (Croot& root, int modelFamily);

    /** Stores the current mixing state as snapshot n (1-64). */
    void save (int n);
    /** Recalls snapshot n within scope; false (nothing changes) when empty.
        Parameters that end with the value they had (the scope put them back,
        or the snapshot holds the same) are added to untouched, so they are not
        reported as changes. */
    bool recall (int n, const std::string& scope, std::unordered_set<const Cparam*>& untouched);
    void remove (int n);

    bool has (int n) const noexcept { return n >= 1 && n <= numSnapshots && ! texts[n - 1].empty(); }
    /** The stored text ("" for an empty store); setText replaces it (state file). */
    const std::string& text (int n) const noexcept;
    void setText (int n, std::string text);

    /** Whether a recall with scope changes p (a parameter of the mixing state). */
    bool isInScope (const Cparam& p, const std::string& scope) const;

private:
    struct SavedValue
    {
        Cparam* param;
        int step;
        std::string text;   // String parameters only
    };

    void collect (Cnode& node, std::vector<SavedValue>& values) const;
    bool isHeadampInScope (int headamp, const std::string& scope) const;

    Croot& root;
    int family;
    std::string texts[numSnapshots];
    std::vector<char> buffer;
};
