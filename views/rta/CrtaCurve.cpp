/*
 * Draws the 100-column spectrum as bars with peak markers or as a spectrograph image that scrolls
 * upwards, and can run an automatic gain that reports its value in dB through onAutoGain.
 * markNewData only sets a flag. The next paint pulls the buffer from dataSource once and calls
 * advance, which updates either the bar and marker state or the newest image row, then the gain.
 * setScale and resized fill columnX and scale, which every later step reads. allocateImage and
 * composeBaseRow prepare the image and, when the curve paints its own background, the
 * background-and-grid row each image row is built on.
 */
#include "views/rta/CrtaCurve.h"
#include "app/controls/DefaultLookAndFeel.h"

#include "model/Clocal.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/Model.h"
#include "model/WordLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    // Shared by every curve in the process: the bar-mode automatic gain compares each update's
    // direction with it and starts a hold when the direction flips.
    bool lastQuiet = false;

    constexpr juce::uint32 markerColour = 0xff80ffff;
    constexpr int monitorSource = 32;
    constexpr int holdUnitMs = 1000;
    constexpr int updateMs = 50;

    int peakHoldSeconds()
    {
        // Returns 0, which turns peak hold off, when the root, its prefs or their rta node is
        // missing.
        const auto* root = getMixerRoot();
        return root != nullptr && root->prefs != nullptr && root->prefs->rta != nullptr
                   ? root->prefs->rta->peakhold->getStep() : 0;
    }

    /** (level x scale) >> 15 in 64 bits, arithmetic shift (floor). */
    int scaled (juce::int64 level, int scale) noexcept
    {
        const juce::int64 product = level * (juce::int64) scale;
        // Rounds towards minus infinity for negative products: -1 gives -((1 + 32767) >> 15) = -1,
        // and -32769 gives -2. With scale = height * 128 / range, a level of -7680 (-30 dB) at
        // height 300 and range 30 gives -7680 * 1280 >> 15 = -300.
        const juce::int64 shifted = product >= 0 ? (product >> 15) : -((-product + 32767) >> 15);
        // Clamped to half the int range so that adding the component height to the result cannot
        // overflow.
        return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2, shifted);
    }

    /** The palette index of a level after gain: 30 dB below 0 dB over 250 entries. */
    int paletteIndex (juce::int64 level) noexcept
    {
        const juce::int64 c = level * 32000 / 30;
        // Floor division, as in scaled(). Level 0 gives index 249, level -3840 (-15 dB) gives -125
        // + 249 = 124, and -7680 (-30 dB) gives -1, which is clamped to 0.
        const juce::int64 floorDiv = c >= 0 ? c / 32768 : -((-c + 32767) / 32768);
        return (int) juce::jlimit<juce::int64> (0, CrtaCurve::paletteSize - 1, floorDiv + CrtaCurve::paletteSize - 1);
    }
}

bool CrtaCurve::getLastQuiet() noexcept { return lastQuiet; }
void CrtaCurve::setLastQuiet (bool quiet) noexcept { lastQuiet = quiet; }

//==============================================================================
CrtaCurve::CrtaCurve()
{
    setName ("CrtaCurve");
    setOpaque (false);
    // The overlay takes no mouse clicks, so they reach the components behind it.
    setInterceptsMouseClicks (false, false);

    // Peaks start at -200 dB so the first real level sets them; -1 means that no marker is drawn.
    std::fill (std::begin (peak), std::end (peak), noPeak);
    std::fill (std::begin (drawnMarker), std::end (drawnMarker), -1);
    // buildPalette must come first, because refreshImageColours reads the palette.
    buildPalette();
    refreshImageColours();

    // Writes the same dB value twice: clamped to 0-60 into gain and to 0-30 into gain30. Does
    // nothing while the local root or its rta node is missing.
    onAutoGain = [] (float dB)
    {
        if (auto* local = getLocalRoot(); local != nullptr && local->rta != nullptr)
        {
            local->rta->gain->setValue (juce::jlimit (0.0f, 60.0f, dB));
            local->rta->gain30->setValue (juce::jlimit (0.0f, 30.0f, dB));
        }
    };
}

