/*
 * Builds and runs the effects page: four columns, one per effect unit, each binding its type list
 * and Insert button to that unit's parameters and showing which strips hold the unit's two insert
 * positions. Position state lives in each input's and bus's insert "sel" step (1 to 2*numUnits,
 * two per unit) and in the main insert's step (a whole unit, 1 to numUnits). refreshLists reads
 * all of these into the lists, and positionChosen writes them back when the user picks an item.
 * Records for insert selections, insert switches, unit types and insert modes reach handleChange
 * and rerun the matching refresh, while the fx meter stream feeds each column's two meters. Tap
 * blinking, browsing and effect windows go through the EffectUnits given at construction, which
 * reports tap state back through onTapShown.
 */
#include "views/channel/ChannelEffect.h"

#include "views/effects/EffectUnits.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "app/controls/EffectPictures.h"
#include "views/channel/ChannelIcons.h"

#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/StripSections.h"

namespace
{
    constexpr juce::uint32 pageColour = 0xff3e3e3e;
    constexpr juce::uint32 panelColour = 0xff111111;
    constexpr juce::uint32 captionColour = 0xffaaaaaa;
    // Items 1-16 are the inputs, so the first bus is item 17; with "OFF" at 0 and main at 23
    // (mainItem), each list holds 24 items.
    constexpr int firstBusItem = 17;
    constexpr int numItems = 24;

    Croot* root() { return getMixerRoot(); }

    // Returns nullptr when there is no root or u is outside the root's unit count, so every caller
    // checks the result.
    Cfxunit* unitNode (int u)
    {
        auto* r = root();
        return r != nullptr && u >= 0 && u < Croot::numFxUnits ? r->fxunits[u] : nullptr;
    }

    // Returns nullptr for a missing root, a strip index outside 0..numStrips-1 or an empty strip
    // slot; the insert's sel and on may still be null, and each caller checks them.
    Cchinsert* insertOf (int strip)
    {
        auto* r = root();
        if (r == nullptr || strip < 0 || strip >= Cchannel::numStrips || r->strips[strip] == nullptr)
            return nullptr;
        return r->strips[strip]->insert;
    }

    Cchinsert* mainInsert() { auto* r = root(); return r != nullptr && r->mainStrip != nullptr ? r->mainStrip->insert : nullptr; }

    /** Every strip whose insert slot names positions of a unit: inputs and buses. */
    template <typename Fn>
    void forEachSlotStrip (Fn&& fn)
    {
        // The main strip is left out because its insert step counts whole units, not positions;
        // each caller handles it separately.
        for (int c = 0; c < 16; ++c)
            fn (c);
        for (int c = Cchannel::firstBus; c < Cchannel::firstBus + 6; ++c)
            fn (c);
    }

    // For example, item 5 gives "Ch 05", item 17 "Bus 1", item 22 "Bus 6", 23 and above "Main LR",
    // and 0 or less "OFF".
    juce::String itemName (int item)
    {
        if (item <= 0)
            return "OFF";
        if (item < firstBusItem)
            return "Ch " + juce::String (item).paddedLeft ('0', 2);
        if (item < ChannelEffect::mainItem)
            return "Bus " + juce::String (item - firstBusItem + 1);
        return "Main LR";
    }
}

//==============================================================================
int ChannelEffect::itemOfChannel (int strip) noexcept
{
    // Inputs map to items 1-16 and buses to 17-22; this offset of 4 and the one in channelOfItem
    // are inverses only while Cchannel::firstBus is firstBusItem + 4, so with firstBus 21, strip
    // 21 gives item 17 and back.
    if (strip >= 0 && strip < 16)
        return strip + 1;
    if (strip >= Cchannel::firstBus && strip < Cchannel::firstBus + 6)
        return strip - 4;
    if (strip == Cchannel::numStrips - 1)
        return mainItem;
    return 0;
}

// Returns -1 for "OFF" (0), a blank list (-1) and anything past main; insertOf turns -1 into
// nullptr.
int ChannelEffect::channelOfItem (int item) noexcept
{
    if (item >= 1 && item < firstBusItem)
        return item - 1;
    if (item >= firstBusItem && item < mainItem)
        return item + 4;
    if (item == mainItem)
        return Cchannel::numStrips - 1;
    return -1;
}

