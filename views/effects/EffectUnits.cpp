/*
 * Runs each effect unit's window parts, editor, tap tempo, page and link from one per-unit record
 * in units. That record owns the strips and the editor, while a window's EffectComponent only
 * borrows them and is reached through s.component. handleChange is the single entry for change
 * records: ticks drive tap blinking, meter records feed open windows, and local records lead to
 * typeChanged, parameterChanged, or page and link updates. Host hooks such as windowHost,
 * tickUser, nodeRequester, fileChooser and onTapShown are each checked for null before use.
 */
#include "views/effects/EffectUnits.h"

#include "views/effects/Cfxrackselect.h"
#include "views/effects/Cfxstdelay.h"
#include "views/effects/EffectComponent.h"
#include "views/effects/FxPanelEditors.h"

#include "files/Cpreset.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/ReceivedMark.h"

namespace
{
    constexpr int stereoDelay = 20;

    Cfxunit* unitNode (int unit)
    {
        auto* root = getMixerRoot();
        // Returns null when there is no mixer root or the unit is out of range; callers rely on
        // this as their bounds check.
        return root != nullptr && unit >= 0 && unit < Croot::numFxUnits ? root->fxunits[unit] : nullptr;
    }

    Cfxnode* localNode (int unit)
    {
        auto* local = getLocalRoot();
        return local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes ? local->effects[unit] : nullptr;
    }

    // Any nonzero step counts as on, and a missing parameter counts as off.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }
}

EffectUnits::EffectUnits()
{
    for (int u = 0; u < numUnits; ++u)
    {
        auto& s = units[(size_t) u];
        s.buttons = std::make_unique<Cfxinfobox> (u, Cfxinfobox::buttons);
        s.meter = std::make_unique<Cfxinfobox> (u, Cfxinfobox::meter);
        // The strips are owned by this object, so the captured this outlives every callback they
        // can fire.
        s.buttons->onSave = [this, u] { savePreset (u); };
        s.buttons->onLoad = [this, u] { loadPreset (u); };
        s.buttons->onLink = [this, u] { toggleLink (u); };
        s.buttons->onPage = [this, u] { advancePage (u); };
        s.meter->onTap = [this, u] { tapTempo (u); };

        // Tap state is set up only for units that already have a mixer node.
        if (unitNode (u) != nullptr)
            refreshTap (u);
    }
}

EffectUnits::~EffectUnits()
{
    // Withdraws the tick wish so the host stops ticking this object.
    if (wantingTicks && tickUser != nullptr)
        tickUser (false);
    for (auto& s : units)
    {
        // A pending preset request captures this, so its timer is stopped. An open window's
        // content lets go of the parts before they are destroyed with units.
        s.request.stopTimer();
        if (auto* c = s.component.getComponent())
            c->removeAllChildren();
    }
}

void EffectUnits::setTapPageShown (bool shown)
{
    tapPageShown = shown;
    updateTickWish();
}

void EffectUnits::setClock (Clock newClock)
{
    clock = std::move (newClock);
}

void EffectUnits::setTickUser (std::function<void (bool)> user)
{
    if (wantingTicks && tickUser != nullptr)
        tickUser (false);
    tickUser = std::move (user);
    if (wantingTicks && tickUser != nullptr)
        tickUser (true);
}

//==============================================================================
juce::String EffectUnits::windowTitle (int unit)
{
    return "FX " + juce::String (clampUnit (unit) + 1) + " - " + fxTypeName (effectNumber (unit));
}

int EffectUnits::effectNumber (int unit) noexcept
{
    auto* fx = unitNode (unit);
    const int row = fx != nullptr ? fx->getTypeRow() : 0;
    // A negative type row is treated as effect 0.
    return row >= 0 ? row : 0;
}

std::unique_ptr<EffectContent> EffectUnits::makeEditor (int unit, int e)
{
    // The stereo delay has its own editor; other numbers try the panel factory, then fall back to
    // the name-only base.
    if (e == stereoDelay)
        return std::make_unique<Cfxstdelay> (unit);
    if (auto panel = makeFxPanelEditor (unit, e))
        return panel;
    return std::make_unique<EffectContent> (unit);
}