void CrtaCurve::buildPalette()
{
    for (int i = 0; i < paletteSize; ++i)
    {
        // The five 50-entry bands go black to blue, blue to cyan, cyan to green, green to yellow
        // and yellow to red; for example i = 25 gives blue 256 * 25 / 50 = 128. Each entry has
        // alpha 0xb0.
        const int blue = i < 50 ? 256 * i / 50 : i < 100 ? 255 : i < 150 ? 256 * (149 - i) / 50 : 0;
        const int green = i < 50 ? 0 : i < 100 ? 256 * (i - 50) / 50 : i < 200 ? 255 : 256 * (249 - i) / 50;
        const int red = i < 150 ? 0 : i < 200 ? 256 * (i - 150) / 50 : 255;
        auto channel = [] (int x) { return (juce::uint32) juce::jlimit (0, 255, x); };
        palette[i] = (0xb0u << 24) | (channel (red) << 16) | (channel (green) << 8) | channel (blue);
    }
    // Entry 0 is fully transparent, so every level that paletteIndex clamps to the bottom leaves
    // the background visible.
    palette[0] = 0;
}

void CrtaCurve::refreshImageColours()
{
    for (int i = 0; i < paletteSize; ++i)
    {
        const auto c = juce::Colour (palette[i]);
        // Premultiplied because the pixels of a JUCE ARGB image are stored premultiplied, and
        // blend() in advanceImage expects a premultiplied source.
        auto p = c.withMultipliedAlpha (opacity).getPixelARGB();
        p.premultiply();
        imageColours[i] = p;
    }
}

//==============================================================================
void CrtaCurve::setScale (int rangeDb, bool newAutoGain, int gainDb, bool drawGridLines)
{
    // At least 1 dB, because layoutColumns divides by the range.
    range = juce::jmax (1, rangeDb);
    layoutColumns();
    // The gain ceiling in dB: a range of 30 dB allows up to 60 dB of gain.
    maxGain = 90 - range;

    // A manual gain is always reloaded from gainDb (18 dB becomes 4608). Switching to automatic
    // keeps the current gain, only clamped, and a call that stays automatic leaves the gain
    // untouched.
    if (! newAutoGain || newAutoGain != autoGain)
    {
        autoGain = newAutoGain;
        if (! autoGain)
            gain = gainDb * 256;
        gain = juce::jlimit (0, maxGain * 256, gain);
    }
    agcHold = 0;
    if (grid != drawGridLines)
    {
        grid = drawGridLines;
        // Only the composed base row depends on the grid. Rows already in the image keep their old
        // grid until they scroll out.
        if (ownBackground)
            composeBaseRow();
    }
}

void CrtaCurve::layoutColumns()
{
    // The float step keeps the 101 edges spread evenly. A width of 250 gives a step of 2.5, so the
    // edges run 0, 2, 5, 7, 10 and the columns alternate between 2 and 3 px.
    const float step = (float) getWidth() / (float) numColumns;
    float s = 0.0f;
    for (int i = 0; i <= numColumns; ++i)
    {
        columnX[i] = (int) s;
        s += step;
    }
    // The number of pixels per dB, times 128; scaled() turns a level in 1/256 dB into pixels with
    // it.
    scale = (int) ((juce::int64) getHeight() * 128 / range);
}

void CrtaCurve::setDataSource (DataSource source)
{
    dataSource = std::move (source);
}

void CrtaCurve::setSpectrograph (bool on)
{
    // Nothing is allocated here: the image follows on the next resized() or allocateImage().
    spectrograph = on;
}

void CrtaCurve::setOpacity (float alpha)
{
    opacity = juce::jlimit (0.0f, 1.0f, alpha);
    // Bars read the opacity when they are drawn, but the spectrograph colours have to be
    // recomputed.
    refreshImageColours();
    repaint();
}

void CrtaCurve::setOwnBackground (bool owns)
{
    ownBackground = owns;
    setOpaque (owns);
    // Dropping the image forces a new one in the new format: RGB when owning the background, ARGB
    // otherwise.
    image = {};
    allocateImage();
    repaint();
}

