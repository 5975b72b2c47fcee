#pragma once

// An in-memory stand-in for the desktop's playback endpoints: a default endpoint and endpoints by
// friendly name, each with a volume and a mute state, and a log of every volume written. Tests
// and gallery pages install it with ScopedOutputEndpointBackEnd. Message thread.

#include "ui/drawers/SystemOutputVolume.h"

#include <map>
#include <optional>
#include <vector>

class FakeOutputEndpoints : public OutputEndpointVolume::BackEnd
{
public:
    struct Endpoint
    {
        float volume = 0.5f;
        bool muted = false;
    };

    struct Write
    {
        juce::String endpoint; // the friendly name, empty for the default endpoint
        float volume;
    };

    /** The default endpoint; none when empty. */
    std::optional<Endpoint> defaultEndpoint = Endpoint{};
    std::map<juce::String, Endpoint> named;
    std::vector<Write> writes;

    std::unique_ptr<OutputEndpointVolume> openByFriendlyName (const juce::String& friendlyName) override
    {
        if (named.count (friendlyName) == 0)
            return nullptr;
        return std::make_unique<Volume> (*this, friendlyName);
    }

    std::unique_ptr<OutputEndpointVolume> openDefault() override
    {
        if (!defaultEndpoint.has_value())
            return nullptr;
        return std::make_unique<Volume> (*this, juce::String());
    }

private:
    class Volume : public OutputEndpointVolume
    {
    public:
        Volume (FakeOutputEndpoints& ownerToUse, juce::String nameToUse)
            : owner (ownerToUse)
            , name (std::move (nameToUse))
        {
        }

        bool getScalar (float& scalar) override
        {
            auto* endpoint = find();
            if (endpoint == nullptr)
                return false;
            scalar = endpoint->volume;
            return true;
        }

        bool setScalar (float scalar) override
        {
            auto* endpoint = find();
            if (endpoint == nullptr)
                return false;
            endpoint->volume = scalar;
            owner.writes.push_back ({ name, scalar });
            return true;
        }

        bool isMuted() override
        {
            auto* endpoint = find();
            return endpoint != nullptr && endpoint->muted;
        }

    private:
        Endpoint* find()
        {
            if (name.isEmpty())
                return owner.defaultEndpoint.has_value() ? &*owner.defaultEndpoint : nullptr;
            const auto found = owner.named.find (name);
            return found != owner.named.end() ? &found->second : nullptr;
        }

        FakeOutputEndpoints& owner;
        juce::String name;
    };
};