bool EffectUnits::isWindowOpen (int unit) const noexcept
{
    return unit >= 0 && unit < numUnits && units[(size_t) unit].component != nullptr;
}

EffectContent* EffectUnits::getEditor (int unit) const noexcept
{
    return unit >= 0 && unit < numUnits ? units[(size_t) unit].editor.get() : nullptr;
}

EffectComponent* EffectUnits::getComponent (int unit) const noexcept
{
    return unit >= 0 && unit < numUnits ? units[(size_t) unit].component.getComponent() : nullptr;
}

//==============================================================================
void EffectUnits::openEffectWindow (int unit, bool show)
{
    // Units without a mixer node get no window, neither opened nor closed.
    if (unit < 0 || unit >= numUnits || unitNode (unit) == nullptr)
        return;

    if (! show)
    {
        if (windowHost != nullptr)
            windowHost (unit, false);
        return;
    }

    auto& s = units[(size_t) unit];
    // Each open builds a fresh editor for the current effect, replacing the previous one, and
    // gives it its page before the window exists.
    s.editor = makeEditor (unit, effectNumber (unit));
    refreshEffectPage (unit);

    auto* window = windowHost != nullptr ? windowHost (unit, true) : nullptr;
    // Without a host window, the new editor is kept but not shown.
    if (window == nullptr)
        return;

    window->setName (windowTitle (unit));
    auto* content = new EffectComponent (unit, s.buttons.get(), s.editor.get(), s.meter.get());
    s.component = content;
    // The window owns and deletes the content, which is then fitted to the window's area inside
    // its border.
    window->setContentOwned (content, false);
    content->setBounds (window->getContentComponentBorder().subtractedFrom (window->getLocalBounds()));
    s.meter->resetMeter();
    showTapState (unit);
    updateTickWish();
}

void EffectUnits::refreshEffectPage (int unit)
{
    auto* local = localNode (unit);
    if (local == nullptr)
        return;

    const int e = effectNumber (unit);
    const int pages = fxPageCount (e);
    // A page beyond the new effect's page count resets to 0: page 2 with two pages becomes page 0.
    if (local->fxlayer->getStep() >= pages)
        local->fxlayer->setStep (0);
    const int layer = local->fxlayer->getStep();

    auto& s = units[(size_t) unit];
    if (s.editor != nullptr)
        s.editor->show (unit, layer, e);
    s.buttons->setPages (pages - 1, layer, e);
    s.buttons->setLinkState (isOn (local->fxAB));
}

void EffectUnits::tapTempo (int unit)
{
    // Taps are timed with the injected clock through now().
    if (unit >= 0 && unit < numUnits)
        units[(size_t) unit].tap.tap (now());
}

void EffectUnits::showBrowser (int unit, juce::Component& target)
{
    auto browser = std::make_unique<Cfxrackselect> (clampUnit (unit));
    // The browser is handed to the call-out box, which owns it from here on.
    juce::CallOutBox::launchAsynchronously (std::move (browser), target.getScreenBounds(), nullptr);
}

