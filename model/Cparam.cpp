/*
 * Holds parameter definitions and the value handling of Cparam. A definition converts between
 * integer steps and engineering values for integer, enum, linear, log, fader/level and string
 * types. Every write goes through assignStep or assignString. These clamp the value, skip an
 * unchanged valid value, record history for local ('N') changes, then call announceAssignment.
 * announceAssignment marks the value valid, notifies the parent through changed(), and posts a
 * record. postWalk climbs from the parameter to the first node that owns a record. parseToken
 * turns text into a value, choosing by type.
 */
#include "model/Cparam.h"
#include "model/ChangeHistory.h"
#include "model/ChangeSink.h"
#include "model/FormatText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
    // Guards every String value buffer; copies are short, so one lock is enough.
    std::mutex stringValueLock;

    // Values are clamped to this limit before conversion, so a huge double never reaches the cast
    // to int.
    constexpr double stepLimit = 1.0e9;   // keeps float-to-int conversions defined

    /** trunc() of a double already known not to be NaN, clamped into int range first. */
    int truncToStep (double x) noexcept
    {
        // The cast truncates toward zero, and callers add 0.5 beforehand. For example, 2.7 + 0.5 =
        // 3.2 gives 3.
        x = std::clamp (x, -stepLimit, stepLimit);
        return static_cast<int> (x);
    }

    int clampStep (int64_t v, const ParamDefinition& d) noexcept
    {
        // min and max allow ranges given in reverse. For example, an Int from 10 down to 5 clamps
        // into 5-10.
        const int lo = std::min (d.minStep, d.maxStep);
        const int hi = std::max (d.minStep, d.maxStep);
        return static_cast<int> (std::clamp<int64_t> (v, lo, hi));
    }

    // Copies at most capacity - 1 characters, always adds a terminating NUL when capacity is
    // positive, and returns the number of characters copied.
    int copyText (char* out, int capacity, const char* text) noexcept
    {
        if (capacity <= 0)
            return 0;
        int n = 0;
        while (n < capacity - 1 && text[n] != 0)
        {
            out[n] = text[n];
            ++n;
        }
        out[n] = 0;
        return n;
    }

    void postWalk (Cparam* p, char code)
    {
        // The walk starts at the parameter itself, so a parameter with its own code posts its own
        // record. Parameters with code 0 and transparent nodes are passed over. If no node
        // qualifies before the root, nothing is posted.
        for (Cnode* x = p; x != nullptr; x = x->getParent())
        {
            const uint32_t own = x->getNotifyCode();

            if (own != 0 && own != Cnode::transparentNotify)
            {
                auto record = ChangeRecord::fromCode (own, x->getNotifyPayload());
                // A received change turns a stored 'N' record into an 'I' record, so the same code
                // serves both directions.
                if (code == 'I' && record.code == 'N')
                    record.code = 'I';
                postRecord (record, true);
                return;
            }

            if (own == 0 && ! x->isParam())
            {
                // Without an own code, the record names the nearest group's kind and index
                // together with the parameter that changed.
                postRecord (ChangeRecord::make (code, x->getKind(), x->getIndex(), p), true);
                return;
            }
        }
    }
}

//==============================================================================
ParamDefinition ParamDefinition::integer (int lowest, int highest, const char* format) noexcept
{
    ParamDefinition d;
    d.type = ParamType::Int;
    d.minStep = lowest;
    d.maxStep = highest;
    d.format = format;
    return d;
}

ParamDefinition ParamDefinition::enumeration (const char* const* words, int count) noexcept
{
    ParamDefinition d;
    d.type = ParamType::Enum;
    d.maxStep = count - 1;
    d.words = words;
    return d;
}

