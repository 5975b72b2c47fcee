#include "dsp/posteq/SharedConvolutionLoader.h"

SharedConvolutionLoader::SharedConvolutionLoader() = default;
SharedConvolutionLoader::~SharedConvolutionLoader() = default;

std::shared_ptr<juce::dsp::Convolution> SharedConvolutionLoader::makeEngine (double sampleRate,
                                                                             int blockSize,
                                                                             const juce::AudioBuffer<float>* response)
{
    if (response != nullptr && response->getNumSamples() == 0)
        return {};

    const juce::dsp::ProcessSpec spec{ sampleRate, (juce::uint32) juce::jmax (1, blockSize), 1 };
    const std::lock_guard lock (postMutex);
    if (!queue.has_value())
    {
        queue.emplace (queueEntries);
        loaderRunning.store (true, std::memory_order_release);
    }
    // Counted under the lock that stopIfUnused holds, so the queue cannot go while one is made;
    // the count drops wherever the last reference goes.
    liveEngines.fetch_add (1);
    const std::shared_ptr<juce::dsp::Convolution> engine (new juce::dsp::Convolution (juce::dsp::Convolution::NonUniform{ headSizeSamples }, *queue),
                                                          [this] (juce::dsp::Convolution* doomed)
                                                          {
                                                              delete doomed;
                                                              engineDestroyed();
                                                          });
    engine->prepare (spec);
    if (response != nullptr)
    {
        juce::AudioBuffer<float> copy (*response);
        engine->loadImpulseResponse (std::move (copy), sampleRate, juce::dsp::Convolution::Stereo::no, juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
        // Preparing again runs the queued load here and puts the loaded engine in use at once,
        // instead of passing audio unfiltered and crossfading once the loader thread gets to it.
        engine->prepare (spec);
        if (engine->getCurrentIRSize() != response->getNumSamples())
            return {};
    }
    engine->reset();
    return engine;
}

void SharedConvolutionLoader::engineDestroyed() noexcept
{
    if (liveEngines.fetch_sub (1) == 1 && lastEngineGone)
        lastEngineGone();
}

bool SharedConvolutionLoader::stopIfUnused()
{
    const std::lock_guard lock (postMutex);
    if (!queue.has_value() || liveEngines.load() != 0)
        return false;
    loaderRunning.store (false, std::memory_order_release);
    queue.reset();
    return true;
}

void SharedConvolutionLoader::reset (juce::dsp::Convolution& engine)
{
    const std::lock_guard lock (postMutex);
    engine.reset();
}

bool SharedConvolutionLoader::tryReset (juce::dsp::Convolution& engine) noexcept
{
    const std::unique_lock lock (postMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    engine.reset();
    return true;
}
