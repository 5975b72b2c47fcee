#pragma once

// Readers of correction-curve text files: plain columns (frequency, gain, optional right-ear gain),
// parametric "Preamp:"/"Filter" lines evaluated into a 512-point curve, and "GraphicEQ:" lines.
// Pure functions on the caller's thread; numbers are read independently of the process locale, and
// a number is read whole or not at all. The file's bytes are decoded (UTF-8, UTF-16 with its
// byte-order mark, else Windows-1252) before any string function sees them.

#include <juce_core/juce_core.h>

#include <vector>

namespace CurveFileParsers
{
/** Highest point frequency a file may give (Hz). */
static constexpr float maxPointFrequencyHz = 24000.0f;
/** Parametric filters are evaluated at this rate whatever rate the stage runs at. */
static constexpr double parametricReferenceRate = 48000.0;
static constexpr int parametricCurvePoints = 512;
static constexpr double parametricLowHz = 20.0;
static constexpr double parametricHighHz = 20000.0;
/** 1/sqrt(2) as a 32-bit float: Q of a filter line without one. */
static constexpr float defaultQ = 0.70710677f;
/** Files larger than this are refused unread: a curve of 65536 points is far smaller. */
static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;
/** Gains a point may carry (dB): beyond them a curve is no correction (a measurement's raw level,
    a typing error) and the designs cannot follow it; -100 dB is the designs' own floor. */
static constexpr float maxPointGainDb = 60.0f;
static constexpr float minPointGainDb = -100.0f;

struct CurvePoints
{
    std::vector<float> frequencyHz, leftDb, rightDb;
    /** Rows, "GraphicEQ:" entries and points refused (not blank lines or comments). */
    int skipped = 0;
};

/** One normalised second-order filter (a0 = 1). */
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** A number with "." as decimal point, optionally followed by blanks or tabs only; finite. */
bool parseNumberToken (const juce::String& text, float& value);

/** What one line of a column file holds for the column reader. */
enum class ColumnRow
{
    blank,      // empty, or a comment (first character "#" or "/"): counts nowhere
    unreadable, // fewer than two fields, or the first two are not numbers
    refused,    // numbers, but a point the limits refuse (frequency, gains, a bad right-ear field)
    usable
};

/** Reads one line as the column reader does: fields split at commas, tabs and blanks (text in
    double quotes stays one field, quotes included); in a row holding a tab, a comma between digits
    is the decimal mark. The right-ear gain is the left one when the row has two fields. */
ColumnRow readColumnRow (const juce::String& line, float& frequencyHz, float& leftDb, float& rightDb);

/** The lines of a curve file's bytes, decoded as the import decodes them (LF, CR LF or CR end a line). */
juce::StringArray decodeCurveLines (const void* data, size_t size);

enum class FileLoad
{
    loaded,
    missing,   // no path, no such file, or a folder
    tooLarge,  // above maxFileBytes: refused without reading it
    unreadable
};

/** The whole of a curve file as the import reads it; never reads more than maxFileBytes + 1 bytes,
    so a file that grows after its size was looked at is refused too. */
FileLoad loadCurveFileBytes (const juce::File& file, juce::MemoryBlock& bytes);

/** Appends a point per usable "frequency, gain[, right gain]" line (comma, tab or blank separated;
    in a row holding a tab, a comma between digits is the decimal mark). A row whose first three
    fields are not all whole numbers is refused and counted. */
void parseCurveColumns (const juce::StringArray& lines, CurvePoints& points);

/** Appends the "frequency gain" pairs after the first ":" of a line, separated by ";" (a comma
    between digits is the decimal mark); refused entries are counted. */
bool parseGraphicEqLine (const juce::String& line, CurvePoints& points);

/** Turns "Preamp:" and "Filter ... ON <type> Fc <f> Gain <g> [Q <q>]" lines into a 512-point curve
    (left gains only). False, with the points untouched, when no filter was accepted. */
bool parseParametricFilterText (const juce::StringArray& lines, std::vector<float>& frequencyHz, std::vector<float>& gainDb);

/** Peaking (PK, PEQ) and shelving (LS, LSC, LOW_SHELF, LOWSHELF, HS, HSC, HIGH_SHELF, HIGHSHELF)
    filters of the Audio EQ Cookbook at 48 kHz; false for other types or out-of-range values. */
bool designParametricBiquad (const juce::String& type, float fc, float gainDb, float q, BiquadCoefficients& out);

/** Reads a curve file as the import does: csv files (or any file when columnsOnly) as columns; others as parametric text, else
    "GraphicEQ:" lines, else columns. Points with gains outside minPointGainDb .. maxPointGainDb are
    refused. True with normalised points (2 .. 65536) ready to store. */
bool readCurveFile (const juce::File& file, CurvePoints& points, bool columnsOnly = false);

/** readCurveFile on a file's bytes: columns only when columnsOnly, else the syntaxes in order. */
bool readCurveBytes (const void* data, size_t size, bool columnsOnly, CurvePoints& points);
} // namespace CurveFileParsers