//==============================================================================
void EffectUnits::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::tick)
    {
        const auto t = now();
        for (int u = 0; u < numUnits; ++u)
            if (units[(size_t) u].tap.tick (t))
                showTapState (u);
        updateTickWish();   // a window closed since the last tick
        return;
    }

    if (record.code == RecordCode::meter)
    {
        // Only the effect stream with data attached is used.
        if (record.index != MeterStream::fx || record.pointer == nullptr)
            return;
        const auto* v = static_cast<const int16_t*> (record.pointer);
        for (int u = 0; u < numUnits; ++u)
        {
            if (! isWindowOpen (u))
                continue;
            // Each unit has 14 values in the stream, the first two being its left and right
            // levels: unit 2 reads entries 28 and 29.
            units[(size_t) u].meter->setLevels (v[14 * u], v[14 * u + 1]);
            if (auto* editor = units[(size_t) u].editor.get())
                editor->handleChange (record);
        }
        return;
    }

    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    if (record.kind == NodeKind::fxUnit)
    {
        // A type change is recognised by the record pointing at a unit's type parameter.
        for (int u = 0; u < numUnits; ++u)
            if (auto* fx = unitNode (u); fx != nullptr && record.pointer == fx->type)
            {
                typeChanged (u);
                // The new type's values may have come before the type itself and
                // been read with the old definitions: ask for the list again.
                if (ReceivedMark::isSet (record) && isMixerConnected() && nodeRequester != nullptr)
                    nodeRequester (("/fx/" + std::to_string (u + 1) + "/par").c_str());
            }
    }
    else if (record.kind == NodeKind::fxParList)
    {
        // An effect parameter's index is unit + 256 x (parameter number - 1).
        const int unit = record.index % 256;
        // Index 513 gives unit 1 and parameter number 3.
        if (unit < numUnits)
            parameterChanged (unit, record);
    }
    else if (record.kind == NodeKind::local)
    {
        for (int u = 0; u < numUnits; ++u)
        {
            auto* local = localNode (u);
            if (local == nullptr)
                continue;
            // A page change refreshes the page and informs the open editor, and a link change only
            // updates the button. Any other child of the local node goes to the open editor.
            if (record.pointer == local->fxlayer)
            {
                refreshEffectPage (u);
                if (isWindowOpen (u) && units[(size_t) u].editor != nullptr)
                    units[(size_t) u].editor->handleChange (record);
            }
            else if (record.pointer == local->fxAB)
            {
                units[(size_t) u].buttons->setLinkState (isOn (local->fxAB));
            }
            else if (isWindowOpen (u) && units[(size_t) u].editor != nullptr
                     && static_cast<Cnode*> (record.pointer)->getParent() == local)
            {
                units[(size_t) u].editor->handleChange (record);
            }
        }
    }
}

void EffectUnits::typeChanged (int unit)
{
    // A link made for the old effect would pair the new effect's unrelated parameters.
    if (auto* local = localNode (unit); local != nullptr && isOn (local->fxAB))
        local->fxAB->setStep (0);

    // The tap parameter follows the new type. An open window is rebuilt with a new editor, while a
    // closed one only gets its page checked.
    refreshTap (unit);
    if (isWindowOpen (unit))
        openEffectWindow (unit, true);
    else
        refreshEffectPage (unit);
}

void EffectUnits::refreshTap (int unit)
{
    auto* fx = unitNode (unit);
    const int number = EffectTap::tapParameterNumber (effectNumber (unit));
    units[(size_t) unit].tap.setParameter (fx != nullptr && number > 0 ? fx->getParam (number) : nullptr);
    showTapState (unit);
    updateTickWish();
}

void EffectUnits::showTapState (int unit)
{
    auto& s = units[(size_t) unit];
    s.meter->setTapVisible (s.tap.isActive());
    s.meter->setTapLit (s.tap.isLit());
    if (onTapShown != nullptr)
        onTapShown (unit, s.tap.isActive(), s.tap.isLit());
}

void EffectUnits::updateTickWish()
{
    bool want = false;
    // Ticks are wanted while some unit blinks and its tap is visible, either on the tap page or in
    // that unit's open window.
    for (int u = 0; u < numUnits; ++u)
        want = want || (units[(size_t) u].tap.getBlinkInterval() > 0 && (tapPageShown || isWindowOpen (u)));

    // tickUser hears only transitions.
    if (want == wantingTicks)
        return;
    wantingTicks = want;
    if (tickUser != nullptr)
        tickUser (want);
}

void EffectUnits::parameterChanged (int unit, const ChangeRecord& record)
{
    auto& s = units[(size_t) unit];
    // A change to the tap parameter recomputes the blink from its new period.
    if (record.pointer == s.tap.getParameter())
    {
        s.tap.refreshBlink();
        showTapState (unit);
        updateTickWish();
    }

    if (isWindowOpen (unit) && s.editor != nullptr)
        s.editor->handleChange (record);

    copyLinked (unit, record);
}

