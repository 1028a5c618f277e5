#include "platform/CZTRProcess.h"

#include "platform/Utf8Text.h"

namespace CZTRProcess
{
juce::StringArray arguments(int argc, const char* const* argv)
{
    juce::StringArray result;
    for (int index = 1; index < argc && argv != nullptr; ++index)
        result.add(text::fromUntrustedUtf8(argv[index]));
    return result;
}

// Linux passes the bytes through already.
void writeUtf8Output() {}
} // namespace CZTRProcess
