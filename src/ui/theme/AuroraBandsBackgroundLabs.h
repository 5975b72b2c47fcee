#pragma once

// The "aurora B" background: the bands in fixed slate greys and violet on black. No theme changes
// it. Message thread.

#include "AuroraBandsBackground.h"

class AuroraBandsBackgroundLabs : public AuroraBandsBackground
{
public:
    explicit AuroraBandsBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
