/*
 * Builds and applies strip copies. writeCopy writes a strip's node text relative to the strip and,
 * for inputs and returns, cuts the source words from a leading "/config" line. A paste runs
 * makePasteText: filterLines keeps only lines whose section word a switched-on scope admits, and
 * adaptBands renumbers "eq/N" band lines when a 6-band copy meets a 4-band strip or the reverse.
 * pasteStripSettings then posts the result through the text guard, confined to the target strip.
 * Before that, it gives a 6-band target its EQ initial text when four bands arrive.
 */
#include "files/StripCopyPaste.h"

#include "files/BuiltinPresets.h"
#include "files/Cpreset.h"
#include "files/TextGuard.h"
#include "files/TextLines.h"

#include "model/Clocal.h"
#include "model/Croot.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace
{
    using TextLines::isBlank;

    const char* const scopeNames[StripCopyPaste::numScopes] = { "Config", "Input", "Gate", "EQ", "Comp", "Sends/Out" };

    const char* const stripNames[Cchannel::numStrips] = {
        "Chn 01", "Chn 02", "Chn 03", "Chn 04", "Chn 05", "Chn 06", "Chn 07", "Chn 08",
        "Chn 09", "Chn 10", "Chn 11", "Chn 12", "Chn 13", "Chn 14", "Chn 15", "Chn 16",
        "Aux", "FX 1", "FX 2", "FX 3", "FX 4",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
        "FX 1", "FX 2", "FX 3", "FX 4",
        "LR"
    };

    bool hasFourBands (int strip) noexcept { return strip >= 0 && strip < Cchannel::firstBus; }

    bool hasSixBands (int strip) noexcept
    {
        // Buses run from firstBus up to, but not including, firstFxSend; the main strip is the
        // only other 6-band strip.
        return (strip >= Cchannel::firstBus && strip < Cchannel::firstFxSend) || strip == Cchannel::mainStrip;
    }

    /** Moves p past one value token as parseValues reads it. */
    int skipToken (const char* line, int n, int p) noexcept
    {
        // Leading blanks are skipped first. A token starting with '"' runs to one past the closing
        // quote, or to n when the quote is never closed.
        while (p < n && isBlank (line[p]))
            ++p;
        if (p < n && line[p] == '"')
        {
            ++p;
            while (p < n && line[p] != '"')
                ++p;
            return p < n ? p + 1 : n;
        }
        while (p < n && ! isBlank (line[p]))
            ++p;
        return p;
    }

    /** Cuts the first line, if it is "/config ...", after its colour: the
        source words that follow never travel. Returns the new length. */
    int dropSourceWords (char* buffer, int length)
    {
        const char* end = static_cast<const char*> (std::memchr (buffer, '\n', static_cast<size_t> (length)));
        if (end == nullptr)
            return length;

        const int lineLength = static_cast<int> (end - buffer);
        constexpr std::string_view configPath = "/config ";
        if (std::string_view (buffer, static_cast<size_t> (lineLength)).substr (0, configPath.size()) != configPath)
            return length;

        // Starts at the blank after "config", so the first skipToken passes the name and the
        // second passes the colour.
        const int afterPath = static_cast<int> (configPath.size()) - 1;
        const int afterColour = skipToken (buffer, lineLength, skipToken (buffer, lineLength, afterPath));
        const int removed = lineLength - afterColour;
        if (removed <= 0)
            return length;

        // Moves the line feed and everything after it down over the cut words; for "/config "Kick"
        // C a b\n..." only " a b" goes.
        std::memmove (buffer + afterColour, buffer + lineLength, static_cast<size_t> (length - lineLength));
        return length - removed;
    }

    /** The section word of a line (after an optional '/', up to '/' or a blank). */
    std::string_view sectionOf (std::string_view line) noexcept
    {
        if (! line.empty() && line.front() == '/')
            line.remove_prefix (1);
        // "/eq/2 on" gives "eq" and "mix/03 ..." gives "mix"; a line with neither '/' nor a blank
        // is its own section word.
        return line.substr (0, line.find_first_of ("/ "));
    }

    bool admits (const StripCopyPaste::Scopes& scopes, std::string_view section) noexcept
    {
        using namespace StripCopyPaste;
        return (scopes.on[config] && section == "config")
            || (scopes.on[input] && section == "preamp")
            || (scopes.on[gate] && section == "gate")
            || (scopes.on[eq] && (section == "eq" || section == "geq"))
            || (scopes.on[comp] && section == "dyn")
            || (scopes.on[sendsOut] && section == "mix");
    }

    /** The offset of the band digit of an "eq/N" line, or -1. */
    int bandDigitOffset (std::string_view line) noexcept
    {
        const int slash = ! line.empty() && line.front() == '/' ? 1 : 0;
        constexpr std::string_view band = "eq/";
        const size_t digit = static_cast<size_t> (slash) + band.size();
        // digit is 3 for "eq/4 ..." and 4 for "/eq/4 ...".
        if (line.size() <= digit || line.substr (static_cast<size_t> (slash), band.size()) != band)
            return -1;
        if (line[digit] < '1' || line[digit] > '9')
            return -1;
        // Only a single digit followed by a blank or the line end qualifies, so "eq/10" and deeper
        // paths such as "eq/1/..." are not band lines.
        if (line.size() > digit + 1 && ! isBlank (line[digit + 1]))
            return -1;
        return static_cast<int> (digit);
    }
}

