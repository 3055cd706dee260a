/*
 * Lays a spectrum curve over an EQ page's curve as a sibling just above it, using the parametric
 * or the graphic set of on, tap and mode settings. It binds them to whichever switches exist.
 * handleChange copies spectrum records into the overlay's buffer and reacts to setting changes:
 * showing or hiding the curve, switching mode or opacity, and steering the mixer's analyser source
 * and tap. setChannel fully sets up, steers and subscribes, but only while the overlay is on.
 */
#include "views/rta/RtaOverlay.h"
#include "views/rta/RtaAnalyser.h"
#include "app/controls/xButton.h"
#include "model/MeterStreams.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/Model.h"

namespace
{
    constexpr int meterRecordKind = 1;

    // The local root and its rta node are dereferenced unchecked, so both must exist while an
    // overlay does.
    Crtasetup& settings() { return *getLocalRoot()->rta; }
    bool switchedOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }
}

RtaOverlay::RtaOverlay (Kind k, juce::Component& eqCurve, xButton* onSwitch, xButton* tapSwitch, xButton* modeSwitch)
    : kind (k),
      onParam (k == Kind::parametric ? settings().oneq : settings().rtaongeq),
      tapParam (k == Kind::parametric ? settings().preeq : settings().geqpost),
      modeParam (k == Kind::parametric ? settings().modeeq : settings().modegeq),
      switches { onSwitch, tapSwitch, modeSwitch }
{
    curve.setName (k == Kind::parametric ? "peq rta overlay" : "geq rta overlay");
    RtaAnalyser::clearSpectrum (buffer);
    // The curve reads this overlay's own buffer, which starts silent.
    curve.setDataSource ([this] { return buffer; });

    // In the same order as switches: on, tap, mode.
    Cparam* params[] = { onParam, tapParam, modeParam };
    for (int i = 0; i < 3; ++i)
        if (switches[i] != nullptr)
            switches[i]->setParam (params[i]);

    placeOver (eqCurve);
    curve.setVisible (isOn());
}

RtaOverlay::~RtaOverlay()
{
    // Removes the member curve from the EQ page it was added to.
    if (auto* parent = curve.getParentComponent())
        parent->removeChildComponent (&curve);
}

void RtaOverlay::placeOver (juce::Component& eqCurve)
{
    if (auto* parent = eqCurve.getParentComponent())
    {
        if (curve.getParentComponent() != parent)
            parent->addChildComponent (curve);
        curve.toBehind (&eqCurve);   // just above the curve in the z-order:
        eqCurve.toBehind (&curve);   // the page's other controls stay on top
    }
    curve.setBounds (eqCurve.getBounds());
}

bool RtaOverlay::isOn() const
{
    return switchedOn (onParam);
}

int RtaOverlay::wantedTap() const
{
    // The parametric overlay's switch says "Pre", the graphic one's "Post".
    if (kind == Kind::parametric)
        return switchedOn (tapParam) ? 0 : 1;
    return switchedOn (tapParam) ? 1 : 0;
}

int RtaOverlay::wantedSource() const
{
    const auto* root = getMixerRoot();
    const bool soloActive = root != nullptr && root->state != nullptr && switchedOn (root->state->solo);
    // With solo priority on and a solo active the analyser follows the monitor (32); otherwise the
    // channel set here, or the selected one while none is set.
    if (switchedOn (settings().soloprio) && soloActive)
        return RtaAnalyser::monitorSource;
    return channel >= 0 ? channel : RtaAnalyser::selectedChannel();
}

void RtaOverlay::steer()
{
    // The mixer root chain is dereferenced unchecked.
    auto* rta = getMixerRoot()->state->rta;
    RtaAnalyser::writeIfChanged (rta->source, wantedSource());
    RtaAnalyser::writeIfChanged (rta->pos, wantedTap());
}

void RtaOverlay::setChannel (int index)
{
    channel = index;
    // While off, only the channel is recorded.
    if (! isOn())
        return;

    setUp();
    steer();
    RtaAnalyser::subscribeSpectrum (true);
}

void RtaOverlay::setUp()
{
    auto& s = settings();
    RtaAnalyser::clearSpectrum (buffer);
    curve.setDataSource ([this] { return buffer; });
    curve.setSpectrograph (switchedOn (modeParam));
    // Lays out the columns and allocates the image for the chosen mode.
    curve.resized();
    curve.setOpacity ((float) s.visibility->getStep() / 16.0f);
    // 35 dB (parametric) or 44 dB (graphic), no grid, and the gain setting plus 12 dB, so 6
    // becomes 18.
    curve.setScale (kind == Kind::parametric ? 35 : 44, switchedOn (s.autogain), (int) s.gain->getValue() + 12, false);
    curve.setVisible (true);
    curve.repaint();
}

void RtaOverlay::refreshSwitches()
{
    for (auto* b : switches)
        if (b != nullptr)
            b->update();
}

bool RtaOverlay::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::meter)
    {
        // Other meter records are left to other handlers.
        if (record.kind != meterRecordKind || record.index != MeterStream::rta)
            return false;
        RtaAnalyser::copySpectrum (buffer, static_cast<const int16_t*> (record.pointer));
        // A hidden curve still gets the data in its buffer, but no update.
        if (curve.isVisible())
        {
            curve.markNewData();
            curve.repaint();
        }
        return true;
    }

    if ((record.code != RecordCode::local && record.code != RecordCode::received) || record.pointer == nullptr)
        return false;

    const void* p = record.pointer;
    auto& s = settings();

    if (p == onParam)
    {
        if (isOn())
        {
            // A channel set earlier means a full setup and steer; otherwise the curve is only
            // shown.
            if (channel >= 0)
                setChannel (channel);
            else
                curve.setVisible (true);
        }
        else
        {
            curve.setVisible (false);
            // The other EQ page's overlay may still want the spectrum.
            const bool otherOn = switchedOn (s.oneq) || switchedOn (s.rtaongeq);
            // The spectrum stays subscribed while the analyser window or either EQ overlay still
            // needs it.
            if (! RtaAnalyser::isWindowOpen() && ! otherOn)
                RtaAnalyser::subscribeSpectrum (false);
        }
        refreshSwitches();
        return true;
    }
    if (p == modeParam)
    {
        // A mode change clears the image, so old rows from the other mode do not show.
        curve.setSpectrograph (switchedOn (modeParam));
        curve.resized();
        curve.clearImage();
        curve.repaint();
        refreshSwitches();
        return true;
    }
    if (p == s.visibility)
    {
        // 16 visibility steps map to opacity 0-1, so 8 gives 0.5.
        curve.setOpacity ((float) s.visibility->getStep() / 16.0f);
        return true;
    }
    if (p == tapParam || p == getMixerRoot()->state->solo)
    {
        // A page behind another tab leaves the analyser to the page in front.
        if (isOn() && channel >= 0 && (p == tapParam || curve.isShowing()))
            steer();
        curve.repaint();
        refreshSwitches();
        return true;
    }
    // A parameter that is not this overlay's is left to other handlers.
    return false;
}