void CrtaCurve::allocateImage()
{
    // JUCE forbids empty images: no image while either side is zero.
    if (! spectrograph || getWidth() < 1 || getHeight() < 1)
    {
        image = {};
        return;
    }
    const auto format = ownBackground ? juce::Image::RGB : juce::Image::ARGB;
    // Same size and format: the existing image and its history are kept.
    if (image.isValid() && image.getWidth() == getWidth() && image.getHeight() == getHeight() && image.getFormat() == format)
        return;

    image = juce::Image (format, getWidth(), getHeight(), true, juce::SoftwareImageType());
    clearImage();
}

void CrtaCurve::composeBaseRow()
{
    // One pixel per column of the width, background colour with the grid lines. gridColumns
    // returns none when the grid is off or invisible.
    baseRow.assign ((size_t) juce::jmax (0, getWidth()), juce::PixelRGB());
    juce::PixelARGB back (backgroundColour.getPixelARGB()), line (gridColour.getPixelARGB());
    for (auto& p : baseRow)
        p.set (back);
    for (int x : gridColumns())
        baseRow[(size_t) x].set (line);
}

void CrtaCurve::clearImage()
{
    if (! image.isValid())
        return;
    if (! ownBackground)
    {
        // A transparent overlay is cleared to fully transparent pixels.
        image.clear (image.getBounds());
        return;
    }

    composeBaseRow();
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    // Every row starts as the base row, so the image already holds the background and the grid.
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y))->set (baseRow[(size_t) x]);
}

void CrtaCurve::resized()
{
    // columnX and scale come first, because the base row, the image and the later advances read
    // them.
    layoutColumns();
    if (ownBackground)
        composeBaseRow();
    allocateImage();
}

//==============================================================================
void CrtaCurve::paint (juce::Graphics& g)
{
    // Fast path: the image already holds background and grid, so a paint only advances and copies
    // it.
    if (ownBackground && spectrograph && image.isValid())
    {
        // Background and grid are in the composed image.
        if (newData && dataSource)
        {
            // The flag is cleared before advancing, so each spectrum advances once and any other
            // repaint shows the same picture. A null buffer skips the advance.
            newData = false;
            if (const int16_t* v = dataSource())
                advance (v);
        }
        g.drawImageAt (image, 0, 0);
        drawCaption (g);
        return;
    }

    if (ownBackground)
        g.fillAll (backgroundColour);
    if (grid && gridColour != backgroundColour)
        drawGrid (g);
    drawCaption (g);

    // Without a data source only the background, grid and caption appear.
    if (! dataSource)
        return;

    if (newData)
    {
        newData = false;
        if (const int16_t* v = dataSource())
            advance (v);
    }

    if (spectrograph)
    {
        // A zero-sized component has no image, and then nothing is drawn.
        if (image.isValid())
            g.drawImageAt (image, 0, 0);
    }
    else
    {
        drawBars (g);
    }
}

std::vector<int> CrtaCurve::gridColumns() const
{
    std::vector<int> xs;
    if (! grid || gridColour == backgroundColour)
        return xs;

    const float w = (float) getWidth();
    const double span = std::log (1000.0);
    auto lineAt = [&] (int f)
    {
        // x = ln(f / 20) / ln(1000) * width, so 20 Hz falls on 0 and 20 kHz on the width. At a
        // width of 1000, 100 Hz falls on ln 5 / ln 1000 * 1000 = 233. The 10 Hz line falls below 0
        // and is dropped.
        const int x = (int) ((std::log ((double) f) - std::log (20.0)) / span * w);
        if (x >= 0 && x < getWidth())
            xs.push_back (x);
    };
    for (int unit = 10; unit <= 1000; unit *= 10)
        for (int f = unit; f <= 9 * unit; f += unit)
            lineAt (f);
    lineAt (10000);
    return xs;
}

void CrtaCurve::drawGrid (juce::Graphics& g) const
{
    g.setColour (gridColour);
    for (int x : gridColumns())
        g.fillRect (x, 0, 1, getHeight());

    // Only bar mode has horizontal lines: five of them, at each sixth of the height.
    if (! spectrograph)
        for (int i = 1; i <= 5; ++i)
            g.fillRect (2, (int) ((float) getHeight() / 6.0f * (float) i), getWidth() - 4, 1);
}