namespace StripCopyPaste
{
    Scopes Scopes::all() noexcept
    {
        Scopes s;
        for (auto& on : s.on)
            on = true;
        return s;
    }

    Scopes Scopes::fromLocal (const Clocal& local) noexcept
    {
        Scopes s;
        for (int k = 0; k < numScopes; ++k)
            s.on[k] = local.chan->pastescope[k]->getStep() != 0;
        return s;
    }

    const char* scopeName (int scope) noexcept
    {
        return scope >= 0 && scope < numScopes ? scopeNames[scope] : "";
    }

    const char* displayName (int strip) noexcept
    {
        return strip >= 0 && strip < Cchannel::numStrips ? stripNames[strip] : "";
    }

    int writeCopy (const Cchannel& strip, char* buffer, int limit)
    {
        // Skipping the strip's own path length makes every address relative to the strip, so a
        // paste on another strip resolves below that strip.
        const int length = writeText (&strip, buffer, 0, strip.getPathLength(), limit);

        // Inputs and returns name their sources on the configuration line.
        if (strip.getIndex() < Cchannel::firstBus)
            return dropSourceWords (buffer, length);
        return length;
    }

    std::string filterLines (const char* text, int length, const Scopes& scopes)
    {
        std::string kept;
        int position = 0;
        while (text != nullptr && position < length)
        {
            const int start = position;
            std::string_view line (text + start, static_cast<size_t> (TextLines::cutLine (text, length, position)));

            while (! line.empty() && isBlank (line.front()))
                line.remove_prefix (1);
            if (line.empty() || line.front() == '#' || ! admits (scopes, sectionOf (line)))
                continue;

            kept.append (line);
            kept.push_back ('\n');
        }
        return kept;
    }

    BandFit adaptBands (std::string& text, int targetStrip)
    {
        struct BandLine { size_t start, length; int digit; };
        std::vector<BandLine> lines;
        // Only lines ended by a line feed are scanned; filterLines ends every kept line with one.
        for (size_t start = 0, end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
            if (const int d = bandDigitOffset (std::string_view (text).substr (start, end - start)); d >= 0)
                lines.push_back ({ start, end - start, d });

        // New band numbers by source band 1-9; '\0': the line is left out.
        const char* renumber = nullptr;
        BandFit fit = BandFit::unchanged;
        // Any band-line count other than exactly six (or four) leaves the text alone, as does a
        // target with the same band count.
        if (hasFourBands (targetStrip) && lines.size() == 6)
        {
            // Nine entries, one per source digit 1-9: 1 stays 1, 2 is dropped, 3 becomes 2, 4
            // becomes 3, 5 is dropped, 6 becomes 4, and 7-9 are dropped. The literal is split
            // after each "\0" so the next digit is not read into an octal escape.
            renumber = "1\0" "23\0" "4\0\0\0";
            fit = BandFit::sixOntoFour;
        }
        else if (hasSixBands (targetStrip) && lines.size() == 4)
        {
            // Bands map 1 to 1, 2 to 3, 3 to 4 and 4 to 6; digits 5-9 map to '\0' and are dropped.
            renumber = "1346\0\0\0\0\0";
            fit = BandFit::fourOntoSix;
        }
        if (renumber == nullptr)
            return BandFit::unchanged;

        std::string fitted;
        size_t copied = 0;
        for (const auto& band : lines)
        {
            // Text between band lines is copied as it is; copied then moves past the band line and
            // its line feed.
            fitted.append (text, copied, band.start - copied);
            copied = band.start + band.length + 1;

            const char to = renumber[text[band.start + static_cast<size_t> (band.digit)] - '1'];
            if (to == '\0')
                continue;
            std::string line = text.substr (band.start, band.length + 1);
            line[static_cast<size_t> (band.digit)] = to;
            fitted += line;
        }
        fitted.append (text, copied, std::string::npos);
        text.swap (fitted);
        return fit;
    }

    PasteText makePasteText (const char* text, int length, const Scopes& scopes, int targetStrip)
    {
        PasteText paste;
        paste.text = filterLines (text, length, scopes);
        // Bands are fitted only when the EQ scope lets EQ lines into the text at all.
        if (scopes.on[eq])
            paste.bands = adaptBands (paste.text, targetStrip);
        return paste;
    }
}

int copyStripSettings (Cpreset& presets)
{
    presets.clear();
    const int length = StripCopyPaste::writeCopy (presets.getSelectedChannel(), presets.getBuffer(), Cpreset::bufferSize);
    presets.setLength (length);
    return presets.getLength();
}

bool pasteStripSettings (Cpreset& presets)
{
    using namespace StripCopyPaste;

    const int target = presets.getSelectedStrip();
    const PasteText paste = makePasteText (presets.getText(), presets.getLength(),
                                           Scopes::fromLocal (presets.getLocal()), target);
    if (paste.text.empty())
        return false;

    // Bands 2 and 5 of a bus or the main strip get no line from a 4-band copy.
    if (paste.bands == BandFit::fourOntoSix)
        applyEqInit (presets.getRoot(), target, 6);

    postGuardedText (&presets.getSelectedChannel(), paste.text.data(), static_cast<int> (paste.text.size()),
                     TextReach::insideBase);
    return true;
}
