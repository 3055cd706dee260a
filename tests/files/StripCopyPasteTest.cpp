// Copy and paste of strip settings: which sections travel between which
// strips, the equaliser bands fitted between 4-band and 6-band strips, the
// paste that never leaves its target, and Paste disarmed by any other write
// of the shared preset buffer.

#include "tests/files/FilesTestSupport.h"

#include "files/BuiltinPresets.h"
#include "files/StripCopyPaste.h"
#include "files/StripCopyState.h"

#include "model/OfflineCoupling.h"

#include <cstring>
#include <functional>
#include <map>

using namespace filestest;
using StripCopyPaste::Scopes;

namespace
{
    // Builds a Scopes with only the listed indices switched on and leaves the rest as a
    // default-constructed Scopes has them. For example, only ({ StripCopyPaste::eq }) sets
    // s.on[eq] alone, and a repeated index simply sets the same entry twice.
    Scopes only (std::initializer_list<int> scopes)
    {
        Scopes s;
        for (int k : scopes)
            s.on[k] = true;
        return s;
    }

    // Starts from every scope and clears one, so allBut (StripCopyPaste::eq) pastes every section
    // except the equaliser.
    Scopes allBut (int scope)
    {
        Scopes s = Scopes::all();
        s.on[scope] = false;
        return s;
    }

    // The paste calls take no scopes argument, so each paste needs the scopes stored first as the
    // local pastescope switches, with step 1 for on and 0 for off.
    void setScopes (Clocal& local, const Scopes& s)
    {
        for (int k = 0; k < StripCopyPaste::numScopes; ++k)
            local.chan->pastescope[k]->setStep (s.on[k] ? 1 : 0);
    }

    /** A node's values and those of its children, written relative to the
        node itself, so that nodes of two strips compare directly. */
    std::string valuesOf (Cnode* strip, const char* path)
    {
        // An empty path means the strip itself. A path that finds no node gives a marker text
        // instead of a null dereference, so a missing node shows up as a readable mismatch in the
        // test output.
        Cnode* node = *path == 0 ? strip : strip->findNode (path);
        return node != nullptr ? written (node, node->getPathLength()) : std::string ("(no node ") + path + ")";
    }

    /** Trees, the preset buffer and the copy state, with a queue that runs
        the paste's text job on demand. */
    struct Clipboard
    {
        // Members are initialised in declaration order: presets needs t's root and local, and
        // copies needs presets, so this order must stay.
        Trees t;
        Cpreset presets { *t.root, *t.local };
        StripCopyState copies { presets };
        QueueStandIn queue;

        Cchannel& strip (int k) const { return *t.root->strips[k]; }

        /** Random values on a strip, settled to what their text reads back as. */
        void scramble (int k, std::mt19937& rng)
        {
            // Writing the random values out and applying the text back leaves only values that
            // text can represent. A strip compared after a paste through text then cannot differ
            // from its source by rounding alone.
            assignRandomly (&strip (k), rng);
            const std::string text = written (&strip (k));
            applyText (t.root.get(), text.data(), (int) text.size());
        }

        void copy (int source)
        {
            // copies.copy() takes no strip argument, so the source must be selected first.
            t.select (source);
            copies.copy();
        }

        bool pasteOnto (int target, const Scopes& scopes)
        {
            // The target is selected and the scopes are set before the paste. The queue is drained
            // afterwards so the paste's text job has run before the caller checks values. The
            // result is what paste() reports, not whether anything changed.
            t.select (target);
            setScopes (*t.local, scopes);
            const bool pasted = copies.paste();
            queue.drain();
            return pasted;
        }
    };

    /** A fresh main strip's bands after the 6-band initial text. */
    std::string sixBandInit (const char* band)
    {
        // Used for target bands that have no source band. In the input-onto-main row, main bands
        // eq/2 and eq/5 get these values.
        Trees fresh;
        applyEqInit (*fresh.root, Cchannel::mainStrip, 6);
        return valuesOf (fresh.root->strips[Cchannel::mainStrip], band);
    }
}

