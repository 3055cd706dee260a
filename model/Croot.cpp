/*
 * Builds the whole mirror tree in the root constructor. The strips come first so that Cconfig can
 * receive them, then their containers, the console groups, the routing outputs, the preference,
 * state and snapshot nodes, and the local preferences last. Only then are the paths composed and
 * the sync list collected. The constructor registers linkCopiesSection as the query that
 * stereo-link copies consult. That query reads the shared atomic linkConfiguration: the newest
 * root stores its config there, and while it is null every section is copied.
 */
#include "model/Croot.h"
#include "model/Cfxunit.h"
#include "model/Clocalprefs.h"
#include "model/SyncNodeList.h"
#include "model/WordLists.h"

#include <atomic>

namespace
{
    // The four counts add up to Croot::numOutputs (2+6+16+18 = 42), and each section starts where
    // the previous one ends (0, 2, 8, 24). As a result, addRouting fills every slot of outputs
    // exactly once.
    constexpr int numMainOutputs = 2;
    constexpr int numAuxOutputs = 6;
    constexpr int numKesaOutputs = 16;
    constexpr int numUsbOutputs = 18;
    constexpr int usbOutputSources = 38;   // sources up to "R": the recorder cannot take USB returns

    // The configuration whose "linkcfg" switches decide what a stereo-link copy takes.
    std::atomic<const Cconfig*> linkConfiguration { nullptr };

    // The length comes from the array type, so this only accepts real arrays, not pointers.
    template <size_t N>
    constexpr int sizeOf (const char* const (&)[N]) noexcept { return static_cast<int> (N); }

    // Any nonzero step counts as on.
    bool isOn (const Cparam* p) noexcept { return p->getStep() != 0; }

    bool linkCopiesSection (int32_t groupKind)
    {
        const Cconfig* c = linkConfiguration.load();
        // With no root registered, every section is copied.
        if (c == nullptr)
            return true;

        // The answer decides whether a section of this kind goes into a stereo-link copy. For
        // example, with linkEq off, an eqBand group is left out, while sends are always taken.
        switch (groupKind)
        {
            case NodeKind::preamp:
                return isOn (c->linkPreamp);
            case NodeKind::eq:
            case NodeKind::eqBand:
            case NodeKind::geq:
                return isOn (c->linkEq);
            case NodeKind::gate:
            case NodeKind::dynamics:
            case NodeKind::insert:
                return isOn (c->linkDyn);
            case NodeKind::mix:
                return isOn (c->linkFdrmute);
            default:   // configuration, side-chain filters, sends, automix
                return true;
        }
    }

    // Returns the strip's node name. Returns are numbered from the strip after "aux", so strip 17
    // gives plain(1). Buses and fx sends add one to their offset, so strip 21 also gives plain(1).
    const char* stripName (int stripIndex)
    {
        if (stripIndex < Cchannel::firstReturn)
            return NodeNames::twoDigit (stripIndex + 1);
        if (stripIndex == Cchannel::firstReturn)
            return "aux";
        if (stripIndex < Cchannel::firstBus)
            return NodeNames::plain (stripIndex - Cchannel::firstReturn);
        if (stripIndex < Cchannel::firstFxSend)
            return NodeNames::plain (stripIndex - Cchannel::firstBus + 1);
        if (stripIndex < Cchannel::mainStrip)
            return NodeNames::plain (stripIndex - Cchannel::firstFxSend + 1);
        return "lr";
    }
}

Croot::Croot()
    : Cnode ("/", NodeKind::root, 0)
{
    addStrips();
    addConsoleGroups();
    localprefs = addChild (new Clocalprefs());   // the editor's own preferences, last in every walk

    // Paths are composed only once every node, including localprefs, is attached.
    composePaths();
    syncNodes = buildSyncNodeList (*this);

    // The store overwrites any earlier root's configuration, so the most recently built root wins.
    linkConfiguration.store (config);
    setLinkSectionQuery (&linkCopiesSection);
}