ParamDefinition ParamDefinition::number (float low, float high, int count, const char* format, int unit) noexcept
{
    ParamDefinition d;
    d.format = format;
    d.unit = unit;

    // A format that starts with '#' selects Fader or Level. count is then the number of steps, low
    // and high are not used, and the unit is always dB.
    if (format[0] == '#')
    {
        if (format[1] == 'f')
            d.type = ParamType::Fader;
        else if (format[1] == 'l')
            d.type = ParamType::Level;
        else
            std::abort();   // a catalogue error, never input

        d.maxStep = count - 1;
        d.unit = Unit::dB;
    }
    else if (count > 0)
    {
        // A positive count means that many evenly spaced steps. For example, 0.5 to 3.0 with count
        // 25001 gives steps of 0.0001.
        d.type = ParamType::Linear;
        d.maxStep = count - 1;
        d.low = low;
        d.high = high;
    }
    else
    {
        // A negative count selects a log scale with -count steps, and high then holds the natural
        // log of the ratio per step. For example, 20 to 20000 with count -101 gives maxStep 100
        // and a per-step value of ln(1000) / 100 ≈ 0.069, so step 50 is about 632.
        d.type = ParamType::Log;
        d.maxStep = -count - 1;
        d.low = low;
        const float ratio = high / low;
        d.high = d.maxStep > 0 ? std::log (ratio) / static_cast<float> (d.maxStep) : 0.0f;
    }

    return d;
}

ParamDefinition ParamDefinition::string (int maxLength) noexcept
{
    ParamDefinition d;
    d.type = ParamType::String;
    d.maxStep = maxLength;
    return d;
}

int ParamDefinition::numPositions() const noexcept
{
    switch (type)
    {
        // The absolute value covers reversed Int ranges. For a String, maxStep is the maximum text
        // length.
        case ParamType::Int:    return std::abs (maxStep - minStep) + 1;
        case ParamType::String: return maxStep;
        default:                return maxStep + 1;
    }
}

float ParamDefinition::valueOf (int s) const noexcept
{
    const double m = maxStep;

    switch (type)
    {
        case ParamType::Int:
        case ParamType::Enum:
            return static_cast<float> (s);

        case ParamType::Linear:
            if (maxStep == 0)
                return low;
            // For example, guiscale (low 0.5, high 3.0, maxStep 25000) at step 5000 gives 0.5 +
            // 2.5 × 0.2 = 1.0.
            return static_cast<float> (double (low) + (double (high) - double (low)) * s / m);

        case ParamType::Log:
            return static_cast<float> (double (low) * std::exp (double (high) * s));

        case ParamType::Fader:
        case ParamType::Level:
        {
            // The fader curve has four linear segments, with breaks at n/2, n/4 and n/16. For
            // example, with n = 1024, step 512 is about -9.98 dB, step 767 is about -0.01 dB, step
            // 1023 is +10 dB, and step 0 is -144.
            const int n = maxStep + 1;
            if (maxStep == 0) return -144.0f;
            if (s >= n / 2)   return static_cast<float> (40.0 * s / m - 30.0);
            if (s >= n / 4)   return static_cast<float> (80.0 * s / m - 50.0);
            if (s >= n / 16)  return static_cast<float> (160.0 * s / m - 70.0);
            if (s != 0)       return static_cast<float> (480.0 * s / m - 90.0);
            return -144.0f;
        }

        default:
            return 0.0f;
    }
}

bool ParamDefinition::stepFor (double x, int& result) const noexcept
{
    // A NaN gives no step, so the callers leave the value unchanged.
    if (std::isnan (x))
        return false;

    const double m = maxStep;

    switch (type)
    {
        case ParamType::Int:
        case ParamType::Enum:
            // Adding 0.5 before truncating rounds to the nearest step. For example, 1.6 becomes 2.
            result = truncToStep (x + 0.5);
            return true;

        case ParamType::Linear:
            // A range with equal ends maps every input to step 0.
            result = high == low ? 0 : truncToStep ((x - low) * m / (double (high) - double (low)) + 0.5);
            return true;

        case ParamType::Log:
        {
            const float ratio = static_cast<float> (x / low);
            // A ratio that is zero, negative or NaN, or a scale with no steps, has no logarithm.
            if (! (ratio > 0.0f) || high == 0.0f)
            {
                // No logarithm: the end nearest the input. A descending range
                // (EQ Q, 10 down to 0.3) has its smallest value at maxStep.
                const double first = valueOf (minStep);
                const double last = valueOf (maxStep);
                const bool belowMiddle = x < (first + last) / 2.0;
                // In an ascending range, an input below the middle picks minStep. In a descending
                // range, the same input picks maxStep.
                result = belowMiddle == (last < first) ? maxStep : minStep;
                return true;
            }
            result = truncToStep (double (std::log (ratio)) / high + 0.5);
            return true;
        }

        case ParamType::Fader:
        case ParamType::Level:
            // This is the inverse of the fader curve in valueOf. For example, 0 dB with maxStep
            // 1023 gives 1023 × 30 / 40 + 0.5 = 767.75, which is step 767.
            if (x >= -10.0)      result = truncToStep (m * (x + 30.0) / 40.0 + 0.5);
            else if (x >= -30.0) result = truncToStep (m * (x + 50.0) / 80.0 + 0.5);
            else if (x >= -60.0) result = truncToStep (m * (x + 70.0) / 160.0 + 0.5);
            else if (x > -90.0)  result = truncToStep (m * (x + 90.0) / 480.0 + 0.5);
            else                 result = 0;
            return true;

        default:
            return false;
    }
}

