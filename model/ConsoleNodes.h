#pragma once

#include "model/Cparam.h"

class Cchconfig;

/* Small console-wide groups: DCAs, output routing, headamps and the one-shot
   actions. Members are not owned (each group owns its children; tree nodes
   live for the whole run). */

/** A DCA "/dca/1" ... "/dca/4": on, fader and a config with name and color.
    Its index, and that of its parameters, is 32-35 (the DCA's place after the
    32 strips in views that show both). */
class Cdca : public Cnode
{
public:
    static constexpr int numDcas = 4;
    static constexpr int firstIndex = 32;

    /** dcaNumber 0-3; the node is named "1" ... "4". */
    explicit Cdca (int dcaNumber);

    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cchconfig* config = nullptr;
};

/** One output "/routing/<group>/NN": its source and, except on the main
    outputs, its tap point. Both parameters carry the output's position in the
    root's 42-entry output table as index. */
class Coutputs : public Cnode
{
public:
    /** nodeName must be a static string; sourceWords/sourceCount: the sources
        this output can take (the first sourceCount words of the list). */
    Coutputs (const char* nodeName, int tableIndex, const char* const* sourceWords, int sourceCount,
              bool withTapPoint);

    Cparam* src = nullptr;
    Cparam* pos = nullptr;   // null on the main outputs
};

/** A headamp "/headamp/01" ... "/headamp/24" (index = headamp number 1-24).
    Headamps 01-16 are the local inputs (gain -12...+60 dB, phantom power);
    17-24 have only a gain of -12...+20 dB. */
class Cheadamp : public Cnode
{
public:
    static constexpr int numHeadamps = 24;
    static constexpr int numLocalHeadamps = 16;

    /** number 1-24. */
    explicit Cheadamp (int number);

    Cparam* gain = nullptr;
    Cparam* phantom = nullptr;   // null on 17-24
};

/** "/-action": one-shot commands the editor sends to the mixer. */
class Caction : public Cnode
{
public:
    Caction();

    Cparam* initall = nullptr;
    Cparam* savestate = nullptr;
    Cparam* clearsolo = nullptr;
    Cparam* updnet = nullptr;
    Cparam* wlanscan = nullptr;
    Cparam* setclock = nullptr;
    Cparam* editname = nullptr;
    Cparam* pastepreset = nullptr;
};

/** The editor's own nodes inside the mixer tree: "/-localprefs" (the editor's
    preferences) and "/-action/editname" (the editor's name-editing flag).
    They are never sent to a mixer and never set by one. Any thread. */
bool isEditorOwned (const Cnode& node) noexcept;
/** node or one of its ancestors is editor-owned. */
bool isUnderEditorOwned (const Cnode* node) noexcept;

/** The headamp (0-based) that feeds an input-source word index (the "insrc"
    of an input channel), or -1 when the source has none. The wiring depends
    on the model family: 0 and 1 map sources 0-15 to headamps 0-15; 2 maps 0-7
    to 0-7 and 8-15 to 16-23; 3 maps 0-3 to 0-3 and 4-11 to 16-23. Any thread. */
int headampForSource (int inputSource, int modelIndex) noexcept;

/** The same for the model family currently chosen (currentModelIndex()). */
int headampForSource (int inputSource) noexcept;
