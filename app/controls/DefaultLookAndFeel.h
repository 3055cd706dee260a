#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's one look and feel: a dark console with grey frames, light grey
    text and the cyan accent for on states, focus and selection. Every standard
    widget is drawn through it; the main component installs it as the default
    look and feel before it creates any view and removes it after the last view
    is gone.

    Button styles are chosen by marker colours that owners put into a text
    button's colour slots:
    - text-off colour 0xffff4242: mute style (red corner triangle while off);
    - text-on colour 0xfffed641 or 0xff22ff22: solo or on style (a corner
      triangle in the button-on colour while on);
    - text-on colour transparent: flat style.

    Holds nothing but JUCE's colour table. GUI thread only. */
class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    static constexpr juce::uint32 accent = 0xff42f2e8;
    static constexpr juce::uint32 muteMarker = 0xffff4242;
    static constexpr juce::uint32 soloMarker = 0xfffed641;
    static constexpr juce::uint32 onMarker = 0xff22ff22;

    /** Fills the colour table of the console look. */
    DefaultLookAndFeel();

    /** "Arial" of the given height (bold when asked). */
    static juce::Font arial (float height, bool bold = false);

    /** The installed family that draws "Arial": Arial itself, else the first
        of its metric-compatible stand-ins ("Liberation Sans", "Arimo") or of
        the common sans-serif families that is installed. */
    static juce::String arialFamily();

    /** Fonts named "Arial" (and the default sans-serif font) come from
        arialFamily(), so text still shows where Arial is not installed. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOver, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOver, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOver, bool isButtonDown) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver,
                                bool isMouseDown, int columnFlags) override;

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

private:
    void drawTrackBackground (juce::Graphics&, juce::Rectangle<float> area, float sliderPos, juce::Slider&);
    void drawLevelBar (juce::Graphics&, juce::Rectangle<float> area, float sliderPos, juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};
