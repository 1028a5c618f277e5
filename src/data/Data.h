#pragma once

namespace data
{
/** Root of the data classes: programs, libraries, presets and the preset list. */
class Data
{
public:
    virtual ~Data() = default;

protected:
    Data() = default;
    Data(const Data&) = default;
    Data& operator=(const Data&) = default;
};
} // namespace data
