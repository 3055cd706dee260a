/*
 * Builds the "/config" subtree and the solo node below it: channel and bus link switches, link
 * configuration, solo settings, automix groups and mute-group masters, each added as a child in
 * construction order. While the switches are built, each link switch is also stored as the link
 * member of both strips it couples, taken from the strip table passed in. Link switches and mute
 * masters post their change records under their own index instead of through their group node.
 */
#include "model/Cconfig.h"
#include "model/Cchannel.h"
#include "model/ChangeRecord.h"
#include "model/WordLists.h"

namespace
{
    // Shared by chlink, which uses all eight names, and buslink, which uses the first three.
    const char* const pairNames[] = { "1-2", "3-4", "5-6", "7-8", "9-10", "11-12", "13-14", "15-16" };

    constexpr int busLinkGroupIndex = 3;

    /** A switch that reports itself rather than its group. */
    Cparam* ownRecordSwitch (const char* name, int index, int groupKind)
    {
        auto* p = Cparam::newEnum (name, index, Words::onoff);
        // The code combines 'N', the group kind and the switch's own index, and the switch itself
        // is the payload. For example, chlink "3-4" carries index 2.
        p->setNotify (makeNotifyCode ('N', groupKind, index), p);
        return p;
    }

    void linkPair (Cchannel* const* strips, int firstStrip, Cparam* link)
    {
        // With no strip table, the switches are built but stored in no strip; strips that are null
        // in the table are skipped one by one.
        if (strips == nullptr)
            return;

        for (int s : { firstStrip, firstStrip + 1 })
            if (strips[s] != nullptr)
                strips[s]->link = link;
    }
}

Csolo::Csolo()
    : Cnode ("solo", NodeKind::solo, 0)
{
    level = addChild (Cparam::newNumber ("level", 0, 0.0f, 0.0f, 161, "#l", Unit::dB));
    source = addChild (Cparam::newEnum ("source", 1, Words::soloSources));
    // 73 steps over 36 dB gives 0.5 dB per step.
    sourcetrim = addChild (Cparam::newNumber ("sourcetrim", 2, -18.0f, 18.0f, 73, "%.1f", Unit::dB));
    chmode = addChild (Cparam::newEnum ("chmode", 3, Words::soloModes));
    busmode = addChild (Cparam::newEnum ("busmode", 4, Words::soloModes));
    // 41 steps over 40 dB gives 1 dB per step.
    dimatt = addChild (Cparam::newNumber ("dimatt", 9, -40.0f, 0.0f, 41, "%f", Unit::dB));
    dim = addChild (Cparam::newEnum ("dim", 10, Words::onoff));
    mono = addChild (Cparam::newEnum ("mono", 11, Words::onoff));
    mute = addChild (Cparam::newEnum ("mute", 15, Words::onoff));
    dimpfl = addChild (Cparam::newEnum ("dimpfl", 16, Words::onoff));
}

Cconfig::Cconfig (Cchannel* const* strips)
    : Cnode ("config", NodeKind::container, 0)
{
    chlinkNode = addChild (new Cnode ("chlink", NodeKind::linkPairs, 0));
    for (int i = 0; i < numChannelLinks; ++i)
    {
        // Pair i covers strips 2i and 2i + 1, so pair 7 covers strips 14 and 15.
        const int firstStrip = 2 * i;
        chlink[i] = chlinkNode->addChild (ownRecordSwitch (pairNames[i], firstStrip, NodeKind::linkPairs));
        linkPair (strips, firstStrip, chlink[i]);
    }

    buslinkNode = addChild (new Cnode ("buslink", NodeKind::linkPairs, busLinkGroupIndex));
    for (int i = 0; i < numBusLinks; ++i)
    {
        // Bus pair i starts at strip 21 + 2i, so pair 2 covers strips 25 and 26, the last two
        // buses.
        const int firstStrip = Cchannel::firstBus + 2 * i;
        buslink[i] = buslinkNode->addChild (ownRecordSwitch (pairNames[i], firstStrip, NodeKind::linkPairs));
        linkPair (strips, firstStrip, buslink[i]);
    }

    linkcfgNode = addChild (new Cnode ("linkcfg", NodeKind::linkConfig, 0));
    linkPreamp = linkcfgNode->addChild (Cparam::newEnum ("preamp", 0, Words::onoff));
    linkEq = linkcfgNode->addChild (Cparam::newEnum ("eq", 1, Words::onoff));
    linkDyn = linkcfgNode->addChild (Cparam::newEnum ("dyn", 2, Words::onoff));
    linkFdrmute = linkcfgNode->addChild (Cparam::newEnum ("fdrmute", 3, Words::onoff));

    solo = addChild (new Csolo());

    amixenableNode = addChild (new Cnode ("amixenable", NodeKind::automixGroups, 0));
    amixEnableX = amixenableNode->addChild (Cparam::newEnum ("X", 0, Words::onoff));
    amixEnableY = amixenableNode->addChild (Cparam::newEnum ("Y", 1, Words::onoff));

    amixlockNode = addChild (new Cnode ("amixlock", NodeKind::automixGroups, 1));
    amixLockX = amixlockNode->addChild (Cparam::newEnum ("X", 0, Words::onoff));
    amixLockY = amixlockNode->addChild (Cparam::newEnum ("Y", 1, Words::onoff));

    muteNode = addChild (new Cnode ("mute", NodeKind::muteGroups, 0));
    // The name is built from g + 1, while the index stays g, from 0 to 3.
    for (int g = 0; g < numMuteGroups; ++g)
        mute[g] = muteNode->addChild (ownRecordSwitch (NodeNames::plain (g + 1), g, NodeKind::muteGroups));
}
