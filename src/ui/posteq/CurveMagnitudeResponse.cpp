#include "ui/posteq/CurveMagnitudeResponse.h"

void computeMagnitudeResponse (const std::vector<float>& impulseResponse, double sampleRate,
                               std::vector<float>& frequencies, std::vector<float>& magnitudesDb)
{
    (void) impulseResponse;
    (void) sampleRate;
    frequencies.clear();
    magnitudesDb.clear();
}
