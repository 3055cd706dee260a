#pragma once

#include "model/ChangeRecord.h"

class Cchannel;
class Cnode;
class Cparam;
class Croot;

/** The coupling a mixer performs between its own parameters: stereo-linked
    strips follow each other, link sections copy when switched on, mute groups
    switch channel mutes, and the solo indicator follows the solo switches.

    While a mixer is connected it does this itself and reports every resulting
    change. Without one the editor's tree is the only copy of the mixing state,
    so the change-queue thread hands every record to applyOfflineCoupling. The
    simulated mixer applies the same rules to its own tree through an instance
    bound to that tree.

    The rules keep no state: they read the tree when a record arrives and change
    it through ordinary local assignments (setStep, setValue), which post 'N'
    records of their own. Those come back through the same handler; a rule that
    wrote a partner then finds the first strip already equal, so mirroring stops
    after one exchange.

    Solo switches: the switch of strip s is "/-stat/solosw" index s for strips
    0-20 and s + 18 for strips 21-31 (buses 1-6 are 39-44, the main strip 49).

    An instance only refers to its tree (not owned; trees live for the whole
    run). It takes no lock: call it from one thread at a time, the thread that
    consumes the tree's change records. */
class OfflineCoupling
{
public:
    /** Couples root, reading the model family from currentModelIndex(). */
    explicit OfflineCoupling (Croot& root) noexcept;
    /** Couples root for a fixed model family 0-3 (a tree that knows its model). */
    OfflineCoupling (Croot& root, int modelIndex) noexcept;

    /** Handles one record: 'N' records of this tree's parameters are coupled,
        everything else is ignored. */
    void apply (const ChangeRecord& record);

    /** "/-stat/solo" ON when any of the 32 strip solo switches is ON, else OFF. */
    void updateSoloState();
    /** A stereo-link switch changed; firstStrip is the pair's lower strip index
        (0, 2 ... 14, 21, 23, 25). Linking copies the first strip to its partner;
        unlinking changes nothing but the solo indicator. */
    void coupleLinkedPair (int firstStrip);
    /** A "/config/linkcfg" switch changed (section 0 preamp, 1 eq, 2 dyn,
        3 fdrmute): when on, every linked partner takes its first strip's section. */
    void copyLinkSection (int section, int on);
    /** Copies one changed value of strip or console group (kind, index) to its
        link partner, where a link couples it. */
    void mirrorToPartner (int kind, int index, Cparam* p);
    /** Mute-group master g (0-3) changed: mutes or unmutes the strips in it. */
    void applyMuteGroup (int group);

    /** The "/-stat/solosw" index of strip s (0-31); -1 outside. */
    static int soloSwitchOfStrip (int stripIndex) noexcept;
    /** The partner of a linkable strip (inputs 0-15, buses 21-26); -1 for others. */
    static int linkPartner (int stripIndex) noexcept;

private:
    bool isLinked (int stripIndex) const noexcept;
    bool isSectionCoupled (int groupKind) const noexcept;
    int modelFamily() const noexcept;
    void copyLinked (Cnode& destination, const Cnode& source);
    void copyHeadamps (int firstStrip);
    void copySendValues (Cchannel& strip, int fromSend, int toSend);
    void setSolo (int stripIndex, bool on);
    bool isSoloOn (int stripIndex) const noexcept;

    void mirrorSoloSwitch (Cparam* p);
    void mirrorBusSend (int stripIndex, Cparam* p);
    void mirrorLinkedStrip (int kind, int stripIndex, Cparam* p);
    void mirrorHeadamp (int headampNumber, Cparam* p);

    Croot& root;
    const int fixedModelIndex;   // -1: follow currentModelIndex()
};

/** The editor's entry, called by the change-queue thread for each record it
    takes while no mixer is connected: couples the process-wide mixer tree
    (getMixerRoot). Does nothing while a mixer is connected or before the tree
    exists. */
void applyOfflineCoupling (const ChangeRecord& record);