//==============================================================================
Cparam::Cparam (const char* nodeName, int32_t nodeIndex, const ParamDefinition& d)
    : Cnode (nodeName, d.type, nodeIndex), ownDefinition (d), definition (&ownDefinition)
{
    // The start value is step 0 clamped into the range. For example, an Int from 5 to 10 starts at
    // 5.
    step.store (clampStep (0, d), std::memory_order_relaxed);

    if (d.type == ParamType::String)
    {
        // The buffer has room for maxStep characters plus the NUL, and it is zeroed, so the text
        // starts empty.
        text.reset (new char[static_cast<size_t> (std::max (d.maxStep, 0)) + 1]);
        std::memset (text.get(), 0, static_cast<size_t> (std::max (d.maxStep, 0)) + 1);
    }
}

Cparam::~Cparam() = default;

Cparam* Cparam::newInt (const char* n, int32_t i, int lowest, int highest, const char* format)
{
    return new Cparam (n, i, ParamDefinition::integer (lowest, highest, format));
}

Cparam* Cparam::newEnum (const char* n, int32_t i, const char* const* words, int count)
{
    return new Cparam (n, i, ParamDefinition::enumeration (words, count));
}

Cparam* Cparam::newNumber (const char* n, int32_t i, float low, float high, int count, const char* format, int unit)
{
    return new Cparam (n, i, ParamDefinition::number (low, high, count, format, unit));
}

Cparam* Cparam::newString (const char* n, int32_t i, int maxLength)
{
    return new Cparam (n, i, ParamDefinition::string (maxLength));
}

void Cparam::changed()
{
    if (auto* p = getParent())
    {
        // The parent's changed() runs before childChanged, and childChanged receives this
        // parameter's index.
        p->changed();
        p->childChanged (getIndex());
    }
}

void Cparam::setInitialStep (int initialStep) noexcept
{
    step.store (clampStep (initialStep, getDefinition()), std::memory_order_relaxed);
}

// The new definition is stored as a pointer and is not copied. The kind follows the new type. The
// step goes back to 0 clamped, and valid is cleared, so that the next assignment posts even when
// it gives the same step.
void Cparam::redefine (const ParamDefinition* d) noexcept
{
    definition.store (d, std::memory_order_release);
    kind.store (d->type, std::memory_order_relaxed);
    step.store (clampStep (0, *d), std::memory_order_relaxed);
    valid.store (false, std::memory_order_relaxed);
}

//==============================================================================
void Cparam::announceAssignment (char code)
{
    // valid is set before the notifications, so handlers already see the parameter as valid.
    valid.store (true, std::memory_order_relaxed);
    changed();

    if (code == 'I')
        postReceived (this);
    else
        postChange (this);
}

bool Cparam::assignStep (int newStep, char code)
{
    const auto& d = getDefinition();
    // The value is clamped before the comparison. For example, an on/off switch at 1 given
    // setStep(5) clamps to 1 and counts as no change.
    const int v = clampStep (newStep, d);

    if (v == getStep() && isValid())
        return false;

    // Only local changes reach the history. Received values never do.
    if (code == 'N')
        if (auto* history = getChangeHistory())
            history->aboutToChange (*this);

    step.store (v, std::memory_order_relaxed);
    announceAssignment (code);
    return true;
}

