#include "ui/posteq/CsvCurveValidation.h"

CsvCurveValidation validateCurveCsv (const juce::File& file)
{
    juce::ignoreUnused (file);
    return {};
}

bool parseCurveNumber (const juce::String& text, float& value)
{
    juce::ignoreUnused (text, value);
    return false;
}
