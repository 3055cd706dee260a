#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"

/** The editor panel of an effect window: the base of every effect editor.
    It is bound to one unit and shows one page (layer) of one effect.

    - handleChange(record): a change record arrived; refresh what shows the
      changed parameter.
    - show(unit, page, effectNumber): bind the controls to the unit's
      parameters for that page and refresh everything.

    The base itself is the stand-in for effects whose own panel is still to
    come: it shows the effect's name. GUI thread only; parameters are not owned. */
class EffectContent : public juce::Component
{
public:
    static constexpr int panelWidth = 758;
    static constexpr int panelHeight = 238;

    explicit EffectContent (int unitIndex);
    ~EffectContent() override = default;

    virtual void handleChange (const ChangeRecord& record);
    virtual void show (int unitIndex, int page, int effectNumber);

    int getUnit() const noexcept { return unit; }
    int getPage() const noexcept { return layer; }
    int getEffectNumber() const noexcept { return effect; }

    void paint (juce::Graphics& g) override;

protected:
    int unit = 0;
    int layer = 0;
    int effect = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectContent)
};