bool Cparam::assignString (const char* newText, int length, char code)
{
    const auto& d = getDefinition();
    if (d.type != ParamType::String || text == nullptr)
        return false;

    // Text longer than the maximum is cut to maxStep characters, and a negative length counts as
    // empty.
    const int n = std::clamp (length, 0, d.maxStep);

    // Before the value lock: the history reads the old text.
    if (code == 'N')
        if (auto* history = getChangeHistory())
            history->aboutToChange (*this);

    {
        const std::lock_guard<std::mutex> lock (stringValueLock);
        char* value = text.get();
        // The text counts as the same only if it matches all n characters and the old text also
        // ends at n.
        bool same = value[n] == 0;
        for (int i = 0; same && i < n; ++i)
            same = value[i] == newText[i];

        if (same && isValid())
            return false;

        if (n > 0)
            std::memcpy (value, newText, static_cast<size_t> (n));
        value[n] = 0;
    }

    // The announcement runs after the lock is released. A handler that reads the text back through
    // getString or formatValue therefore does not lock the non-recursive mutex a second time.
    announceAssignment (code);
    return true;
}

void Cparam::setStep (int newStep) { assignStep (newStep, 'N'); }
void Cparam::receiveStep (int newStep) { assignStep (newStep, 'I'); }

void Cparam::setString (const char* newText, int length) { assignString (newText, length, 'N'); }
void Cparam::receiveString (const char* newText, int length) { assignString (newText, length, 'I'); }

void Cparam::receiveNormalised (float x)
{
    if (std::isnan (x))
        return;
    // x is scaled by maxStep + 0.5 and truncated, so x = 1 still reaches the top step. For
    // example, with maxStep 1023, x = 1 gives 1023 and x = 0.5 gives 511.
    const float f = static_cast<float> (getMaxStep()) + 0.5f;
    receiveStep (truncToStep (double (x) * double (f)));
}

void Cparam::setValue (float engineeringValue)
{
    int s = 0;
    // A value with no step (NaN, or a type stepFor does not handle) leaves the parameter
    // unchanged.
    if (getDefinition().stepFor (engineeringValue, s))
        setStep (s);
}

float Cparam::getValue() const noexcept { return getDefinition().valueOf (getStep()); }

// Any nonzero step becomes 0, and step 0 becomes 1, which setStep then clamps into the range.
void Cparam::toggle() { setStep (getStep() != 0 ? 0 : 1); }

void Cparam::nudge (int delta)
{
    // The sum is formed in 64 bits so a large delta cannot overflow. setStep then clamps the
    // result into the parameter's range.
    setStep (static_cast<int> (std::clamp<int64_t> (int64_t (getStep()) + delta, INT32_MIN, INT32_MAX)));
}

int Cparam::numPositions() const noexcept { return getDefinition().numPositions(); }

float Cparam::getNormalised() const noexcept
{
    const int m = getMaxStep();
    // A definition with maxStep 0 reads as 0 instead of dividing by zero.
    return m == 0 ? 0.0f : static_cast<float> (getStep()) / static_cast<float> (m);
}

//==============================================================================
int Cparam::formatValue (char* out, int capacity) const { return formatStep (getStep(), out, capacity); }

int Cparam::formatStep (int s, char* out, int capacity) const
{
    if (out == nullptr || capacity <= 0)
        return 0;

    const auto& d = getDefinition();
    // The step is clamped first, so an out-of-range step prints as the nearest end of the range.
    s = clampStep (s, d);

    switch (d.type)
    {
        case ParamType::Int:
            return formatText (out, capacity, d.format, s);

        case ParamType::Enum:
            return copyText (out, capacity, (s >= 0 && s <= d.maxStep && d.words != nullptr) ? d.words[s] : "");

        case ParamType::Linear:
        case ParamType::Log:
            return formatText (out, capacity, d.format, double (d.valueOf (s)));

        case ParamType::String:
        {
            const std::lock_guard<std::mutex> lock (stringValueLock);
            return copyText (out, capacity, text.get());
        }

        case ParamType::Fader:
        case ParamType::Level:
        {
            const float v = d.valueOf (s);
            // A value this close to zero prints as "  0.0" instead of a signed zero, and values of
            // -90 or below print "  -oo". Both are five characters wide, like "%+5.1f".
            if (v > -0.01f && v < 0.01f)
                return copyText (out, capacity, "  0.0");
            if (v <= -90.0f)
                return copyText (out, capacity, "  -oo");
            return formatText (out, capacity, "%+5.1f", double (v));
        }

        default:
            out[0] = 0;
            return 0;
    }
}

