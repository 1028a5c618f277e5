#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

/** Reads a zip archive's directory and uncompresses its entries into memory,
    by entry name. Entry names are keys, never paths.

    Hostile archives are bounded: more than maxEntries entries read as an
    archive without entries, and an entry fails once it inflates past
    maxEntrySize or the entries together past maxTotalSize, counted on the bytes
    actually produced (nothing is allocated for what an archive only claims). */
class MemoryBasedZipUncompressor
{
public:
    static constexpr int maxEntries = 4096;
    static constexpr size_t maxEntrySize = 4u << 20;
    static constexpr size_t maxTotalSize = 16u << 20;

    struct Entry
    {
        juce::String name;
        bool compressed = false;
        std::uint32_t compressedSize = 0;
        std::uint32_t uncompressedSize = 0;
        std::uint32_t crc = 0;
        std::uint32_t headerOffset = 0;
        std::uint16_t time = 0;
        std::uint16_t date = 0;
    };

    /** Reads the directory of an archive file (none when it cannot be read). */
    explicit MemoryBasedZipUncompressor(const juce::File& archive);
    /** Reads the directory of an archive held by a seekable stream. */
    explicit MemoryBasedZipUncompressor(std::unique_ptr<juce::InputStream> archive);
    virtual ~MemoryBasedZipUncompressor();

    /** False when the archive file does not exist, is a folder or cannot be opened. */
    bool isOpen() const noexcept { return input != nullptr; }

    int getNumEntries() const noexcept { return static_cast<int>(entries.size()); }
    const Entry& getEntry(int index) const { return entries.at(static_cast<size_t>(index)); }

    /** Uncompresses one entry into the name map (the first of several entries
        with one name is kept). Empty on success, else an error message. */
    juce::String uncompressEntry(int index);

    /** The uncompressed bytes of an entry; an empty block for an unknown name. */
    const juce::MemoryBlock& getData(const juce::String& name) const;
    bool contains(const juce::String& name) const { return data.count(name) != 0; }

private:
    struct Inflater;

    void holdArchiveInMemory();
    void readDirectory();
    bool readEntryBytes(const Entry& entry, juce::MemoryBlock& result);

    juce::MemoryBlock archiveBytes; // the whole archive, when it is of a size files really have
    std::unique_ptr<juce::InputStream> input;
    std::unique_ptr<Inflater> inflater; // one for all entries: setting one up costs more than a small entry
    std::vector<Entry> entries;
    struct NameHash
    {
        size_t operator()(const juce::String& name) const noexcept
        {
            const auto* utf8 = name.toRawUTF8();
            return std::hash<std::string_view>()(std::string_view(utf8, std::strlen(utf8)));
        }
    };
    std::unordered_map<juce::String, juce::MemoryBlock, NameHash> data;
    size_t totalUncompressed = 0;
};