//==============================================================================
ChannelEffect::ChannelEffect (EffectUnits& units) : effects (units)
{
    setName ("FX");
    setOpaque (true);

    juce::StringArray typeNames;
    // One name per picture index t, in that order, given ids from 1 by addItemList's second
    // argument.
    for (int t = 0; t < EffectPictures::count; ++t)
        typeNames.add (fxTypeName (fxTypeRow (t)));

    for (int u = 0; u < numUnits; ++u)
    {
        auto& c = columns[(size_t) u];
        auto* fx = unitNode (u);

        c.typeList.addItemList (typeNames, 1);
        // A missing unit leaves the type list and the Insert button bound to a null parameter.
        c.typeList.setParam (fx != nullptr ? fx->type : nullptr);
        addAndMakeVisible (c.typeList);

        c.typeButton.setButtonText ("Type");
        c.picture.setButtonText ({});
        c.picture.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        c.picture.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        c.picture.setAlpha (0.0f);   // the painted picture shows through; the button only takes the click
        c.tap.setButtonText ("Tap");
        c.insert.setButtonText ("Insert");
        c.insert.setParam (fx != nullptr ? fx->insert : nullptr);
        for (auto* b : { static_cast<juce::Button*> (&c.typeButton), static_cast<juce::Button*> (&c.picture),
                         static_cast<juce::Button*> (&c.tap) })
        {
            b->addListener (this);
            addAndMakeVisible (*b);
        }
        addAndMakeVisible (c.insert);
        c.insert.addListener (this);

        // Side 0 is the unit's position A and side 1 its position B.
        for (int s = 0; s < 2; ++s)
        {
            auto& list = c.positions[(size_t) s];
            for (int i = 0; i < numItems; ++i)
                list.addItem (itemName (i), i + 1);
            list.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
            list.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
            list.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
            list.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
            list.addListener (this);
            addAndMakeVisible (list);

            auto& sw = c.switches[(size_t) s];
            sw.setImages (ChannelIcons::image (ChannelIcons::Toggle::insert, false),
                          ChannelIcons::image (ChannelIcons::Toggle::insert, true));
            // Switches start hidden; refreshSwitches shows one only when the unit is in insert
            // mode and its list names a strip that has an insert.
            addChildComponent (sw);
        }

        for (auto* m : { &c.input, &c.output })
        {
            m->setMeterCount (2);
            addAndMakeVisible (*m);
        }

        // Seeds the tap button from EffectUnits' current state, so it is right before any
        // onTapShown call.
        const auto& tap = effects.getTap (u);
        showTapState (u, tap.isActive(), tap.isLit());
    }

    // The callback captures this, which is why the destructor clears it before the page goes.
    effects.onTapShown = [this] (int unit, bool visible, bool lit) { showTapState (unit, visible, lit); };
    // This runs after every column exists, because refreshLists ends in refreshSwitches, which
    // reads each column's lists and switches.
    refreshLists();
}

ChannelEffect::~ChannelEffect()
{
    // The callback is cleared first so EffectUnits cannot call into a destroyed page; the blink is
    // then stopped as if the page were hidden.
    effects.onTapShown = nullptr;
    effects.setTapPageShown (false);
}

void ChannelEffect::visibilityChanged()
{
    // The blink runs only while its buttons can be seen.
    effects.setTapPageShown (isVisible());
}

//==============================================================================
void ChannelEffect::showTapState (int unit, bool visible, bool lit)
{
    // Units outside the columns are ignored, and a hidden tap is never shown lit.
    if (unit < 0 || unit >= numUnits)
        return;
    auto& tap = columns[(size_t) unit].tap;
    tap.setVisible (visible);
    tap.setToggleState (visible && lit, juce::dontSendNotification);
}

void ChannelEffect::refreshLists()
{
    // shown[u][s] is the item on unit u's side s; it starts at zero, so a position that no strip
    // holds stays 0.
    std::array<std::array<int, 2>, numUnits> shown {};

    forEachSlotStrip ([&] (int strip)
    {
        if (auto* ins = insertOf (strip); ins != nullptr && ins->sel != nullptr)
        {
            // A step p in 1..2*numUnits is side (p-1)%2 of unit (p-1)/2; for example, p = 5 is
            // side A of unit index 2. Other steps, 0 included, are ignored. If two strips hold the
            // same step, the later one in forEachSlotStrip order wins.
            const int p = ins->sel->getStep();
            if (p >= 1 && p <= 2 * numUnits)
                shown[(size_t) (p - 1) / 2][(size_t) (p - 1) % 2] = itemOfChannel (strip);
        }
    });
    // The main bus is read after the strips, so its whole-unit claim (step v is unit v-1)
    // overwrites both positions of that unit.
    if (auto* ins = mainInsert(); ins != nullptr && ins->sel != nullptr)
    {
        const int v = ins->sel->getStep();
        if (v >= 1 && v <= numUnits)
            shown[(size_t) v - 1] = { mainItem, mainItem };
    }

    for (int u = 0; u < numUnits; ++u)
    {
        for (int s = 0; s < 2; ++s)
        {
            auto& list = columns[(size_t) u].positions[(size_t) s];
            const int item = shown[(size_t) u][(size_t) s];
            // No item shown for OFF (the Part's empty list): only a channel is named.
            list.setSelectedId (item > 0 ? item + 1 : 0, juce::dontSendNotification);
        }
        refreshSwitches (u);
    }
}

