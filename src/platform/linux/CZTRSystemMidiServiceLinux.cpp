/*
 * Hands out one process-wide ALSA service, built on the first call.
 */
#include "platform/midi/CZTRAlsaMidiService.h"
#include "platform/midi/CZTRSystemMidiService.h"

CZTRMidiService& systemMidiService()
{
    static CZTRAlsaMidiService alsa;
    return alsa;
}
