#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** Writes a zip archive in memory, byte for byte the same for the same
    entries: raw deflate at level 5 (window 15, memory level 8, default
    strategy) through the system zlib, every entry dated 1 January 2013 00:00,
    version needed 10, version made by 20, no extra fields, no zip64. */
class MemoryBasedZipBuilder
{
public:
    struct DataEntry
    {
        juce::String name;
        juce::MemoryBlock data;
        int compressionLevel = 5;
        juce::String storedName;
        // Filled while writing.
        std::uint32_t compressedSize = 0;
        std::uint32_t headerOffset = 0;
        std::uint32_t crc = 0;
    };

    MemoryBasedZipBuilder() = default;
    virtual ~MemoryBasedZipBuilder() = default;

    /** Appends an entry; an empty stored name means the entry name. */
    void addEntry(const juce::String& name, const juce::MemoryBlock& data, const juce::String& storedName = {});
    void addEntry(const juce::String& name, juce::MemoryBlock&& data, const juce::String& storedName = {});

    /** Writes the entries in insertion order, then the central directory and the
        end record. False when anything cannot be written. */
    bool writeToStream(juce::OutputStream& output);

    int getNumEntries() const noexcept { return static_cast<int>(entries.size()); }

private:
    std::vector<DataEntry> entries;
};
