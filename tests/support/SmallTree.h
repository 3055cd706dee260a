#pragma once

// A hand-built miniature of the mixer tree for tests of the tree mechanics.
#include "model/ChangeSink.h"
#include "model/Cparam.h"

#include <memory>
#include <vector>

namespace testtree
{
    // Label tables passed to Cparam::newEnum; the enum parameters below draw their choices from
    // these.
    inline const char* const onoff[] = { "OFF", "ON" };
    inline const char* const gateModes[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };
    inline const char* const filterTypes[] = { "LC6", "LC12", "HC6", "HC12", "1.0", "2.0", "3.0", "5.0", "10.0" };

    // Pointers to a strip's groups and to the parameters tests touch most, so they need no path
    // lookups.
    struct Strip
    {
        Cnode* strip = nullptr;
        Cnode* gate = nullptr;
        Cnode* gateFilter = nullptr;
        Cnode* dyn = nullptr;
        Cnode* eq = nullptr;
        Cnode* mix = nullptr;
        Cparam* name = nullptr;
        Cparam* thr = nullptr;
        Cparam* fader = nullptr;
        Cparam* pan = nullptr;
    };

    // Adds a "filter" group with on, type and f under group and returns it. Both gate and dyn get
    // one.
    inline Cnode* addFilter (Cnode* group, int index)
    {
        auto* filter = group->addChild (new Cnode ("filter", NodeKind::scFilter, index));
        filter->setNotify (Cnode::transparentNotify, nullptr);
        filter->addChild (Cparam::newEnum ("on", index, onoff));
        filter->addChild (Cparam::newEnum ("type", index, filterTypes));
        filter->addChild (Cparam::newNumber ("f", index, 20, 20000, -201, "%k1f", Unit::Hz));
        return filter;
    }

    // index is passed to every node and parameter created here; for example, ch02 is built with 1,
    // so its gate, filter and fader all carry 1.
    inline Strip addStrip (Cnode* container, const char* name, int kind, int index)
    {
        Strip s;
        s.strip = container->addChild (new Cnode (name, kind, index));
        auto* config = s.strip->addChild (new Cnode ("config", NodeKind::stripConfig, index));
        s.name = config->addChild (Cparam::newString ("name", index, 16));
        // name, keysrc and pan are the only parameters marked setNoCopy, so tests can compare them
        // with the rest of the strip.
        s.name->setNoCopy();

        s.gate = s.strip->addChild (new Cnode ("gate", NodeKind::gate, index));
        s.gate->addChild (Cparam::newEnum ("on", index, onoff));
        s.gate->addChild (Cparam::newEnum ("mode", index, gateModes));
        s.thr = s.gate->addChild (Cparam::newNumber ("thr", index, -80, 0, 161, "%.1f", Unit::dB));
        s.gate->addChild (Cparam::newNumber ("range", index, 3, 60, 58, "%.1f", Unit::dB));
        s.gate->addChild (Cparam::newNumber ("attack", index, 0, 120, 121, "%.0f", Unit::ms));
        s.gate->addChild (Cparam::newNumber ("hold", index, 0.02f, 2000, -101, "%4.2f", Unit::ms));
        s.gate->addChild (Cparam::newNumber ("release", index, 5, 4000, -101, "%.0f", Unit::ms));
        s.gate->addChild (Cparam::newInt ("keysrc", index, 0, 22))->setNoCopy();
        s.gateFilter = addFilter (s.gate, index);

        s.dyn = s.strip->addChild (new Cnode ("dyn", NodeKind::dynamics, index));
        s.dyn->addChild (Cparam::newEnum ("on", index, onoff));
        addFilter (s.dyn, index);

        s.eq = s.strip->addChild (new Cnode ("eq", NodeKind::eq, index));
        auto* band = s.eq->addChild (new Cnode ("1", NodeKind::eqBand, index));
        band->addChild (Cparam::newNumber ("g", index, -15, 15, 121, "%+.2f", Unit::dB));

        s.mix = s.strip->addChild (new Cnode ("mix", NodeKind::mix, index));
        s.mix->addChild (Cparam::newEnum ("on", index, onoff));
        s.fader = s.mix->addChild (Cparam::newNumber ("fader", index, 0, 0, 1024, "#f"));
        s.pan = s.mix->addChild (Cparam::newNumber ("pan", index, -100, 100, 101, "%+f"));
        s.pan->setNoCopy();
        return s;
    }

    // Tree holds the root in a unique_ptr. The Strip members and link12 hold the results of
    // addChild.
    struct Tree
    {
        std::unique_ptr<Cnode> root { new Cnode ("/", NodeKind::root, 0) };
        Strip ch01, ch02, bus2;
        Cparam* link12 = nullptr;

        Tree()
        {
            auto* config = root->addChild (new Cnode ("config", NodeKind::container, 0));
            auto* chlink = config->addChild (new Cnode ("chlink", NodeKind::linkPairs, 0));
            link12 = chlink->addChild (Cparam::newEnum ("1-2", 0, onoff));
            // Only the link switch gets a notify code built with makeNotifyCode, using 'N' and the
            // link-pairs kind, with itself as the data.
            link12->setNotify (makeNotifyCode ('N', NodeKind::linkPairs, 0), link12);

            auto* ch = root->addChild (new Cnode ("ch", NodeKind::container, 0));
            ch01 = addStrip (ch, "01", NodeKind::inputChannel, 0);
            ch02 = addStrip (ch, "02", NodeKind::inputChannel, 1);
            auto* bus = root->addChild (new Cnode ("bus", NodeKind::container, 0));
            // The first bus strip is built but not kept; only bus2 is stored.
            addStrip (bus, "1", NodeKind::bus, 21);
            bus2 = addStrip (bus, "2", NodeKind::bus, 22);
            // Called once, after the last addChild, so that it covers every node added above.
            root->composePaths();
        }
    };

    /** Collects posted records instead of queueing them. */
    struct RecordingSink : ChangeSink
    {
        std::vector<ChangeRecord> records;
        RecordingSink() { setChangeSink (this); }
        ~RecordingSink() override { setChangeSink (nullptr); }
        // The suppress flag is dropped, so suppressed and unsuppressed records land in the same
        // list.
        void postRecord (const ChangeRecord& r, bool) override { records.push_back (r); }
    };
}