juce::StringArray CrtaCurve::getCaption()
{
    const auto* root = getMixerRoot();
    if (root == nullptr || root->state == nullptr || root->state->rta == nullptr)
        return {};

    // Source step 32 is the monitor, 0-31 name a channel from the word list, and any other value
    // leaves the first line empty.
    const int source = root->state->rta->source->getStep();
    if (source == monitorSource)
        return { "Monitor" };

    const juce::String name = juce::isPositiveAndBelow (source, monitorSource) ? juce::String (Words::rtaSources[source]) : juce::String();
    return { name, root->state->rta->pos->getStep() != 0 ? "Post" : "Pre" };
}

void CrtaCurve::drawCaption (juce::Graphics& g) const
{
    const auto lines = getCaption();
    if (lines.isEmpty())
        return;

    // A curve exactly 156 px high gets the smaller font and a second line at y 10 instead of 16.
    const bool small = getHeight() == 156;
    g.setColour (gridColour);
    g.setFont (DefaultLookAndFeel::arial (small ? 12.0f : 16.0f, true));
    g.drawText (lines[0], getWidth() - 104, 0, 100, 18, juce::Justification::centredRight, false);
    if (lines.size() > 1)
        g.drawText (lines[1], getWidth() - 104, small ? 10 : 16, 100, 20, juce::Justification::centredRight, false);
}

void CrtaCurve::drawBars (juce::Graphics& g) const
{
    const int h = getHeight();
    const auto bar = barColour.withMultipliedAlpha (opacity);
    const auto marker = juce::Colour (markerColour).withMultipliedAlpha (opacity);

    for (int i = 0; i < numColumns; ++i)
    {
        const int x0 = columnX[i], x1 = columnX[i + 1];
        // A zero-height bar is skipped; the marker is a 1 px line at height drawnMarker.
        if (barHeight[i] > 0)
        {
            g.setColour (bar);
            g.fillRect (x0, h - barHeight[i], x1 - x0, barHeight[i]);
        }
        if (drawnMarker[i] >= 0)
        {
            g.setColour (marker);
            g.fillRect (juce::Rectangle<float> ((float) x0, (float) (h - drawnMarker[i]), (float) (x1 - x0), 1.0f));
        }
    }
}

//==============================================================================
void CrtaCurve::advance (const int16_t* v)
{
    if (spectrograph)
        advanceImage (v);
    else
        advanceBars (v);

    // The gain changes after the draw state is computed, so a new gain first shows on the next
    // update.
    if (autoGain)
        advanceAutoGain (v);
}

void CrtaCurve::advanceBars (const int16_t* v)
{
    const int h = getHeight();
    const int hold = peakHoldSeconds();

    for (int i = 0; i < numColumns; ++i)
    {
        // The level after gain, in 1/256 dB, kept in 64 bits.
        const juce::int64 u = (juce::int64) gain + v[i];
        juce::int64 p = noPeak;

        if (hold > 0)
        {
            // A higher level raises the peak at once and restarts the hold count. Otherwise the
            // count grows each update, and once it reaches hold * 1000 / 50 updates (40 for 2 s)
            // the peak drops by 50 / hold per update (25 for 2 s).
            if (u > peak[i])
            {
                peak[i] = (int) juce::jlimit<juce::int64> (noPeak, std::numeric_limits<int>::max(), u);
                holdCount[i] = 0;
            }
            else
            {
                if (holdCount[i] < std::numeric_limits<int>::max())
                    ++holdCount[i];
                if (holdCount[i] >= hold * holdUnitMs / updateMs && peak[i] > noPeak)
                    peak[i] -= 50 / hold;
            }
            p = peak[i];
        }
        else
        {
            // With hold off the peak just follows the level, and p stays at -200 dB, so the marker
            // clamps to -1.
            peak[i] = (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), u);
        }

        // The new marker height, clamped to -1..h. At h 300 and scale 1280, noPeak gives -2000 px
        // and therefore -1.
        const int m = juce::jlimit (-1, h, h + scaled (p, scale));

        int b = h + scaled (u, scale);
        b = b <= 0 ? 0 : juce::jmin (b, h);
        barHeight[i] = b;

        // The marker drawn is the level reached one update earlier.
        // Hold off draws no marker, not even the one an earlier update left.
        const bool drawMarker = hold > 0 && markerHeight[i] >= 0 && (b < markerHeight[i] || b == 0) && columnX[i + 1] > columnX[i];
        drawnMarker[i] = drawMarker ? markerHeight[i] : -1;
        // Saved for the next update, which is the one that draws it.
        markerHeight[i] = m;
    }
}

