#pragma once

#include <juce_core/juce_core.h>

namespace x30417_data
{
constexpr int presetProgramCount = 500;

/** Description of a preset, stored beside its programs. */
class PresetInformation
{
public:
    PresetInformation() = default;
    PresetInformation(const PresetInformation&) = default;
    PresetInformation& operator=(const PresetInformation&) = default;
    virtual ~PresetInformation() = default;

    /** Restores the defaults: empty texts, version 0, 500 programs. */
    void clear() { *this = PresetInformation(); }

    juce::String dataId;
    juce::String name;
    juce::String author;
    juce::String copyright;
    juce::String date;
    juce::String prefix;
    int version = 0;
    /** Programs in use; the preset window treats values outside 1 to 500 as 500. */
    int numOfProg = presetProgramCount;

    /** numOfProg as the preset window uses it: 1 to 500. */
    int getNumberOfProgramsInUse() const noexcept;
};
} // namespace x30417_data
