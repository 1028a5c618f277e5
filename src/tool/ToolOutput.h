#pragma once

#include <juce_core/juce_core.h>

namespace tool
{
/** Writes UTF-8 text to standard output. */
void print(const juce::String& text);
/** Writes "pellix-t9-tool: warning: TEXT" to standard error. */
void warn(const juce::String& text);
/** Writes "pellix-t9-tool: TEXT" to standard error and returns the failure exit code 1. */
int failure(const juce::String& text);
/** Writes the usage text to standard error and returns the exit code 2. */
int usageError(const char* usage);
} // namespace tool