void ChannelEffect::refreshSwitches (int unit)
{
    auto& c = columns[(size_t) unit];
    auto* fx = unitNode (unit);
    // Any nonzero step of the unit's insert parameter is insert mode; a missing unit or parameter
    // counts as send mode.
    const bool insertMode = fx != nullptr && fx->insert != nullptr && fx->insert->getStep() != 0;

    for (int s = 0; s < 2; ++s)
    {
        const int item = c.positions[(size_t) s].getSelectedId() - 1;
        // "Main LR" maps to the main strip's insert, while "OFF" (0) and a blank list (-1) bind
        // nothing.
        Cchinsert* ins = item == mainItem ? mainInsert() : item > 0 ? insertOf (channelOfItem (item)) : nullptr;
        auto& sw = c.switches[(size_t) s];
        sw.setParam (ins != nullptr ? ins->on : nullptr);
        // A hidden switch keeps its binding, so handleChange still finds it by comparing getParam
        // with an insert's on parameter.
        sw.setVisible (insertMode && ins != nullptr);
    }
}

//==============================================================================
void ChannelEffect::positionChosen (int unit, int side, int item)
{
    // Steps are numbered from 1, two per unit; for example, unit index 1 side B gives p = 4.
    const int p = 2 * unit + 1 + side;

    // 1. Free the position. "Main LR" takes the whole unit: then both positions.
    forEachSlotStrip ([&] (int strip)
    {
        if (auto* ins = insertOf (strip); ins != nullptr && ins->sel != nullptr)
        {
            const int held = ins->sel->getStep();
            // Choosing "Main LR" on unit index 1, for example, clears any strip holding step 3 or
            // 4.
            if (held == p || (item == mainItem && (held == 2 * unit + 1 || held == 2 * unit + 2)))
                ins->sel->setStep (0);
        }
    });
    // The main insert is freed whenever it holds this unit, whatever is chosen, because it
    // occupies both positions.
    auto* main = mainInsert();
    if (main != nullptr && main->sel != nullptr && main->sel->getStep() == unit + 1)
        main->sel->setStep (0);

    // 2. No other list names the chosen channel until its record comes back.
    if (item > 0)
        for (auto& c : columns)
            for (auto& list : c.positions)
                if (list.getSelectedId() - 1 == item)
                    list.setSelectedId (0, juce::dontSendNotification);

    // 3. The new holder.
    if (item == mainItem)
    {
        if (main != nullptr && main->sel != nullptr)
            main->sel->setStep (unit + 1);
    }
    else if (item > 0)
    {
        // A strip that already holds another position simply moves here. Step 2 has already
        // blanked its old list, and refreshLists shows that position empty once the record
        // returns.
        if (auto* ins = insertOf (channelOfItem (item)); ins != nullptr && ins->sel != nullptr)
            ins->sel->setStep (p);
    }

    // This rebinds the unit's switches to what the lists now show. The list just chosen was
    // blanked in step 2, so its switch stays hidden until the selection record brings
    // refreshLists.
    refreshSwitches (unit);
}

void ChannelEffect::comboBoxChanged (juce::ComboBox* box)
{
    // refreshLists and step 2 change selections without notification, so only user picks reach
    // here. An item of -1, from a cleared box, frees the position and names no new holder.
    for (int u = 0; u < numUnits; ++u)
        for (int s = 0; s < 2; ++s)
            if (box == &columns[(size_t) u].positions[(size_t) s])
                positionChosen (u, s, box->getSelectedId() - 1);
}

