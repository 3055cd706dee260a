#pragma once

#include "views/effects/FxPanelEditor.h"

#include <memory>

/** The effect panels made only of bound controls (and the A/B switch). Each is
    its layout table read by FxPanelEditor; the tables are in FxPanelEditors.cpp. */

class Cfxhallrev : public FxPanelEditor { public: explicit Cfxhallrev (int unit); };          // 0-3, 5 and any unknown number
class Cfxrevplate : public FxPanelEditor { public: explicit Cfxrevplate (int unit); };        // 4
class Cfxrevgated : public FxPanelEditor { public: explicit Cfxrevgated (int unit); };        // 6
class Cfxrevrevers : public FxPanelEditor { public: explicit Cfxrevrevers (int unit); };      // 7
class Cfxchorus : public FxPanelEditor { public: explicit Cfxchorus (int unit); };            // 10, 11, 27
class Cfxstpitch : public FxPanelEditor { public: explicit Cfxstpitch (int unit); };          // 12
class Cfxdpitch : public FxPanelEditor { public: explicit Cfxdpitch (int unit); };            // 13
class Cfxchamber : public FxPanelEditor { public: explicit Cfxchamber (int unit); };          // 14-16
class Cfx3tapdelay : public FxPanelEditor { public: explicit Cfx3tapdelay (int unit); };      // 21
class Cfx4tapdelay : public FxPanelEditor { public: explicit Cfx4tapdelay (int unit); };      // 22
class Cfxgeq : public FxPanelEditor { public: explicit Cfxgeq (int unit); };                  // 23-26
class Cfxrotary : public FxPanelEditor { public: explicit Cfxrotary (int unit); };            // 28
class Cfxwavdesign : public FxPanelEditor { public: explicit Cfxwavdesign (int unit); };      // 29
class Cfxenhancer : public FxPanelEditor { public: explicit Cfxenhancer (int unit); };        // 31
class Cfxdenhancer : public FxPanelEditor { public: explicit Cfxdenhancer (int unit); };      // 32
class Cfxexciter : public FxPanelEditor { public: explicit Cfxexciter (int unit); };          // 33, 34
class Cfxrackamp : public FxPanelEditor { public: explicit Cfxrackamp (int unit); };          // 35, 36
class Cfxtubestage : public FxPanelEditor { public: explicit Cfxtubestage (int unit); };      // 37, 38
class Cfximager : public FxPanelEditor { public: explicit Cfximager (int unit); };            // 39
class Cfxpan : public FxPanelEditor { public: explicit Cfxpan (int unit); };                  // 40
class Cfxmood : public FxPanelEditor { public: explicit Cfxmood (int unit); };                // 41
class Cfxeq1pelto : public FxPanelEditor { public: explicit Cfxeq1pelto (int unit); };        // 44, 45
class Cfxeq5pelto : public FxPanelEditor { public: explicit Cfxeq5pelto (int unit); };        // 46, 47
class Cfxsonmax : public FxPanelEditor { public: explicit Cfxsonmax (int unit); };            // 55
class Cfxsuboct : public FxPanelEditor { public: explicit Cfxsuboct (int unit); };            // 57
class Cfxdimc : public FxPanelEditor { public: explicit Cfxdimc (int unit); };                // 58
class Cfxlimiter : public FxPanelEditor { public: explicit Cfxlimiter (int unit); };          // 30: two lamp meters
class Cfxfaircomp : public FxPanelEditor { public: Cfxfaircomp (int unit, int effectNumber); }; // 48-50: reduction needle
class Cfxmarlo : public FxPanelEditor { public: explicit Cfxmarlo (int unit); };              // 56: stereo-image lamp row
/** 42, 43: four knobs with a lamp lit while the knob is above its first
    position, the switches, and four arc lamp meters (stream-3 entries 2-5).
    On the stereo type knobs 3 and 4 show par 1 and 2 while par 6 is at its
    first position, and follow par 6 as it changes. */
class Cfxdeesser : public FxPanelEditor
{
public:
    Cfxdeesser (int unit, int effectNumber);

private:
    int parameterFor (int controlIndex, int number) const override;
    void afterChange (const ChangeRecord& record) override;
};

class Cfxleiscomp : public FxPanelEditor { public: explicit Cfxleiscomp (int unit); };        // 51, 52: reduction needle

/** 53, 54: the reduction needle, four ratio buttons and "all" on flags 0-4
    and an Off button on flag 5 showing the inverse of On.

    show() and changes of the ratio or of On only set the flags; the ratio and
    On are written only by clicks on these buttons, so a second client's ratio
    or a stale flag never writes anything back. */
class Cfxulticomp : public FxPanelEditor
{
public:
    explicit Cfxulticomp (int unit);

    static constexpr int onParameter = 1, ratioParameter = 6;   // on layer 0
    static constexpr int allPosition = 4, twentyPosition = 3;

private:
    void afterShow() override;
    void afterChange (const ChangeRecord& record) override;
    void flagClicked (int k) override;
    void showRatio() const;
    void showOn() const;
};

/** The panel of an effect number (these classes, and those of
    FxReadoutEditors.h and Cfxcombi.h); nullptr for the stereo delay, whose
    panel is built elsewhere. Numbers outside 0-60 get Cfxhallrev. */
std::unique_ptr<EffectContent> makeFxPanelEditor (int unit, int effectNumber);
