/*
 * Drives the small EQ, dynamics and pan views of one bus strip from that strip's model nodes.
 * setChannel binds the views or hides them. handleChange sends each change record to the refresh
 * that matches its node kind. Clicks on the hot spots either toggle an on switch or pass the
 * choice to onSelect. Whether the EQ view shows the curve or the graphic-EQ bars is decided again
 * on every EQ node change.
 */
#include "views/mixer/BusMasterViews.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 curveColour = 0xfffc8000;
    constexpr juce::uint32 greyColour = 0xff808080;
    constexpr juce::uint32 dynOnColour = 0xff2e79ff;

    // A missing switch counts as off, and only step 1 counts as on.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }
}

BusMasterViews::BusMasterViews (int dynamicsRow, int pan) : dynRow (dynamicsRow), panRow (pan)
{
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (reductionMeter);
    dynGraph.setInterceptsMouseClicks (false, false);
    dynGraph.setStrokeWidth (1.8f);
    dynGraph.setCurveColour (juce::Colour (dynOnColour));
    addAndMakeVisible (dynGraph);

    eqCurve.setHandlesVisible (false);
    eqCurve.setInterceptsMouseClicks (false, false);
    for (auto c : { CeqCurve::lowCutCurve, CeqCurve::bandsCurve })
        eqCurve.setLineColour (c, juce::Colour (curveColour));
    addAndMakeVisible (eqCurve);
    // Gives the bars a strip before any channel is bound. The graph is added hidden, and
    // refreshEqView decides whether it shows.
    geqGraph.setChannel (21);
    geqGraph.setBarColour (juce::Colour (curveColour));
    geqGraph.setInterceptsMouseClicks (false, false);
    addChildComponent (geqGraph);

    dynHotSpot.onClick = [this] { clickHotSpot (false); };
    eqHotSpot.onClick = [this] { clickHotSpot (true); };
    // The hot spots are added after the graphs, so they lie on top and take the clicks that the
    // graphs ignore.
    addAndMakeVisible (dynHotSpot);
    addAndMakeVisible (eqHotSpot);

    panBar.setSliderStyle (juce::Slider::LinearBar);
    panBar.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    panBar.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (accent));
    panBar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff464646));
    addAndMakeVisible (panBar);
}

void BusMasterViews::setChannel (int ch)
{
    // Any channel outside the strip range unbinds the views, which keeps later strips[channel]
    // lookups within range.
    channel = (ch >= 0 && ch < Cchannel::numStrips) ? ch : -1;
    for (juce::Component* c : std::initializer_list<juce::Component*> { &dynGraph, &reductionMeter, &dynHotSpot, &eqHotSpot, &panBar })
        c->setVisible (channel >= 0);
    if (channel < 0)
    {
        eqCurve.setVisible (false);
        geqGraph.setVisible (false);
        panBar.setParam (nullptr);
        return;
    }
    refreshEqView();
    panBar.setParam (getMixerRoot()->strips[channel]->mix->pan);
    refreshDynamics();
}

void BusMasterViews::refreshEqView()
{
    auto* ch = getMixerRoot()->strips[channel];
    // The graph view is used only when the EQ mode step is non-zero and the strip has a graphic
    // EQ; otherwise the curve is shown.
    const bool graphic = ch->eq->mode != nullptr && ch->eq->mode->getStep() != 0 && ch->geq != nullptr;
    geqGraph.setVisible (graphic);
    eqCurve.setVisible (! graphic);
    if (graphic)
    {
        geqGraph.setChannel (channel);
        geqGraph.repaint();
    }
    else
    {
        refreshEqCurve();
    }
    // Set in both cases, so turning the EQ off greys the bars even while the curve is showing.
    geqGraph.setBarColour (juce::Colour (isOn (ch->eq->on) ? curveColour : greyColour));
}

void BusMasterViews::refreshEqCurve()
{
    if (channel < 0)
        return;
    auto* ch = getMixerRoot()->strips[channel];
    if (ch->eq == nullptr)
        return;
    eqCurve.clearLowCut();
    // Uses every slot, and fills at most as many bands as both the curve and the strip have.
    eqCurve.setBandCount (CeqCurve::numSlots);
    for (int b = 0; b < juce::jmin ((int) CeqCurve::numSlots, ch->eq->numBands); ++b)
    {
        auto* band = ch->eq->bands[b];
        eqCurve.setBand (channel, b, band->type->getStep(), band->f->getValue(), band->g->getValue(), band->q->getValue());
    }
    eqCurve.setState (isOn (ch->eq->on) ? CeqCurve::eqOnBit : 0);
    eqCurve.repaint();
}

void BusMasterViews::refreshDynamics()
{
    if (channel < 0)
        return;
    const bool on = isOn (getMixerRoot()->strips[channel]->dyn->on);
    // The curve is drawn thicker and in colour when the compressor is on, and thin and grey when
    // it is off.
    dynGraph.setStrokeWidth (on ? 2.2f : 1.0f);
    dynGraph.setCurveColour (juce::Colour (on ? dynOnColour : greyColour));
    dynGraph.computeCompressor (channel);
    dynGraph.repaint();
}

void BusMasterViews::handleChange (const ChangeRecord& record)
{
    // Only records with code 'N' and a node pointer are used, and only while a channel is bound.
    if (record.code != 'N' || record.pointer == nullptr || channel < 0)
        return;
    // Matched by pointer before the index test, so a pan change updates the bar whatever index the
    // record carries.
    if (record.kind == NodeKind::mix && record.pointer == panBar.getParam())
        panBar.update();
    if ((int) record.index != channel)
        return;

    switch (record.kind)
    {
        case NodeKind::dynamics: refreshDynamics(); break;
        case NodeKind::eq:       refreshEqView(); break;
        case NodeKind::eqBand:   refreshEqCurve(); break;
        case NodeKind::geq:      geqGraph.repaint(); break;
        default: break;
    }
}

void BusMasterViews::clickHotSpot (bool eq)
{
    if (channel < 0)
        return;
    auto* ch = getMixerRoot()->strips[channel];
    // An edit click toggles the on switch and does not call onSelect.
    if ((eq ? eqHotSpot : dynHotSpot).wasEditClick())
    {
        (eq ? ch->eq->on : ch->dyn->on)->toggle();
        return;
    }
    if (onSelect)
        onSelect (eq);
}

void BusMasterViews::resized()
{
    eqHotSpot.setBounds (0, 0, viewWidth, viewHeight);
    eqCurve.setBounds (0, 0, viewWidth, viewHeight);
    geqGraph.setBounds (0, 0, viewWidth, viewHeight);
    dynHotSpot.setBounds (0, dynRow, viewWidth, viewHeight);
    // The compressor graph leaves its right 4 pixels for the reduction meter.
    dynGraph.setBounds (0, dynRow, viewWidth - 4, viewHeight);
    reductionMeter.setBounds (viewWidth - 4, dynRow, 4, viewHeight);
    panBar.setBounds (0, panRow, viewWidth, panHeight);
}