std::string Cparam::getString() const
{
    const auto& d = getDefinition();

    if (d.type == ParamType::String)
    {
        const std::lock_guard<std::mutex> lock (stringValueLock);
        // The text is copied into the returned string while the lock is held.
        return text.get();
    }

    if (d.type == ParamType::Enum)
    {
        const int s = getStep();
        if (s >= 0 && s <= d.maxStep && d.words != nullptr)
            return d.words[s];
    }

    // Other types, and an enum step with no word, give an empty string.
    return {};
}

bool Cparam::parseValue (const char* token) { return parseValue (token, token != nullptr ? static_cast<int> (std::strlen (token)) : 0); }

bool Cparam::parseValue (const char* token, int length) { return parseToken (token, length, 'N'); }
bool Cparam::receiveValue (const char* token, int length) { return parseToken (token, length, 'I'); }
bool Cparam::parseQuotedValue (const char* token, int length) { return parseToken (token, length, 'N', true); }
bool Cparam::receiveQuotedValue (const char* token, int length) { return parseToken (token, length, 'I', true); }

bool Cparam::parseToken (const char* token, int length, char code, bool quoted)
{
    if (token == nullptr || length < 0)
        length = 0;

    // An unquoted token that starts with a backslash is reported as read but changes nothing. The
    // quoted entries skip this test, so such text is stored as it is.
    if (! quoted && length > 0 && token[0] == '\\')
        return true;   // placeholder: keep the current value

    const auto& d = getDefinition();

    switch (d.type)
    {
        case ParamType::Int:
        {
            int v = 0;
            if (parseInteger (token, length, &v) < 1)
                return false;
            assignStep (v, code);
            return true;
        }

        case ParamType::Enum:
        {
            // "#n" sets step n directly, and assignStep clamps it. For example, "#7" on a two-word
            // enum gives step 1.
            if (length > 0 && token[0] == '#')
            {
                // The step itself; a lone "#" reads as no digits, step 0.
                int v = 0;
                parseInteger (token + 1, length - 1, &v);
                assignStep (v, code);
                return true;
            }

            // A word must match the whole token, with exact case, so "on" does not select "ON".
            for (int i = 0; i <= d.maxStep && d.words != nullptr; ++i)
            {
                const char* w = d.words[i];
                if (std::strlen (w) == static_cast<size_t> (length) && std::memcmp (w, token, static_cast<size_t> (length)) == 0)
                {
                    assignStep (i, code);
                    return true;
                }
            }
            return false;
        }

        case ParamType::Fader:
        case ParamType::Level:
            // "-oo" selects step 0 before any number is parsed.
            if (length >= 3 && std::strncmp (token, "-oo", 3) == 0)
            {
                assignStep (0, code);
                return true;
            }
            [[fallthrough]];

        case ParamType::Linear:
        case ParamType::Log:
        {
            float v = 0.0f;
            if (parseNumber (token, length, &v) < 1)
                return false;
            int s = 0;
            if (d.stepFor (v, s))
                assignStep (s, code);
            return true;
        }

        case ParamType::String:
            // A string token is always reported as read, whether or not the text changed.
            assignString (token, length, code);
            return true;

        default:
            return false;
    }
}

//==============================================================================
void postChange (Cparam* p) { postWalk (p, 'N'); }
// postChange and postReceived are the two entry points into postWalk. They differ only in the
// record code, 'N' for a local change and 'I' for a received one.
void postReceived (Cparam* p) { postWalk (p, 'I'); }
