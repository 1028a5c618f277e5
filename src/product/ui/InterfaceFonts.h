#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The faces the interface uses: one with Latin and Japanese glyphs for all
    text (program authors and comments may be Japanese in either language), and
    a Latin bold face for the bold fonts, which only ever show Latin text. Taken
    from the faces the framework can load, in the system's order of preference;
    when the system has no face for the text, the one shipped with the
    librarian is loaded for it, where there is one. */
struct InterfaceFaces
{
    juce::String text;
    juce::String bold;
};

InterfaceFaces findInterfaceFaces(const juce::StringArray& availableFaces);

/** Starts the look-up of the faces the framework can load, which reads every
    font file of the system, on a thread of its own, so that it runs while the
    start-up goes on to its font step; chooseInterfaceFonts() waits for it.
    Nothing may use a font until then. */
void startFindingInterfaceFaces();

/** Sets the font library's default face and sizes for the current language and
    makes the face the default sans-serif face of every look-and-feel. Run once
    at start-up, before the first window. */
void chooseInterfaceFonts();

/** Registers the named fonts of the interface and lets the preferences set the
    height of the list fonts. */
void registerNamedFonts();
} // namespace x30417_ui
