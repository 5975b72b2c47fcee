/*
 * Runs a CSV file through the checks in order and stops at the first failure, returning a result
 * whose ok flag is still false and whose errorMessage is set. Rows that parse go into three
 * parallel vectors, which are sorted and merged before the point limits are tested. Problems that
 * don't block the import are counted along the way and become one warning text on success.
 */
#include "ui/posteq/CsvCurveValidation.h"

#include "dsp/posteq/CorrectionCurveBlob.h"
#include "dsp/posteq/CurveFileParsers.h"
#include "ui/locale/LocaleManager.h"

#include <algorithm>

namespace
{
juce::String csvCheckText (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

CsvCurveValidation csvCheckFailure (const char* key)
{
    CsvCurveValidation result;
    result.errorMessage = csvCheckText (key);
    return result;
}
} // namespace

CsvCurveValidation validateCurveCsv (const juce::File& file)
{
    using namespace CurveFileParsers;

    // Existence is tested before the extension, so a missing file with another extension is
    // reported as missing. The extension test ignores case, so ".CSV" passes too.
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return csvCheckFailure ("postdspeqpanel_import_file_missing");
    if (!file.hasFileExtension ("csv"))
        return csvCheckFailure ("postdspeqpanel_import_invalid_file");

    // The stage refuses an oversized file unread; the check must neither read it nor let it through.
    juce::MemoryBlock bytes;
    switch (loadCurveFileBytes (file, bytes))
    {
        case FileLoad::tooLarge:
            return csvCheckFailure ("postdspeqpanel_import_load_failed");
        case FileLoad::missing:
            return csvCheckFailure ("postdspeqpanel_import_file_missing");
        case FileLoad::unreadable: // read as an empty text
        case FileLoad::loaded:
            break;
    }

    CsvCurveValidation result;
    const auto lines = decodeCurveLines (bytes.getData(), bytes.getSize());
    std::vector<float> frequencyHz, leftDb, rightDb;
    // The cap only limits the memory reserved up front; a longer file still has all its usable
    // rows collected and is judged after merging.
    const auto reserved = (size_t) std::min (lines.size(), CorrectionCurveBlob::maxPoints);
    frequencyHz.reserve (reserved);
    leftDb.reserve (reserved);
    rightDb.reserve (reserved);

    bool seenNumericRow = false;
    for (const auto& line : lines)
    {
        float f = 0.0f, left = 0.0f, right = 0.0f;
        switch (readColumnRow (line, f, left, right))
        {
            case ColumnRow::blank:
                break;
            case ColumnRow::unreadable:
                // A title line, a numeric row and then a text line give one header row and one
                // ignored row. A refused row also sets the flag, so it ends the header too.
                ++(seenNumericRow ? result.ignoredRows : result.headerRows);
                break;
            case ColumnRow::refused:
                seenNumericRow = true;
                ++result.ignoredRows;
                break;
            case ColumnRow::usable:
                seenNumericRow = true;
                frequencyHz.push_back (f);
                leftDb.push_back (left);
                rightDb.push_back (right);
                ++result.validRows;
                break;
        }
    }

    if (frequencyHz.empty())
    {
        result.errorMessage = csvCheckText ("postdspeqpanel_import_no_valid_rows");
        return result;
    }

    // The stage's own sort and merge (stable, so on equal frequencies the later row wins): only the
    // merges change the count, every row here is already finite and in range.
    CorrectionCurveBlob::normaliseCurvePoints (frequencyHz, leftDb, rightDb);
    // Five accepted rows of which two share a frequency leave four points, so this gives 1.
    result.mergedDuplicates = result.validRows - (int) frequencyHz.size();

    // Both limits apply to the merged count, so duplicates can push a file below the minimum or
    // bring a long one within the maximum. Exactly minPoints or maxPoints passes.
    if (frequencyHz.size() < (size_t) CorrectionCurveBlob::minPoints)
    {
        result.errorMessage = csvCheckText ("postdspeqpanel_import_not_enough_points");
        return result;
    }
    if (frequencyHz.size() > (size_t) CorrectionCurveBlob::maxPoints)
    {
        result.errorMessage = csvCheckText ("postdspeqpanel_import_too_many_points");
        return result;
    }

    juce::StringArray notes;
    if (result.headerRows > 0)
        notes.add (csvCheckText ("postdspeqpanel_import_header_rows") + juce::String (result.headerRows));
    if (result.ignoredRows > 0)
        notes.add (csvCheckText ("postdspeqpanel_import_ignored_rows") + juce::String (result.ignoredRows));
    if (result.mergedDuplicates > 0)
        notes.add (csvCheckText ("postdspeqpanel_import_duplicate_rows") + juce::String (result.mergedDuplicates));
    // After the sort, front and back are the lowest and highest frequency. A curve from 20 to
    // 20000 Hz gets no note; one starting at 25 Hz does.
    if (frequencyHz.front() > 20.0f || frequencyHz.back() < 20000.0f)
        notes.add (csvCheckText ("postdspeqpanel_import_range_warning"));
    if (!notes.isEmpty())
        result.warningText = csvCheckText ("postdspeqpanel_import_warning_prefix") + "\n\n" + notes.joinIntoString ("\n");

    // The vectors are moved out only here, so a failed result carries counts but no curve. The
    // gains come from the left column.
    result.frequencies = std::move (frequencyHz);
    result.gains = std::move (leftDb);
    result.ok = true;
    return result;
}

bool parseCurveNumber (const juce::String& text, float& value)
{
    return CurveFileParsers::parseNumberToken (text, value);
}
