#pragma once

#include <cstddef>

namespace resources
{
/** The interface's pictures as PNG files, drawn at build time by tools/pictures;
    those ending in 2x are the same pictures at twice the size, for displays
    scaled above 100 %. */
extern const unsigned char banner[];
extern const std::size_t bannerSize;
extern const unsigned char buttonNormal[];
extern const std::size_t buttonNormalSize;
extern const unsigned char buttonOver[];
extern const std::size_t buttonOverSize;
extern const unsigned char buttonDown[];
extern const std::size_t buttonDownSize;
extern const unsigned char refreshIcon[];
extern const std::size_t refreshIconSize;
extern const unsigned char banner2x[];
extern const std::size_t banner2xSize;
extern const unsigned char buttonNormal2x[];
extern const std::size_t buttonNormal2xSize;
extern const unsigned char buttonOver2x[];
extern const std::size_t buttonOver2xSize;
extern const unsigned char buttonDown2x[];
extern const std::size_t buttonDown2xSize;
extern const unsigned char refreshIcon2x[];
extern const std::size_t refreshIcon2xSize;
extern const unsigned char windowIcon[];
extern const std::size_t windowIconSize;
extern const unsigned char aboutLogo[];
extern const std::size_t aboutLogoSize;
} // namespace resources
