#pragma once

namespace x30417_application
{
/** The preferences editor. Confirmed, the settings are saved to their file
    and applied: the MIDI port settings (a device search in automatic mode)
    and the list font. When the port settings changed, the open ports are
    closed first (the background transmission stopped) and, with named ports,
    opened again by the new names, so a change takes effect at once. A
    cancelled editor changes nothing. True when confirmed. Message thread only. */
bool editPreferences();
} // namespace x30417_application