//==============================================================================
TEST (StripCopyPasteTest, WhatChangesAndWhatStaysBySourceTargetAndScopes)
{
    // Each Same pair names a target node and the source node it must now equal. In "bus EQ onto an
    // input", target eq/1..4 come from source eq/1, eq/3, eq/4, eq/6. In "input EQ onto main",
    // source eq/1..4 land on main eq/1, eq/3, eq/4, eq/6.
    struct Same { const char* target; const char* source; };
    struct Row
    {
        const char* name;
        int source, target;
        Scopes scopes;
        std::vector<Same> same;               // target node == source node
        std::vector<const char*> initialised; // target node == the 6-band initial text
        std::vector<const char*> unchanged;   // target node as before ("" = the whole strip)
    };

    // In the two gate rows the whole target strip must stay as it was, yet the paste must still
    // report success.
    const Row rows[] = {
        { "Kick on ch 3 onto ch 7, Config only", 2, 6, only ({ StripCopyPaste::config }),
          { { "config/name", "config/name" }, { "config/color", "config/color" } }, {},
          { "config/insrc", "config/rtnsrc", "preamp", "gate", "dyn", "insert", "eq", "mix", "grp", "automix" } },
        { "bus EQ onto an input", 21, 4, only ({ StripCopyPaste::eq }),
          { { "eq/on", "eq/on" }, { "eq/1", "eq/1" }, { "eq/2", "eq/3" }, { "eq/3", "eq/4" }, { "eq/4", "eq/6" } }, {},
          { "config", "preamp", "gate", "dyn", "insert", "mix", "grp", "automix" } },
        { "input EQ onto main", 5, 31, only ({ StripCopyPaste::eq }),
          { { "eq/on", "eq/on" }, { "eq/1", "eq/1" }, { "eq/3", "eq/2" }, { "eq/4", "eq/3" }, { "eq/6", "eq/4" } },
          { "eq/2", "eq/5" },
          { "eq/mode", "config", "dyn", "insert", "geq", "mix", "grp" } },
        { "EQ off, input onto main", 5, 31, allBut (StripCopyPaste::eq),
          { { "config/name", "config/name" }, { "mix/fader", "mix/fader" } }, {},
          { "eq", "geq", "insert", "grp" } },
        { "Sends/Out", 3, 9, only ({ StripCopyPaste::sendsOut }),
          { { "mix/on", "mix/on" }, { "mix/fader", "mix/fader" }, { "mix/lr", "mix/lr" }, { "mix/pan", "mix/pan" },
            { "mix/01", "mix/01" }, { "mix/02", "mix/02" }, { "mix/03", "mix/03" }, { "mix/04", "mix/04" },
            { "mix/05", "mix/05" }, { "mix/06", "mix/06" }, { "mix/07", "mix/07" }, { "mix/08", "mix/08" },
            { "mix/09", "mix/09" }, { "mix/10", "mix/10" } }, {},
          { "grp/dca", "grp/mute", "config", "preamp", "gate", "dyn", "insert", "eq", "automix" } },
        { "everything, input onto input", 3, 9, Scopes::all(),
          { { "config/name", "config/name" }, { "config/color", "config/color" }, { "preamp", "preamp" },
            { "gate", "gate" }, { "dyn", "dyn" }, { "eq", "eq" }, { "mix", "mix" } }, {},
          { "config/insrc", "config/rtnsrc", "insert", "grp", "automix" } },
        { "a gate onto the aux return", 3, 16, only ({ StripCopyPaste::gate }), {}, {}, { "" } },
        { "a gate onto a bus", 3, 22, only ({ StripCopyPaste::gate }), {}, {}, { "" } },
        { "a return onto an input, everything", 17, 1, Scopes::all(),
          { { "config/name", "config/name" }, { "preamp/rtntrim", "preamp/rtntrim" }, { "eq", "eq" } }, {},
          { "config/insrc", "config/rtnsrc", "gate", "dyn", "insert", "grp", "automix" } },
    };

    // A fixed seed keeps the values repeatable. All rows share the one generator, so each row's
    // values depend on the rows before it.
    std::mt19937 rng (36);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Each row gets a fresh clipboard and trees, so no earlier paste or copy can leak into it.
        Clipboard c;
        c.scramble (row.source, rng);
        c.scramble (row.target, rng);

        // The snapshot is taken after the target is scrambled, so "unchanged" means unchanged by
        // the paste alone.
        std::map<std::string, std::string> before;
        for (const char* path : row.unchanged)
            before[path] = valuesOf (&c.strip (row.target), path);

        c.copy (row.source);
        EXPECT_TRUE (c.pasteOnto (row.target, row.scopes));

        for (const auto& s : row.same)
            EXPECT_EQ (valuesOf (&c.strip (row.target), s.target), valuesOf (&c.strip (row.source), s.source))
                << s.target << " from " << s.source;
        for (const char* path : row.initialised)
            EXPECT_EQ (valuesOf (&c.strip (row.target), path), sixBandInit (path)) << path;
        for (const char* path : row.unchanged)
            EXPECT_EQ (valuesOf (&c.strip (row.target), path), before[path]) << path;
    }
}

