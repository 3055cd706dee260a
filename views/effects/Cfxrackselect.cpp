/*
 * Lists every effect type as a table row whose index is the type value, and writes the chosen row
 * into the unit's type parameter. The constructor preselects and scrolls to the current type
 * without writing it. Single and double clicks both go through choose, which checks the row range
 * and a live mixer root before setting the step.
 */
#include "views/effects/Cfxrackselect.h"

#include "app/controls/ControlArtwork.h"
#include "app/controls/EffectPictures.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/Model.h"

namespace
{
    enum Column { effectColumn = 1, nameColumn = 2 };
}

// An out-of-range unit index is clamped, so typeParam indexes fxunits only within 0 to numFxUnits
// - 1.
Cfxrackselect::Cfxrackselect (int unitIndex) : unit (juce::jlimit (0, Croot::numFxUnits - 1, unitIndex))
{
    setName ("Cfxrackselect");
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff111111));
    table.setRowHeight (rowHeight);
    auto& header = table.getHeader();
    header.addColumn ("Effect", effectColumn, 240, 240, 240, juce::TableHeaderComponent::notResizableOrSortable);
    header.addColumn ("Name", nameColumn, 184, 184, 184, juce::TableHeaderComponent::notResizableOrSortable);
    addAndMakeVisible (table);
    setSize (browserWidth, browserHeight);

    // With no mixer root nothing is selected. selectRow does not call cellClicked, so opening the
    // browser leaves the type unchanged.
    if (auto* type = typeParam())
    {
        table.selectRow (type->getStep(), true, true);
        table.scrollToEnsureRowIsOnscreen (type->getStep());
    }
}

Cfxrackselect::~Cfxrackselect() = default;

Cparam* Cfxrackselect::typeParam() const noexcept
{
    auto* root = getMixerRoot();
    return root != nullptr ? root->fxunits[unit]->type : nullptr;
}

int Cfxrackselect::getNumRows()
{
    return numFxTypes;
}

void Cfxrackselect::paintRowBackground (juce::Graphics& g, int, int, int, bool)
{
    g.fillAll (juce::Colour (0xff111111));
}

void Cfxrackselect::paintCell (juce::Graphics& g, int row, int column, int width, int, bool selected)
{
    // The row is mapped to the effect number used for the picture and name. A negative result
    // leaves the cell showing only the row background.
    const int e = fxTypeRow (row);
    if (e < 0)
        return;

    if (column == effectColumn)
    {
        EffectPictures::draw (g, e, 0, 1);
        if (selected)
        {
            g.setColour (juce::Colour (ControlArtwork::accent));
            g.drawRect (0, 0, juce::jmin (244, width), 68, 2);
        }
    }
    else
    {
        g.setColour (juce::Colour (0xfffffaf8));
        g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
        g.drawText (fxTypeName (e), 6, 6, 178, 30, juce::Justification::centredLeft);
    }
}

void Cfxrackselect::choose (int row)
{
    // Rows outside 0 to numFxTypes - 1, or a missing mixer root, leave the type unchanged.
    if (auto* type = typeParam(); type != nullptr && row >= 0 && row < numFxTypes)
        type->setStep (row);
}

void Cfxrackselect::cellClicked (int row, int, const juce::MouseEvent&)
{
    choose (row);
}

void Cfxrackselect::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    choose (row);
    // Outside a call-out box, the double click only chooses the row.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void Cfxrackselect::resized()
{
    table.setBounds (getLocalBounds());
}