void EffectUnits::copyLinked (int unit, const ChangeRecord& record)
{
    // Only what this editor changed: a received value copied on would rewrite
    // the mixer's other half (a pull with the link on would overwrite B with A).
    auto* local = localNode (unit);
    auto* fx = unitNode (unit);
    if (local == nullptr || fx == nullptr || ! isOn (local->fxAB) || ReceivedMark::isSet (record))
        return;

    const int e = effectNumber (unit);
    if (! isDualType (e))
        return;

    // Only members of this unit's parameter list are paired.
    const auto* changed = static_cast<Cnode*> (record.pointer);
    if (changed->getParent() != fx->par)
        return;

    const int n = fxParameterCount (e);
    // With 10 parameters, half is 5: 0-based parameter 2 copies onto 7, and 7 copies onto 2.
    const int k = changed->getIndex() / 256;   // 0-based parameter number
    if (k < 0 || k >= n)
        return;

    const int half = n / 2;
    const int other = k < half ? k + half : k - half;
    auto* source = fx->getParam (k + 1);
    auto* target = fx->getParam (other + 1);
    if (source != nullptr && target != nullptr && other < n)
        target->setStep (source->getStep());
}

void EffectUnits::toggleLink (int unit)
{
    auto* local = localNode (unit);
    auto* fx = unitNode (unit);
    if (local == nullptr || fx == nullptr)
        return;

    const int e = effectNumber (unit);
    // Turning the link off needs no copy; turning it on copies the halves first, and only for dual
    // types.
    if (isOn (local->fxAB))
    {
        local->fxAB->setStep (0);
    }
    else if (isDualType (e))
    {
        // The layer shown is copied onto the other one.
        fx->copyEffectHalves (fxParameterCount (e), local->fxlayer->getStep() == 1);
        local->fxAB->setStep (1);
    }
    units[(size_t) unit].buttons->setLinkState (isOn (local->fxAB));
}

void EffectUnits::advancePage (int unit)
{
    auto* local = localNode (unit);
    if (local == nullptr)
        return;

    const int pages = fxPageCount (effectNumber (unit));
    // The page wraps around: with three pages, page 2 goes back to 0.
    if (local->fxlayer->getStep() + 1 >= pages)
        local->fxlayer->setStep (0);
    else
        local->fxlayer->nudge (1);
}

void EffectUnits::savePreset (int unit)
{
    if (presets == nullptr || fileChooser == nullptr)
        return;
    // The callback keeps the preset handler's pointer, not this.
    auto* p = presets;
    fileChooser (FileDialogs::saveEffectPreset, Cpreset::getStartFolder(),
                 [p, unit] (const juce::File& chosen) { p->saveEffectPreset (unit, chosen); });
}

void EffectUnits::loadPreset (int unit)
{
    if (presets == nullptr || fileChooser == nullptr)
        return;

    auto* p = presets;
    // Each unit has one request timer, so a second load before it fires replaces the pending call
    // and restarts the delay.
    auto* call = &units[(size_t) unit].request;
    fileChooser (FileDialogs::loadEffectPreset, Cpreset::getStartFolder(), [this, p, unit, call] (const juce::File& chosen)
    {
        // Nothing more happens after a failed load or without a mixer connection.
        if (p->loadEffectPreset (unit, chosen) != FileOutcome::done || ! isMixerConnected())
            return;

        // The type in the preset makes the mixer send that type's defaults, which
        // may arrive after the preset's own values: ask for the list again later.
        call->call = [this, unit]
        {
            // The connection is checked again when the timer fires.
            if (nodeRequester != nullptr && isMixerConnected())
                nodeRequester (("/fx/" + std::to_string (unit + 1) + "/par").c_str());
        };
        call->startTimer (presetRequestDelayMs);
    });
}