Croot::~Croot()
{
    const Cconfig* mine = config;
    // Clears the pointer only if it still holds this root's config. If root A is built, then root
    // B, and then A is destroyed, the exchange fails and B keeps answering.
    linkConfiguration.compare_exchange_strong (mine, nullptr);
}

void Croot::addStrips()
{
    // The strips exist before "/config" so that its link switches can be handed to
    // them, but "/config" is the first child of the root.
    for (int s = 0; s < Cchannel::numStrips; ++s)
        strips[s] = new Cchannel (stripName (s), s, Cchannel::kindOfStrip (s));
    mainStrip = strips[Cchannel::mainStrip];

    // This is the first addChild on the root, so "/config" becomes its first child even though the
    // strips were created earlier.
    config = addChild (new Cconfig (strips));

    struct Container { const char* name; int first; int end; };
    // The ranges are half-open and adjacent, so every strip before mainStrip lands in exactly one
    // container.
    const Container containers[] = {
        { "ch", 0, Cchannel::firstReturn },
        { "rtn", Cchannel::firstReturn, Cchannel::firstBus },
        { "bus", Cchannel::firstBus, Cchannel::firstFxSend },
        { "fxsend", Cchannel::firstFxSend, Cchannel::mainStrip },
    };

    for (const auto& c : containers)
    {
        auto* node = addChild (new Cnode (c.name, NodeKind::container, 0));
        for (int s = c.first; s < c.end; ++s)
            node->addChild (strips[s]);
    }

    // The main strip hangs directly under the root as "/lr", without a container.
    addChild (mainStrip);
}

void Croot::addConsoleGroups()
{
    auto* dcaNode = addChild (new Cnode ("dca", NodeKind::container, 0));
    for (int i = 0; i < Cdca::numDcas; ++i)
        dcas[i] = dcaNode->addChild (new Cdca (i));

    auto* fxNode = addChild (new Cnode ("fx", NodeKind::container, 0));
    for (int i = 0; i < numFxUnits; ++i)
        fxunits[i] = fxNode->addChild (new Cfxunit (i));

    addRouting();

    auto* headampNode = addChild (new Cnode ("headamp", NodeKind::container, 0));
    // Headamps are constructed with i + 1, whereas dcas and fx units are constructed with i.
    for (int i = 0; i < Cheadamp::numHeadamps; ++i)
        headamps[i] = headampNode->addChild (new Cheadamp (i + 1));

    prefs = addChild (new Cprefs());
    state = addChild (new Cstate());
    snapshot = addChild (new Csnapshot());
    action = addChild (new Caction());
}

void Croot::addRouting()
{
    struct Group { const char* name; int first; int count; const char* const* sources; int numSources; bool withTap; };
    // Only main uses its own source list and has no tap. USB offers just the first
    // usbOutputSources words of outputSources.
    const Group groups[] = {
        { "main", firstMainOutput, numMainOutputs, Words::mainOutputSources, sizeOf (Words::mainOutputSources), false },
        { "aux", firstAuxOutput, numAuxOutputs, Words::outputSources, sizeOf (Words::outputSources), true },
        { "kesa", firstKesaOutput, numKesaOutputs, Words::outputSources, sizeOf (Words::outputSources), true },
        { "usb", firstUsbOutput, numUsbOutputs, Words::outputSources, usbOutputSources, true },
    };

    auto* routing = addChild (new Cnode ("routing", NodeKind::container, 0));

    for (const auto& g : groups)
    {
        auto* node = routing->addChild (new Cnode (g.name, NodeKind::container, 0));
        // Names restart at "01" in each group while the table index keeps counting, so the first
        // kesa output is named "01" and stored in outputs[8].
        for (int i = 0; i < g.count; ++i)
            outputs[g.first + i] = node->addChild (new Coutputs (NodeNames::twoDigit (i + 1), g.first + i,
                                                                 g.sources, g.numSources, g.withTap));
    }
}
