#pragma once

// The parameter flavours: framework parameters that answer the host's "may it be automated?" and
// "is it a meta parameter?" differently. Everything else (storage, range, text, listeners) is the
// framework's. The answers are constants, so any thread may ask.

#include <juce_audio_processors/juce_audio_processors.h>

template <typename Base, bool automatable, bool meta>
struct FlavouredParameter : Base
{
    using Base::Base;

    bool isAutomatable() const override { return automatable; }
    bool isMetaParameter() const override { return meta; }
};

using MetaAudioParameterFloat = FlavouredParameter<juce::AudioParameterFloat, true, true>;
using NonAutomatableParameterFloat = FlavouredParameter<juce::AudioParameterFloat, false, false>;
using MetaAudioParameterBool = FlavouredParameter<juce::AudioParameterBool, true, true>;
using NonAutomatableParameterBool = FlavouredParameter<juce::AudioParameterBool, false, false>;
using NonAutomatableMetaParameterBool = FlavouredParameter<juce::AudioParameterBool, false, true>;
using MetaAudioParameterChoice = FlavouredParameter<juce::AudioParameterChoice, true, true>;
using NonAutomatableParameterChoice = FlavouredParameter<juce::AudioParameterChoice, false, false>;
using NonAutomatableMetaParameterChoice = FlavouredParameter<juce::AudioParameterChoice, false, true>;

// The EQ tree's two flavours: automatable meta parameters.
using PostDSPEQMetaAudioParameterBool = FlavouredParameter<juce::AudioParameterBool, true, true>;
using PostDSPEQMetaAudioParameterChoice = FlavouredParameter<juce::AudioParameterChoice, true, true>;
