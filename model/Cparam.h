#pragma once

#include "model/Cnode.h"

#include <atomic>
#include <string>

/** The definition of a parameter: type, range and display. Immutable once
    published, so a reader that loads it once sees a consistent set even while
    an effect parameter is being redefined on another thread. */
struct ParamDefinition
{
    int32_t type = ParamType::Int;
    int32_t minStep = 0;
    int32_t maxStep = 0;         // positions - 1; Enum: words - 1; Int: highest value; String: max length
    float low = 0.0f;            // Linear, Log: value at step 0
    float high = 0.0f;           // Linear: value at maxStep; Log: per-step exponent
    const char* format = "";     // Int, Linear, Log, Fader, Level
    const char* const* words = nullptr;  // Enum
    int32_t unit = Unit::none;

    static ParamDefinition integer (int lowest, int highest, const char* format = "%d") noexcept;
    static ParamDefinition enumeration (const char* const* words, int count) noexcept;
    /** Fader ("#f"), Level ("#l"), Linear (count > 0) or Log (count <= 0, -count positions).
        A format of '#' followed by anything but 'f' or 'l' is a programming error. */
    static ParamDefinition number (float low, float high, int count, const char* format, int unit) noexcept;
    static ParamDefinition string (int maxLength) noexcept;

    /** Engineering value of a step (rounded to float). */
    float valueOf (int step) const noexcept;
    /** Inverse law: the step for an engineering value, unclamped. False for NaN
        and for types without an inverse (String); the caller leaves the value. */
    bool stepFor (double value, int& step) const noexcept;
    int numPositions() const noexcept;
};

/** A typed leaf parameter. Its value is an integer step in [minStep, maxStep];
    everything else (engineering value, OSC float, text) is derived on demand.

    Written by the GUI thread and the queue thread without a tree lock: the step
    is a relaxed atomic, String values are copied under a small lock. */
class Cparam : public Cnode
{
public:
    Cparam (const char* name, int32_t index, const ParamDefinition& definition);
    ~Cparam() override;

    static Cparam* newInt (const char* name, int32_t index, int lowest, int highest, const char* format = "%d");
    static Cparam* newEnum (const char* name, int32_t index, const char* const* words, int count);
    template <size_t N>
    static Cparam* newEnum (const char* name, int32_t index, const char* const (&words)[N])
    {
        return newEnum (name, index, words, static_cast<int> (N));
    }
    static Cparam* newNumber (const char* name, int32_t index, float low, float high, int count,
                              const char* format, int unit = Unit::none);
    static Cparam* newString (const char* name, int32_t index, int maxLength);

    /** Tells the parent: its changed(), then its childChanged(index). */
    void changed() override;

    /** Writes the display text without unit (capacity includes the NUL) and
        returns its length. */
    virtual int formatValue (char* out, int capacity) const;
    /** The display text the parameter would show at another step (clamped);
        String parameters show their value. Nothing is assigned. */
    int formatStep (int step, char* out, int capacity) const;
    /** String: the value; Enum: the current word; otherwise empty. */
    virtual std::string getString() const;
    /** Sets the value from one text token (see the value laws); false when the
        token cannot be read, leaving the value unchanged. */
    virtual bool parseValue (const char* text, int length);
    bool parseValue (const char* text);
    /** As parseValue, but the value counts as received from the mixer: it posts
        'I' and is never sent back. */
    bool receiveValue (const char* text, int length);
    /** parseValue and receiveValue for a token that stood in double quotes: it is
        always a value, so a leading '\' is kept ("\Kick" is a name). Only a bare
        token starting with '\' keeps the current value. */
    bool parseQuotedValue (const char* text, int length);
    bool receiveQuotedValue (const char* text, int length);
    virtual void nudge (int delta);

    /** The single local assignment path: clamps, and when the step differs (or the
        parameter was never assigned) stores it, calls changed() and posts an 'N'
        record. GUI thread or queue thread. */
    void setStep (int newStep);
    void setValue (float engineeringValue);
    float getValue() const noexcept;
    void toggle();
    int numPositions() const noexcept;
    /** step / maxStep, the float sent to the mixer; 0 for a single position. */
    float getNormalised() const noexcept;

    /** Sets the step a parameter starts with (clamped) without assigning it:
        valid stays clear and nothing is posted. Catalogue construction only. */
    void setInitialStep (int initialStep) noexcept;

    /** Local assignment of a String value (first min(length, maxLength) bytes). */
    void setString (const char* text, int length);

    /** Received from the mixer: assign without clamping surprises and post 'I'. */
    void receiveStep (int newStep);
    void receiveNormalised (float x);
    void receiveString (const char* text, int length);

    int32_t getStep() const noexcept { return step.load (std::memory_order_relaxed); }
    const ParamDefinition& getDefinition() const noexcept { return *definition.load (std::memory_order_acquire); }
    int32_t getType() const noexcept { return getDefinition().type; }
    int32_t getMinStep() const noexcept { return getDefinition().minStep; }
    int32_t getMaxStep() const noexcept { return getDefinition().maxStep; }
    int32_t getUnit() const noexcept { return getDefinition().unit; }
    bool isValid() const noexcept { return valid.load (std::memory_order_relaxed); }
    bool isNoCopy() const noexcept { return noCopy; }
    void setNoCopy (bool shouldSkip = true) noexcept { noCopy = shouldSkip; }

    static constexpr int maxTextLength = 96;

protected:
    /** Publishes a new definition (it must outlive the parameter), resets the step
        to 0 and clears valid. Used by effect parameters on a type change. */
    void redefine (const ParamDefinition* newDefinition) noexcept;

private:
    bool assignStep (int newStep, char code);
    bool assignString (const char* text, int length, char code);
    bool parseToken (const char* text, int length, char code, bool quoted = false);
    /** After a new value: valid, the change hook, and the record of code. */
    void announceAssignment (char code);

    ParamDefinition ownDefinition;
    std::atomic<const ParamDefinition*> definition;
    std::atomic<int32_t> step { 0 };
    std::atomic<bool> valid { false };
    bool noCopy = false;
    std::unique_ptr<char[]> text;   // String value, maxStep + 1 bytes
};

/** Posts the record of a local change ('N') or of a received value ('I'). */
void postChange (Cparam* p);
void postReceived (Cparam* p);
