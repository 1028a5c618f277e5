#include "platform/CZTRInterfaceFaces.h"

namespace CZTRInterfaceFaces
{
// Faces the framework loads on Linux: .ttf and .otf; it cannot read .ttc collections.
juce::StringArray textFaces()
{
    return {"IPAexGothic", "IPAGothic",    "IPAPGothic",  "VL Gothic",
            "VL PGothic",  "TakaoPGothic", "TakaoGothic", "Droid Sans Fallback"};
}

juce::StringArray boldFaces() { return {"Liberation Sans", "DejaVu Sans", "FreeSans"}; }

// The desktop's packages provide the faces.
juce::File bundledTextFace() { return {}; }
} // namespace CZTRInterfaceFaces
