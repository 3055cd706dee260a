#pragma once

// Shared by the effect panel tests: the units in the tree, type values by
// code, stream-3 records and a contact sheet of panels with meters running.

#include "tests/shell/ShellTestSupport.h"

#include "views/effects/EffectUnits.h"
#include "views/effects/FxPanelEditor.h"

#include "model/ChangeRecord.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/Model.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <utility>

namespace effecttest
{
    inline Cfxunit& fx (int unit) { buildModel(); return *getMixerRoot()->fxunits[unit]; }
    inline Cfxnode& fxLocal (int unit) { buildModel(); return *getLocalRoot()->effects[unit]; }

    /** The type value of an effect code ("LIM"), or -1. */
    inline int typeValueOf (const char* code)
    {
        const auto* codes = fxTypeCodesByValue();
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == code)
                return v;
        return -1;
    }

    /** Every parameter step of a unit, to see that nothing wrote one. */
    inline std::array<int, maxFxParameters> steps (int unit)
    {
        std::array<int, maxFxParameters> s {};
        for (int k = 1; k <= maxFxParameters; ++k)
            s[(size_t) k - 1] = fx (unit).getParam (k)->getStep();
        return s;
    }

    /** A stream-3 record with some of unit u's fourteen entries set and the
        rest of the stream at `others` (all zero is the store after a
        disconnect). */
    struct Stream3
    {
        explicit Stream3 (int16_t othersValue = 0) : others (othersValue) {}

        ChangeRecord record (int unit, std::initializer_list<std::pair<int, int>> values)
        {
            entries.fill (others);
            for (auto [k, v] : values)
                entries[(size_t) (14 * unit + k)] = (int16_t) v;
            return ChangeRecord::make (RecordCode::meter, 0, MeterStream::fx, entries.data());
        }

        ChangeRecord atRest()
        {
            entries.fill (0);
            return ChangeRecord::make (RecordCode::meter, 0, MeterStream::fx, entries.data());
        }

        int16_t others;
        std::array<int16_t, 64> entries {};
    };

    /** The panels of the given effects on a unit, one under the other at
        758 × 238, each fed by `feed` once shown, written to the build folder. */
    inline bool writePanelSheet (const char* fileName, int unit, std::initializer_list<const char*> codes,
                                 const std::function<void (FxPanelEditor&)>& feed)
    {
        juce::Image sheet (juce::Image::ARGB, 758, 238 * (int) codes.size(), true);
        int slot = 0;
        for (const char* code : codes)
        {
            fx (unit).type->setStep (typeValueOf (code));
            const int e = fx (unit).getTypeRow();
            auto made = EffectUnits::makeEditor (unit, e);
            auto* panel = dynamic_cast<FxPanelEditor*> (made.get());
            if (panel == nullptr)
                return false;
            panel->setSize (758, 238);
            panel->show (unit, 0, e);
            feed (*panel);
            juce::Graphics g (sheet);
            g.drawImageAt (panel->createComponentSnapshot (panel->getLocalBounds()), 0, 238 * slot++);
        }
        const auto file = shelltest::buildFolder().getChildFile (fileName);
        file.deleteFile();
        juce::FileOutputStream out (file);
        const bool written = out.openedOk() && juce::PNGImageFormat().writeImageToStream (sheet, out);
        std::cout << "picture: " << file.getFullPathName() << std::endl;
        return written;
    }
}