TEST (StripCopyPasteTest, TheCopyCarriesNameAndColourButNoSource)
{
    Trees t;
    auto& config = *t.root->strips[2]->config;
    // Leading and trailing spaces plus two bytes above 127 check that the name is neither trimmed
    // nor re-encoded on its way through the copy.
    const char name[] = " Kick In \x93\xe9 ";
    config.name->setString (name, (int) sizeof (name) - 1);
    config.color->setStep (2);

    char buffer[Cpreset::bufferSize];
    const struct { int strip; const char* firstLine; } rows[] = {
        { 2, "/config \" Kick In \x93\xe9 \" 2" },   // an input: insrc and rtnsrc go
        { 16, "/config \"\" 0" },                     // the aux return: rtnsrc goes
        { 21, "/config \"\" 0" },                     // a bus has no sources
    };
    for (const auto& row : rows)
    {
        const Cchannel& strip = *t.root->strips[row.strip];
        // writeCopy returns the number of bytes it wrote, and that count becomes the string
        // length.
        const int n = StripCopyPaste::writeCopy (strip, buffer, (int) sizeof (buffer));
        const std::string copied (buffer, (size_t) n);
        const std::string own = written (&strip, strip.getPathLength());

        // Only the first line may differ from the strip's own text. The second comparison requires
        // every line after it to match exactly.
        EXPECT_EQ (copied.substr (0, copied.find ('\n')), row.firstLine) << row.strip;
        EXPECT_EQ (copied.substr (copied.find ('\n')), own.substr (own.find ('\n')))
            << "the other lines are the strip's own, strip " << row.strip;
    }

    // Pasted onto another input, the name arrives byte for byte.
    QueueStandIn queue;
    Cpreset presets { *t.root, *t.local };
    t.select (2);
    // Here the free copy and paste functions run on the preset buffer directly, without a
    // StripCopyState.
    copyStripSettings (presets);
    t.select (11);
    setScopes (*t.local, only ({ StripCopyPaste::config }));
    EXPECT_TRUE (pasteStripSettings (presets));
    queue.drain();
    EXPECT_EQ (t.root->strips[11]->config->name->getString(), std::string (name));
    EXPECT_EQ (t.root->strips[11]->config->color->getStep(), 2);
}

TEST (StripCopyPasteTest, TheFilterAdmitsEachSectionByItsScopeAlone)
{
    const struct { const char* line; int scope; } rows[] = {
        { "/config \"x\" 1", StripCopyPaste::config },
        { "  /preamp -18.0 OFF", StripCopyPaste::input },
        { "gate ON", StripCopyPaste::gate },
        { "/gate/filter ON LC12 100", StripCopyPaste::gate },
        { "/eq ON", StripCopyPaste::eq },
        { "/eq/3 PEQ 500 0 2", StripCopyPaste::eq },
        { "/geq 0 0 0", StripCopyPaste::eq },
        { "/dyn/filter OFF", StripCopyPaste::comp },
        { "/mix ON -10", StripCopyPaste::sendsOut },
        { "/mix/07 -10 ON", StripCopyPaste::sendsOut },
        { "/insert ON FX1", -1 },
        { "/grp %0001 %0010", -1 },
        { "/automix 1 0", -1 },
        { "/mixer ON", -1 },
        { "/configs 1", -1 },
        { "#/config \"x\"", -1 },
        { "/ch/01/config \"x\" 1", -1 },
    };

    // Each line is filtered once under every single scope. It must survive only under its own
    // scope, with leading spaces removed and a line feed added. For example, "  /preamp -18.0 OFF"
    // becomes "/preamp -18.0 OFF\n". Rows marked -1 never survive: names that merely begin with a
    // section name, a '#' line and an absolute address included.
    for (const auto& row : rows)
        for (int scope = 0; scope < StripCopyPaste::numScopes; ++scope)
        {
            const std::string kept = StripCopyPaste::filterLines (row.line, (int) std::strlen (row.line), only ({ scope }));
            std::string expected = scope == row.scope ? std::string (row.line) + "\n" : std::string();
            // When expected is empty, find_first_not_of gives npos and nothing is erased.
            expected.erase (0, expected.find_first_not_of (' ') == std::string::npos ? 0 : expected.find_first_not_of (' '));
            EXPECT_EQ (kept, expected) << "line \"" << row.line << "\", scope " << scope;
        }
}

