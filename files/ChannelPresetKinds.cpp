/*
 * Describes the seven channel preset kinds in one table and turns a kind number and a strip into
 * dialog texts, an applicability test, the preset text and a proposed file name. Every function
 * that goes through normalised sends numbers outside 1-7 to the complete preset; singleSection
 * does not. write collects the kind's sections through SectionWriter, which appends each node's
 * text with the strip's own address length skipped, so the output addresses are relative to the
 * strip. proposedFileName combines legalNamePart and defaultStripLabel.
 */
#include "files/ChannelPresetKinds.h"

#include "model/Cchannel.h"
#include "model/NodeText.h"

namespace ChannelPresets
{
    namespace
    {
        // kind() indexes this table with number - 1, so the rows must stay in the order of the
        // constants 1-7.
        const Kind kinds[numKinds] = {
            { complete,    "Save complete channel preset...", "Save channel preset",    "chn" },
            { inputSource, "Save input/source preset...",     "Save input/src preset",  "input" },
            { gate,        "Save gate preset...",             "Save gate preset",       "gate" },
            { eq,          "Save EQ preset...",               "Save EQ preset",         "eq" },
            { compressor,  "Save compressor preset...",       "Save compressor preset", "comp" },
            { sends,       "Save sends preset...",            "Save sends preset",      "sends" },
            { output,      "Save output preset...",           "Save output preset",     "output" },
        };

        // Examples: 0 and 8 both become 1 (complete); 5 stays 5.
        int normalised (int number) noexcept
        {
            return number >= 1 && number <= numKinds ? number : complete;
        }

        /** Appends the written form of each present node, relative to the strip. */
        class SectionWriter
        {
        public:
            // skip is the strip's own address length, cut from each written address so the text
            // loads on any strip.
            SectionWriter (const Cchannel& s, char* b, int l) : skip (s.getPathLength()), buffer (b), limit (l) {}

            void add (const Cnode* node)
            {
                // writeText returns the new total length and is held to limit; an absent section
                // is skipped without writing anything.
                if (node != nullptr)
                    length = writeText (node, buffer, length, skip, limit);
            }

            int length = 0;

        private:
            int skip;
            char* buffer;
            int limit;
        };

        void writeSections (int number, const Cchannel& s, SectionWriter& out)
        {
            switch (number)
            {
                case inputSource:
                    out.add (s.preamp);
                    out.add (s.config->insrc);
                    out.add (s.config->rtnsrc);
                    break;
                case gate:        out.add (s.gate); break;
                case eq:          out.add (s.eq); out.add (s.geq); break;
                case compressor:  out.add (s.dyn); break;
                case sends:
                    // numSends is 0 on strips without sends; applies() turns such strips away
                    // before this point.
                    for (int i = 0; i < s.mix->numSends; ++i)
                        out.add (s.mix->sends[i]);
                    break;
                case output:
                    out.add (s.mix->on);
                    out.add (s.mix->fader);
                    out.add (s.mix->lr);
                    out.add (s.mix->pan);
                    break;
                // Reached only for complete, because write normalises the number first.
                default:
                    out.add (s.config->name);
                    out.add (s.config->color);
                    out.add (s.preamp);
                    out.add (s.gate);
                    out.add (s.eq);
                    out.add (s.dyn);
                    out.add (s.mix);
                    break;
            }
        }

        /** A stored name as a file-name part: its bytes are 8-bit characters;
            control bytes and the characters file systems refuse are left out. */
        juce::String legalNamePart (const std::string& bytes)
        {
            // Each byte becomes the character with the same code (0xE9 gives U+00E9); bytes below
            // 0x20 and 0x7F are dropped before the name is made legal.
            juce::String s;
            for (char byte : bytes)
                if (const auto c = static_cast<unsigned char> (byte); c >= 0x20 && c != 0x7f)
                    s += juce::String::charToString (static_cast<juce::juce_wchar> (c));
            return juce::File::createLegalFileName (s).trim();
        }
    }

    const Kind& kind (int number) noexcept
    {
        return kinds[normalised (number) - 1];
    }

    FileDialogInfo saveDialog (int number) noexcept
    {
        return { kind (number).saveTitle, "*.chn", FileDialogs::channelPresetExtension, true, FileDialogs::failedToSave };
    }

    bool applies (int number, const Cchannel& s) noexcept
    {
        switch (normalised (number))
        {
            // rtnsrc is not required here; write simply skips it when it is absent.
            case inputSource: return s.preamp != nullptr && s.config->insrc != nullptr;
            case gate:        return s.gate != nullptr;
            case eq:          return s.eq != nullptr;
            case compressor:  return s.dyn != nullptr;
            case sends:       return s.mix->numSends > 0;
            default:          return true;
        }
    }

    // No normalising: number 0 gives nullptr here, although kind(0) means complete.
    const Cnode* singleSection (int number, const Cchannel& s) noexcept
    {
        if (number == gate)
            return s.gate;
        if (number == compressor)
            return s.dyn;
        return nullptr;
    }

    int write (int number, const Cchannel& s, char* buffer, int limit)
    {
        number = normalised (number);
        if (! applies (number, s))
            return -1;

        SectionWriter out (s, buffer, limit);
        writeSections (number, s, out);
        return out.length;
    }

    juce::String defaultStripLabel (int stripIndex)
    {
        if (stripIndex < 0 || stripIndex >= Cchannel::numStrips)
            return {};
        if (stripIndex < Cchannel::firstReturn)
            return juce::String (stripIndex + 1).paddedLeft ('0', 2);
        if (stripIndex == Cchannel::firstReturn)
            return "Aux";
        // FX numbers count from firstReturn itself, which is Aux, so firstReturn + 1 gives "FX 1".
        if (stripIndex < Cchannel::firstBus)
            return "FX " + juce::String (stripIndex - Cchannel::firstReturn);
        // The bus strips and the FX send strips are numbered from 1, so firstBus gives "Bus 1".
        if (stripIndex < Cchannel::firstFxSend)
            return "Bus " + juce::String (stripIndex - Cchannel::firstBus + 1);
        if (stripIndex < Cchannel::mainStrip)
            return "FX " + juce::String (stripIndex - Cchannel::firstFxSend + 1);
        return "LR";
    }

    juce::String proposedFileName (int number, const Cchannel& s)
    {
        juce::String name = legalNamePart (s.config->name->getString());
        if (name.isEmpty())
            name = defaultStripLabel (s.getIndex());

        // Example: an empty name on strip 0 with kind 3 gives "01" + "_gate.chn", that is
        // "01_gate.chn".
        const juce::String suffix = juce::String ("_") + kind (number).suffix + "." + FileDialogs::channelPresetExtension;
        return juce::File::createLegalFileName (name + suffix);
    }
}