void CrtaCurve::advanceImage (const int16_t* v)
{
    if (! image.isValid())
        return;

    const int w = image.getWidth(), h = image.getHeight();
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    // Each row takes the one below it, so the image scrolls up and the newest spectrum goes into
    // the bottom row h - 1.
    if (h >= 2)
        for (int y = 0; y < h - 1; ++y)
            std::memcpy (data.getLinePointer (y), data.getLinePointer (y + 1), (size_t) (w * data.pixelStride));

    auto* row = data.getLinePointer (h - 1);
    // Blending onto the base row is used only when it matches the image width.
    const bool composed = ownBackground && (int) baseRow.size() == w;
    for (int i = 0; i < numColumns; ++i)
    {
        const auto colour = imageColours[paletteIndex ((juce::int64) gain + v[i])];
        const int x1 = juce::jmin (columnX[i + 1], w);
        for (int x = juce::jmax (0, columnX[i]); x < x1; ++x)
        {
            if (composed)
            {
                auto* p = reinterpret_cast<juce::PixelRGB*> (row + x * data.pixelStride);
                p->set (baseRow[(size_t) x]);
                // blend() puts the premultiplied palette colour over the base pixel; palette entry
                // 0 leaves it unchanged.
                p->blend (colour);
            }
            else
            {
                reinterpret_cast<juce::PixelARGB*> (row + x * data.pixelStride)->set (colour);
            }
        }
    }
}

void CrtaCurve::advanceAutoGain (const int16_t* v)
{
    int loudest = silent;
    juce::int64 sum = 0;
    for (int i = 0; i < numColumns; ++i)
    {
        loudest = juce::jmax (loudest, (int) v[i]);
        sum += v[i];
    }

    // c >= 32768 means paletteIndex would pass its top entry: the loudest level after gain is at
    // least 31/256 dB.
    const juce::int64 c = ((juce::int64) gain + loudest) * 32000 / 30;
    if (c >= 32768)
    {
        // The gain is set so that the loudest column sits at 0 dB, then a hold of 10
        // (spectrograph) or 20 (bars) updates starts. This returns before writeGain, so a later
        // update reports the new gain.
        gain = -loudest;
        agcHold = spectrograph ? imageHoldUpdates : barHoldUpdates;
        return;
    }

    if (agcHold > 0)
    {
        --agcHold;
        // During a hold, bar mode writes nothing, while the spectrograph keeps reporting its
        // unchanged gain.
        if (! spectrograph)
            return;
    }
    else
    {
        const juce::int64 average = sum / numColumns;
        // Quiet means the average after gain is below -28 dB (spectrograph) or -24 dB (bars). Each
        // update then moves the gain by 64, i.e. 0.25 dB, within 0..maxGain.
        const bool quiet = average + gain < (spectrograph ? -7168 : -6144);
        if (quiet && gain < maxGain * 256)
            gain += 64;
        if (! quiet && gain > 0)
            gain -= 64;

        // In bar mode a change of direction starts a 20-update hold and is recorded in the value
        // shared by all curves.
        if (! spectrograph && quiet != lastQuiet)
        {
            agcHold = barHoldUpdates;
            lastQuiet = quiet;
        }
    }

    writeGain();
}

void CrtaCurve::writeGain() const
{
    // The gain is reported in dB: 4608 becomes 18.0.
    if (onAutoGain)
        onAutoGain ((float) gain / 256.0f);
}