TEST (StripCopyPasteTest, OneCopyPastedOntoThreeStripsGivesThreeEqualStrips)
{
    Clipboard c;
    std::mt19937 rng (7);
    c.scramble (4, rng);
    // Strips 8, 9 and 12 get different values before the pastes, so equality afterwards can come
    // only from the pastes.
    for (int k : { 8, 9, 12 })
        c.scramble (k, rng);

    c.copy (4);
    // Three pastes from one copy: a paste must not use up or change the copied buffer.
    for (int k : { 8, 9, 12 })
        EXPECT_TRUE (c.pasteOnto (k, allBut (StripCopyPaste::config)));

    EXPECT_EQ (valuesOf (&c.strip (8), "eq"), valuesOf (&c.strip (4), "eq"));
    // Strips 9 and 12 are compared with strip 8, which was itself compared with the source, so all
    // three must match the source.
    for (const char* section : { "preamp", "gate", "dyn", "eq", "mix" })
    {
        EXPECT_EQ (valuesOf (&c.strip (9), section), valuesOf (&c.strip (8), section)) << section;
        EXPECT_EQ (valuesOf (&c.strip (12), section), valuesOf (&c.strip (8), section)) << section;
    }
}

TEST (StripCopyPasteTest, OfflineAPasteOntoTheFirstStripOfALinkedPairIsFollowedByItsPartner)
{
    Clipboard c;
    OfflineCoupling coupling { *c.t.root, 0 };
    // The loop is capped at 100 turns, so coupling that keeps posting records cannot hang the
    // test. Records are moved out before they are applied, so records the coupling posts wait for
    // the next turn. The clear is needed because a moved-from vector is left valid but with
    // unspecified contents.
    auto settle = [&]
    {
        // The queue thread's part: run the jobs, couple every change, until quiet.
        for (int turn = 0; turn < 100 && (! c.queue.jobs.empty() || ! c.queue.records.empty()); ++turn)
        {
            c.queue.drain();
            auto records = std::move (c.queue.records);
            c.queue.records.clear();
            for (const auto& r : records)
                coupling.apply (r);
        }
    };

    c.t.param ("config/linkcfg/fdrmute")->setStep (1);   // the mix follows too
    c.t.root->config->chlink[0]->setStep (1);            // inputs 1 and 2
    settle();

    std::mt19937 rng (11);
    c.scramble (5, rng);
    settle();
    c.copy (5);
    c.t.select (0);
    setScopes (*c.t.local, only ({ StripCopyPaste::config, StripCopyPaste::sendsOut }));
    // copies.paste() is called directly instead of pasteOnto, because pasteOnto drains only the
    // jobs, while settle also runs the coupling on the records.
    ASSERT_TRUE (c.copies.paste());
    settle();

    EXPECT_EQ (valuesOf (&c.strip (0), "mix/fader"), valuesOf (&c.strip (5), "mix/fader"));
    EXPECT_EQ (valuesOf (&c.strip (1), "mix/fader"), valuesOf (&c.strip (5), "mix/fader")) << "the partner follows";
    EXPECT_EQ (valuesOf (&c.strip (1), "config/color"), valuesOf (&c.strip (5), "config/color"));
    EXPECT_EQ (valuesOf (&c.strip (1), "mix/03/level"), valuesOf (&c.strip (5), "mix/03/level"));
}

