#include "services/InstallerVerifier.h"

namespace
{
/** Installers are signed for a platform whose trust verification does not exist here, so no
    signature can be shown to hold: every file stays unopened. */
class NoTrustInstallerVerifier final : public InstallerVerifier
{
public:
    Verdict verify (const juce::File&) override { return Verdict::rejected; }
};
} // namespace

std::shared_ptr<InstallerVerifier> InstallerVerifier::platform()
{
    static const std::shared_ptr<InstallerVerifier> shared = std::make_shared<NoTrustInstallerVerifier>();
    return shared;
}
