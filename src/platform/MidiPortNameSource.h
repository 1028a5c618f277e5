#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** Lists the names of the system's MIDI input and output ports by device index,
    for the preferences. An empty entry marks a port whose name could not be
    read. By default the installed MIDI service's ports; tests install others. */
class MidiPortNameSource
{
public:
    using PortNames = std::vector<std::optional<juce::String>>;

    virtual ~MidiPortNameSource() = default;
    virtual PortNames getInputPortNames() = 0;
    virtual PortNames getOutputPortNames() = 0;

    /** The installed source (the MIDI service's ports when none is installed). */
    static MidiPortNameSource& get();
    static void install(MidiPortNameSource* source) noexcept;
    /** The installed source, or nullptr. */
    static MidiPortNameSource* getInstalled() noexcept;
};
