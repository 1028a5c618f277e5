#pragma once

#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace data
{
/** Builds a sectioned container at the end of a SerializedData's bytes:
    construct, addSection() any number of times, finish() once, destroy. The
    target holds the complete container only once the writer is gone. */
class SerializedSectionDataWriter
{
public:
    explicit SerializedSectionDataWriter(SerializedData& target);
    virtual ~SerializedSectionDataWriter() = default;

    void addSection(const std::string& sectionId, const juce::MemoryBlock& payload);
    void finish(const std::string& containerId);

private:
    juce::MemoryOutputStream output;
    juce::int64 containerStart;
    std::int32_t totalSectionBytes = 0;
    std::int32_t sectionCount = 0;
};

/** Reads a sectioned container from a SerializedData, which must outlive it. */
class SerializedSectionDataReader
{
public:
    struct Section
    {
        std::string id;
        int attribute1 = 0;
        int attribute2 = 0;
        int attribute3 = 0;
        juce::MemoryBlock payload;
    };

    explicit SerializedSectionDataReader(const SerializedData& source);
    virtual ~SerializedSectionDataReader() = default;

    /** True when the header and every section it announces were read. */
    bool read();

    const std::string& getContainerId() const noexcept { return containerId; }
    int getNumSections() const noexcept { return static_cast<int>(sections.size()); }
    const Section& getSection(int index) const { return sections.at(static_cast<size_t>(index)); }

private:
    bool readSection();

    juce::MemoryInputStream input;
    std::vector<Section> sections;
    std::string containerId;
    int containerAttribute1 = 0;
    int containerAttribute2 = 0;
    int containerAttribute3 = 0;
};
} // namespace data
