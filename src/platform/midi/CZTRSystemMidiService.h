#pragma once

#include "platform/midi/CZTRMidiService.h"

/** The operating system's MIDI service, made on first use and kept for the
    process: the ALSA sequencer on Linux, the multimedia MIDI functions on
    Windows. Each system's back end defines it. */
CZTRMidiService& systemMidiService();
