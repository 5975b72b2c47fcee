#pragma once

// The EQ panel's own look at a ".csv" correction file before the EQ stage imports it: whether it
// holds a usable frequency response, and which notes the user should see. It reads rows exactly as
// the stage's column reader does, so the notes describe what the stage will install.

#include <juce_core/juce_core.h>

#include <vector>

struct CsvCurveValidation
{
    bool ok = false;
    std::vector<float> frequencies; // Hz, ascending, after merging
    std::vector<float> gains;       // dB, one per kept frequency
    juce::String errorMessage;      // translated reason when not ok
    juce::String warningText;       // translated notes when ok (empty when there are none)
    int validRows = 0;              // rows accepted before merging
    int headerRows = 0;             // unreadable rows before the first readable one
    int ignoredRows = 0;            // unreadable rows after it, plus readable rows out of range
    int mergedDuplicates = 0;       // accepted rows folded into an earlier frequency
};

/** Reads the whole file on the caller's thread; installs nothing. */
CsvCurveValidation validateCurveCsv (const juce::File& file);

/** One field as a number, locale-free; false when the field is not a number. */
bool parseCurveNumber (const juce::String& text, float& value);
