#pragma once

#include <cstddef>

namespace resources
{
/** The factory preset file (".plxpreset"), installed into an empty preset
    folder. Generated at build time by tools/factory-preset. */
extern const unsigned char* const factoryPresetData;
extern const size_t factoryPresetSize;
} // namespace resources
