#pragma once

#include <juce_core/juce_core.h>

namespace file
{
/** Reads one file into the data object it was constructed with. */
class FileReader
{
public:
    virtual ~FileReader() = default;
    /** A read result code; 0 is success. */
    virtual int read(const juce::File& file) = 0;
};

/** Writes the data object it was constructed with to one file. */
class FileWriter
{
public:
    virtual ~FileWriter() = default;
    /** A write result code; 0 is success. */
    virtual int write(const juce::File& file) = 0;
};
} // namespace file
