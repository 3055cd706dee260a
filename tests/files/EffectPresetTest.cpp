/*
 * Tests effect presets, the text files that hold one effect unit. presetText renders a unit
 * through writeEffectPreset, and linesOf splits that text into lines so the tests can check the
 * type, insert and par lines one by one. The tests save a unit with Cpreset and load the file into
 * a different unit index of a second tree. They also check that path lines in a preset cannot
 * change anything outside the target unit, and that each effect type's parameter line fits the
 * text line limit.
 */
#include "tests/files/FilesTestSupport.h"

#include "files/SceneFiles.h"

#include "model/Cfxunit.h"
#include "model/FxCatalogue.h"

using namespace filestest;

namespace
{
    // The buffer is sized to hold a whole tree's text and the writer starts at offset 0. Only the
    // n bytes it reports are kept, so two units can be compared as plain strings.
    std::string presetText (const Cfxunit& unit)
    {
        std::vector<char> buffer (NodeText::treeBufferSize);
        const int n = writeEffectPreset (unit, buffer.data(), 0, (int) buffer.size());
        return std::string (buffer.data(), (size_t) n);
    }

    std::vector<std::string> linesOf (const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // A line is only taken when a '\n' ends it, so "a\nb" gives just "a" and a tail with no
        // final line feed is dropped. An empty line between two line feeds is kept.
        for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back (text.substr (start, end - start));
        return lines;
    }
}

TEST (EffectPresetTest, APresetIsTypeInsertAndTheParameterLine)
{
    TempFolder temp;
    Trees a;
    // The type is set before the parameters are randomised, so the random values are drawn from
    // the ranges of the HALL type's parameters.
    Cfxunit& unit = *a.root->fxunits[0];
    ASSERT_TRUE (unit.type->parseValue ("HALL"));
    unit.insert->setStep (1);
    std::mt19937 rng (4);
    assignRandomly (unit.par, rng);

    Cpreset presets (*a.root, *a.local);
    const auto f = temp.file ("hall.efx");
    // The first argument is the unit index (0 here), not a file or a node.
    ASSERT_EQ (presets.saveEffectPreset (0, f), FileOutcome::done);

    const auto lines = linesOf (readBytes (f));
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (lines[0], "type HALL");
    EXPECT_EQ (lines[1], "insert ON");
    ASSERT_EQ (lines[2].substr (0, 4), "par ");

    // 64 values: the parameters past the type's own are written as "0".
    juce::StringArray values;
    // The line is split on single blanks, and removeEmptyStrings drops the empty tokens that
    // double blanks would leave. The count therefore covers the values only.
    values.addTokens (lines[2].substr (4), " ", "");
    values.removeEmptyStrings();
    ASSERT_EQ (values.size(), 64);
    EXPECT_EQ (values[63], "0");
}

TEST (EffectPresetTest, APresetSavedFromUnitOneSetsUnitThree)
{
    TempFolder temp;
    Trees a;
    Cfxunit& source = *a.root->fxunits[0];
    ASSERT_TRUE (source.type->parseValue ("PLAT"));
    source.insert->setStep (1);
    std::mt19937 rng (9);
    assignRandomly (source.par, rng);

    Cpreset pa (*a.root, *a.local);
    const auto f = temp.file ("plate.efx");
    ASSERT_EQ (pa.saveEffectPreset (0, f), FileOutcome::done);
    // The file names no unit.
    EXPECT_EQ (readBytes (f).find ("/fx"), std::string::npos);

    Trees b;
    // The other three units are rendered before the load. The last check compares them again to
    // prove that only unit 2 changed.
    const std::string otherUnits = written (b.root->fxunits[0]) + written (b.root->fxunits[1]) + written (b.root->fxunits[3]);
    Cpreset pb (*b.root, *b.local);
    ASSERT_EQ (pb.loadEffectPreset (2, f), FileOutcome::done);

    EXPECT_EQ (b.root->fxunits[2]->type->getString(), "PLAT");
    EXPECT_EQ (b.root->fxunits[2]->insert->getStep(), 1);
    // Comparing the whole preset text checks every parameter at once, including the ones the type
    // does not use.
    EXPECT_EQ (presetText (*b.root->fxunits[2]), presetText (source));
    EXPECT_EQ (written (b.root->fxunits[0]) + written (b.root->fxunits[1]) + written (b.root->fxunits[3]), otherUnits);
}

TEST (EffectPresetTest, PresetLinesCannotLeaveTheirUnit)
{
    TempFolder temp;
    Trees t;
    // These are what the lines below try to reach: the editor-only groups and unit 1, a sibling of
    // the target.
    const std::string before = editorOnlyGroups (*t.root) + written (t.root->fxunits[1]);
    const auto f = temp.writeBytes ("climb.efx",
                                    "type HALL\n"
                                    "/./2/type PLAT\n"        // a sibling unit
                                    ".\n"                      // the context would become "/fx"
                                    "2/insert ON\n"
                                    "../../-action/initall 1\n"
                                    "/insert ON\n");
    Cpreset presets (*t.root, *t.local);
    // The load still reports done even though lines are refused; the effect is judged by the tree
    // afterwards.
    ASSERT_EQ (presets.loadEffectPreset (2, f), FileOutcome::done);

    // The unit ends with type HALL and insert on, while the editor-only groups and unit 1 stay as
    // they were.
    EXPECT_EQ (t.root->fxunits[2]->type->getString(), "HALL");
    EXPECT_EQ (t.root->fxunits[2]->insert->getStep(), 1);
    EXPECT_EQ (editorOnlyGroups (*t.root) + written (t.root->fxunits[1]), before);
}

TEST (EffectPresetTest, EveryTypesParameterLineFitsOneTextLine)
{
    // A line longer than a text line would be cut and its tail read as a path.
    Trees t;
    Cfxunit& unit = *t.root->fxunits[0];
    // For each type, every parameter is pushed to its lowest and then its highest step, which
    // covers the longest text the type can produce.
    for (int row = 0; row < numFxTypes; ++row)
    {
        unit.type->setStep (row);
        for (bool highest : { false, true })
        {
            for (int n = 1; n <= Cfxunit::numParams; ++n)
                unit.getParam (n)->setStep (highest ? unit.getParam (n)->getMaxStep() : unit.getParam (n)->getMinStep());

            for (const auto& line : linesOf (presetText (unit)))
                EXPECT_LE ((int) line.size(), NodeText::maxLineLength) << fxTypeName (row);
        }
    }
}
