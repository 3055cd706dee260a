#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <vector>

/** One spectrum display: 100 columns over 20 Hz - 20 kHz (logarithmic), drawn
    as bars with peak-hold markers or as a spectrograph scrolling upwards, with
    an optional automatic gain.

    The data belong to the view that owns the curve (the analyser page or an EQ
    overlay): the data source returns that view's buffer of 100 levels in
    1/256 dB. markNewData() says a new spectrum arrived; the next paint then
    advances the per-update state (peaks, hold counts, markers, automatic gain,
    the spectrograph row) once. Every paint draws the state of the last update,
    so a repaint for any other reason shows the same picture again.

    Levels times the scale are worked in 64 bits: with a 10000-px high window
    or a spectrum above 0 dB they pass 32 bits.

    GUI thread only. */
class CrtaCurve : public juce::Component
{
public:
    static constexpr int numColumns = 100;
    static constexpr int paletteSize = 250;
    static constexpr int silent = -32768;        // an empty buffer entry
    static constexpr int noPeak = -51200;        // -200 dB
    static constexpr int barHoldUpdates = 20;
    static constexpr int imageHoldUpdates = 10;

    using DataSource = std::function<const int16_t*()>;

    CrtaCurve();

    /** Column edges and scale from the size, the range in dB and the gain
        (whole dB, used while the automatic gain is off). */
    void setScale (int rangeDb, bool autoGain, int gainDb, bool drawGrid);
    void setDataSource (DataSource source);
    /** Spectrograph (true) or bars; the image is allocated on the next layout. */
    void setSpectrograph (bool on);
    void setOpacity (float alpha);
    void markNewData() noexcept { newData = true; }
    /** Empties the spectrograph image. */
    void clearImage();
    /** On the analyser page the curve paints its own background (backgroundColour)
        and keeps the spectrograph composed over background and grid, so a paint
        is a plain copy of one image. An EQ overlay stays transparent. */
    void setOwnBackground (bool owns);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // State, for the pages and the tests.
    int getGain() const noexcept { return gain; }           // 1/256 dB
    int getAgcHold() const noexcept { return agcHold; }
    int getScale() const noexcept { return scale; }
    int getMaxGainDb() const noexcept { return maxGain; }
    int getRange() const noexcept { return range; }
    bool isSpectrograph() const noexcept { return spectrograph; }
    bool isAutoGain() const noexcept { return autoGain; }
    float getOpacity() const noexcept { return opacity; }
    bool hasNewData() const noexcept { return newData; }
    int getPeak (int column) const noexcept { return peak[column]; }
    int getHoldCount (int column) const noexcept { return holdCount[column]; }
    /** Height of the marker the last update drew (-1: none). */
    int getDrawnMarker (int column) const noexcept { return drawnMarker[column]; }
    /** Height of the bar the last update drew (0: none). */
    int getBarHeight (int column) const noexcept { return barHeight[column]; }
    int getColumnX (int i) const noexcept { return columnX[i]; }
    const juce::Image& getImage() const noexcept { return image; }
    juce::Colour getPaletteColour (int index) const noexcept { return juce::Colour (palette[index]); }

    /** The source caption: the analyser's source ("Monitor" for MON), and
        below it the tap unless the source is the monitor. */
    static juce::StringArray getCaption();

    /** The last direction of the bar-mode automatic gain, one for all curves. */
    static bool getLastQuiet() noexcept;
    static void setLastQuiet (bool quiet) noexcept;

    /** Where the automatic gain goes (by default into "local/rta/gain" and
        "local/rta/gain30"); the argument is in dB. */
    std::function<void (float)> onAutoGain;

    juce::Colour backgroundColour { 0xff000000 };
    juce::Colour gridColour { 0xff555555 };
    juce::Colour barColour { 0xff00a0ff };

private:
    void layoutColumns();
    void advance (const int16_t* v);
    void advanceBars (const int16_t* v);
    void advanceImage (const int16_t* v);
    void advanceAutoGain (const int16_t* v);
    void drawGrid (juce::Graphics& g) const;
    void drawCaption (juce::Graphics& g) const;
    void drawBars (juce::Graphics& g) const;
    void allocateImage();
    void composeBaseRow();
    std::vector<int> gridColumns() const;
    void buildPalette();
    void refreshImageColours();
    void writeGain() const;

    DataSource dataSource;
    int columnX[numColumns + 1] {};
    int peak[numColumns];
    int markerHeight[numColumns] {};
    int drawnMarker[numColumns];
    int barHeight[numColumns] {};
    int holdCount[numColumns] {};
    int scale = 0;
    int range = 30;
    int gain = 4608;
    int agcHold = 0;
    int maxGain = 60;
    float opacity = 1.0f;
    bool newData = false;
    bool autoGain = false;
    bool spectrograph = false;
    bool grid = false;
    bool ownBackground = false;
    std::vector<juce::PixelRGB> baseRow;   // background and grid of one composed row

    juce::uint32 palette[paletteSize] {};
    juce::PixelARGB imageColours[paletteSize];   // the palette with the opacity, premultiplied
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrtaCurve)
};
