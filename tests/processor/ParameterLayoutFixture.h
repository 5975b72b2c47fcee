#pragma once

// Reads tests/fixtures/processor/parameter_layout.tsv: the expected host view of every parameter of
// both trees, one row a parameter in host order, written from the product's parameter table.

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

struct ExpectedParameter
{
    int index = 0; // host index + 1
    juce::String id, name;
    juce::String flavour; // F, MF, NF, B, MB, NB, NMB, C, MC, NC, NMC, I; PMB, PMC in the EQ tree
    int versionHint = 0;
    double minimum = 0, maximum = 0, step = 0, skew = 1, defaultValue = 0, normalisedDefault = 0;
    juce::StringArray choices;

    bool isFloat() const { return flavour == "F" || flavour == "MF" || flavour == "NF"; }
    bool isBool() const { return flavour.endsWith ("B"); }
    bool isChoice() const { return flavour.endsWith ("C"); }
    bool isInt() const { return flavour == "I"; }
    bool isAutomatable() const { return !flavour.startsWith ("N"); }
    bool isMeta() const { return flavour.contains ("M"); }
};

inline std::vector<ExpectedParameter> loadExpectedParameters()
{
    const auto file = juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("processor/parameter_layout.tsv");
    juce::StringArray lines;
    file.readLines (lines);

    std::vector<ExpectedParameter> rows;
    for (const auto& line : lines)
    {
        if (line.isEmpty() || line.startsWith ("#"))
            continue;

        const auto cells = juce::StringArray::fromTokens (line, "\t", {});
        jassert (cells.size() == 12);
        ExpectedParameter row;
        row.index = cells[0].getIntValue();
        row.id = cells[1];
        row.name = cells[2];
        row.flavour = cells[3];
        row.versionHint = cells[4].getIntValue();
        row.minimum = cells[5].getDoubleValue();
        row.maximum = cells[6].getDoubleValue();
        row.step = cells[7].getDoubleValue();
        row.skew = cells[8].getDoubleValue();
        row.defaultValue = cells[9].getDoubleValue();
        row.normalisedDefault = cells[10].getDoubleValue();
        row.choices = juce::StringArray::fromTokens (cells[11], "|", {});
        rows.push_back (row);
    }
    return rows;
}

inline std::map<juce::String, ExpectedParameter> expectedParametersById()
{
    std::map<juce::String, ExpectedParameter> byId;
    for (const auto& row : loadExpectedParameters())
        byId[row.id] = row;
    return byId;
}