TEST (StripCopyPasteTest, NoBufferLineLeavesTheTargetStripOrReachesAnEditorGroup)
{
    Trees t;
    Cpreset presets { *t.root, *t.local };
    QueueStandIn queue;

    // Each line begins with a section a scope admits, then climbs out with '.'.
    const std::string hostile =
        "/mix/././01/mix/fader -10\n"            // the fader of input 1, beside the target
        "/mix/./././config/chlink ON ON ON\n"    // the console's link switches
        "/config/./././-prefs/style 1\n"
        "/mix/./././-localprefs\n"
        "/mix/fader -20\n";                      // the target's own fader: this one applies
    // The buffer is filled by hand, bypassing copy(), so the paste gets lines that no copy would
    // write.
    std::memcpy (presets.getBuffer(), hostile.data(), hostile.size());
    presets.setLength ((int) hostile.size());

    const std::string prefsBefore = editorOnlyGroups (*t.root);
    const std::string input1Before = written (t.root->strips[0]);
    const std::string consoleBefore = written (t.root->config);

    t.select (6);
    setScopes (*t.local, Scopes::all());
    EXPECT_TRUE (pasteStripSettings (presets));
    queue.drain();

    // Applying the same fader line to a fresh tree gives the step that -20 maps to, so the check
    // does not depend on the fader's scale. ch/07 is strip index 6.
    Trees reference;
    const char own[] = "/ch/07/mix/fader -20\n";
    applyText (reference.root.get(), own, (int) sizeof (own) - 1);
    EXPECT_EQ (t.root->strips[6]->mix->fader->getStep(), reference.root->strips[6]->mix->fader->getStep());
    EXPECT_EQ (written (t.root->strips[0]), input1Before);
    EXPECT_EQ (written (t.root->config), consoleBefore);
    EXPECT_EQ (editorOnlyGroups (*t.root), prefsBefore);
}

TEST (StripCopyPasteTest, AnyOtherWriteOfTheBufferDisarmsPasteUntilTheNextCopy)
{
    PresetFixture f;
    StripCopyState copies (f.presets);
    QueueStandIn queue;
    auto& target = *f.t.root->strips[6]->config->color;

    EXPECT_FALSE (copies.isPasteArmed()) << "nothing copied yet";
    EXPECT_EQ (copies.getCopiedStrip(), -1);

    // Each entry writes the shared preset buffer by some other path than a strip copy.
    const std::vector<std::pair<const char*, std::function<void()>>> otherWrites {
        { "a complete channel preset", [&] { f.presets.saveChannelPreset (1, f.temp.file ("ch")); } },
        { "an EQ preset", [&] { f.presets.saveChannelPreset (4, f.temp.file ("eq")); } },
        { "a routing scene", [&] { f.presets.saveRoutingScene (f.temp.file ("routing")); } },
    };
    for (const auto& [name, write] : otherWrites)
    {
        SCOPED_TRACE (name);
        // Source colour and target colour are reset each iteration, so every write is tested from
        // the same start.
        f.t.root->strips[2]->config->color->setStep (5);
        target.setStep (0);
        f.t.select (2);
        copies.copy();
        EXPECT_TRUE (copies.isPasteArmed());
        EXPECT_EQ (copies.getCopiedStrip(), 2);

        write();
        EXPECT_FALSE (copies.isPasteArmed());
        EXPECT_EQ (copies.getCopiedStrip(), -1);

        f.t.select (6);
        setScopes (*f.t.local, Scopes::all());
        // While disarmed, paste reports false and the target colour stays at 0.
        EXPECT_FALSE (copies.paste());
        queue.drain();
        EXPECT_EQ (target.getStep(), 0) << "nothing pasted";

        // A new copy rearms Paste, and the target takes the source's colour 5.
        f.t.select (2);
        copies.copy();
        f.t.select (6);
        EXPECT_TRUE (copies.paste());
        queue.drain();
        EXPECT_EQ (target.getStep(), 5) << "a new copy pastes again";
    }

    // An explicit disarm() also leaves nothing to paste.
    copies.disarm();
    EXPECT_FALSE (copies.isPasteArmed());
    EXPECT_FALSE (copies.paste());
}
