/*
 * Splits text between the two standard streams; failure() and usageError() also return an exit
 * code for the caller to pass on.
 */
#include "tool/ToolOutput.h"

#include <cstdio>

namespace tool
{
// Adds no newline, unlike warn() and failure().
void print(const juce::String& text) { std::fputs(text.toRawUTF8(), stdout); }

void warn(const juce::String& text) { std::fprintf(stderr, "pellix-t9-tool: warning: %s\n", text.toRawUTF8()); }

int failure(const juce::String& text)
{
    std::fprintf(stderr, "pellix-t9-tool: %s\n", text.toRawUTF8());
    return 1;
}

int usageError(const char* usage)
{
    std::fputs(usage, stderr);
    return 2;
}
} // namespace tool
