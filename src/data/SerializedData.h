#pragma once

#include <juce_core/juce_core.h>

namespace data
{
/** An owned block of bytes holding one serialized object. */
class SerializedData
{
public:
    SerializedData() = default;
    SerializedData(const void* bytes, size_t size) : block(bytes, size) {}
    SerializedData(const SerializedData&) = default;
    SerializedData& operator=(const SerializedData&) = default;
    virtual ~SerializedData() = default;

    const void* getData() const noexcept { return block.getData(); }
    size_t getSize() const noexcept { return block.getSize(); }
    juce::MemoryBlock& getMemoryBlock() noexcept { return block; }
    const juce::MemoryBlock& getMemoryBlock() const noexcept { return block; }

private:
    juce::MemoryBlock block;
};

/** Data that converts itself to and from a SerializedData. */
class SerializableData
{
public:
    virtual ~SerializableData() = default;
    virtual std::unique_ptr<SerializedData> serialize() const = 0;
    /** True when the container was recognised and read completely. */
    virtual bool deserialize(const SerializedData& source) = 0;

protected:
    SerializableData() = default;
    SerializableData(const SerializableData&) = default;
    SerializableData& operator=(const SerializableData&) = default;
};
} // namespace data