// Insert only re-evaluates which switches show; refreshSwitches reads the unit's insert step at
// that moment.
void ChannelEffect::buttonClicked (juce::Button* button)
{
    for (int u = 0; u < numUnits; ++u)
    {
        auto& c = columns[(size_t) u];
        if (button == &c.typeButton)
            effects.showBrowser (u, c.typeButton);
        else if (button == &c.picture)
            effects.openEffectWindow (u, true);
        else if (button == &c.tap)
            effects.tapTempo (u);
        else if (button == &c.insert)
            refreshSwitches (u);
    }
}

//==============================================================================
void ChannelEffect::handleChange (const ChangeRecord& record)
{
    // The fx meter stream is an int16 array with 14 values per unit. Values 0-1 feed the input
    // meter's two bars and 12-13 the output meter's, so unit index 2 reads 28, 29, 40 and 41.
    // Other meter streams are ignored.
    if (record.code == RecordCode::meter)
    {
        if (record.index != MeterStream::fx || record.pointer == nullptr)
            return;
        const auto* v = static_cast<const int16_t*> (record.pointer);
        for (int u = 0; u < numUnits; ++u)
        {
            auto& c = columns[(size_t) u];
            c.input.setValue (v[14 * u], 0);
            c.input.setValue (v[14 * u + 1], 1);
            c.output.setValue (v[14 * u + 12], 0);
            c.output.setValue (v[14 * u + 13], 1);
        }
        return;
    }

    // Only local records that carry a parameter pointer go on; for insert records, record.index
    // names the strip.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    if (record.kind == NodeKind::insert)
    {
        auto* ins = insertOf (record.index);
        if (ins == nullptr)
            return;
        // A selection change can move any position of any unit, so every list is rebuilt; an on
        // change only updates the switches bound to that parameter.
        if (record.pointer == ins->sel)
            refreshLists();
        else if (record.pointer == ins->on)
            for (int u = 0; u < numUnits; ++u)
                for (auto& sw : columns[(size_t) u].switches)
                    if (sw.getParam() == ins->on)
                        sw.update();
        return;
    }

    // The unit is found by comparing the pointer with each unit's type and insert parameters.
    if (record.kind == NodeKind::fxUnit)
        for (int u = 0; u < numUnits; ++u)
            if (auto* fx = unitNode (u))
            {
                if (record.pointer == fx->type)
                {
                    columns[(size_t) u].typeList.update();
                    // A repaint is needed because the unit's picture is painted in paint, not by a
                    // child.
                    repaint();
                }
                else if (record.pointer == fx->insert)
                {
                    columns[(size_t) u].insert.update();
                    refreshSwitches (u);
                }
            }
}

//==============================================================================
void ChannelEffect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageColour));
    // Each unit takes width/numUnits. The panel's left edge, 4 + u*quarter, equals unitX(u) - 66,
    // so the painted picture lines up with the transparent picture button; with a width of 1000,
    // unit index 1 starts at 254.
    const int quarter = getWidth() / numUnits;
    for (int u = 0; u < numUnits; ++u)
    {
        const int left = 4 + u * quarter;
        g.setColour (juce::Colour (panelColour));
        g.fillRect (left - 1, 3, quarter - 3, getHeight() - 6);
        if (auto* fx = unitNode (u))
            EffectPictures::draw (g, fx->getTypeRow(), left, 60);
        g.setColour (juce::Colour (captionColour));
        g.setFont (DefaultLookAndFeel::arial (14.0f, true));
        g.drawText ("FX " + juce::String (u + 1), 108 + u * quarter, 10, 100, 18, juce::Justification::centredLeft, false);
    }
}

void ChannelEffect::resized()
{
    for (int u = 0; u < numUnits; ++u)
    {
        auto& c = columns[(size_t) u];
        const int x0 = unitX (u);
        // Every child is placed relative to unitX; with a width of 1000, unit index 1 has x0 = 320
        // and its type list at x 254.
        c.typeList.setBounds (x0 - 66, 32, 202, 24);
        c.typeButton.setBounds (x0 + 136, 32, 39, 24);
        c.picture.setBounds (x0 - 66, 60, 240, 67);
        c.tap.setBounds (x0 + 30, 140, 48, 24);
        c.insert.setBounds (x0, 200, 108, 24);
        for (int s = 0; s < 2; ++s)
        {
            c.positions[(size_t) s].setBounds (x0 + 30, 230 + 30 * s, 78, 24);
            c.switches[(size_t) s].setBounds (x0, 230 + 30 * s, 24, 24);
        }
        c.input.setBounds (x0 - 60, 128, 47, 170);
        c.output.setBounds (x0 + 124, 128, 47, 170);
    }
}
