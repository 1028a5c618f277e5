#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <vector>

/** Converts between MIDI bytes and ALSA sequencer events, without running
    status. Works without a sequencer. A SysEx message of up to 64 KiB becomes
    one event. */
class CZTRAlsaEventCodec
{
public:
    CZTRAlsaEventCodec()
    {
        if (snd_midi_event_new(bufferSize, &parser) < 0)
            parser = nullptr;
        else
            snd_midi_event_no_status(parser, 1);
    }
    ~CZTRAlsaEventCodec()
    {
        if (parser != nullptr)
            snd_midi_event_free(parser);
    }
    CZTRAlsaEventCodec(const CZTRAlsaEventCodec&) = delete;
    CZTRAlsaEventCodec& operator=(const CZTRAlsaEventCodec&) = delete;

    /** Calls emit for each complete event made of the bytes (the event's data
        lives only during the call). */
    template <typename Emit>
    void encode(const std::uint8_t* bytes, size_t size, Emit&& emit)
    {
        if (parser == nullptr)
            return;
        while (size > 0)
        {
            snd_seq_event_t event;
            snd_seq_ev_clear(&event);
            const auto used = snd_midi_event_encode(parser, bytes, static_cast<long>(size), &event);
            if (used <= 0)
                break;
            if (event.type != SND_SEQ_EVENT_NONE)
                emit(event);
            bytes += used;
            size -= static_cast<size_t>(used);
        }
    }

    /** The MIDI bytes of an event; empty for events that are no MIDI message. */
    std::vector<std::uint8_t> decode(const snd_seq_event_t& event)
    {
        std::vector<std::uint8_t> bytes;
        if (parser == nullptr)
            return bytes;
        size_t room = event.type == SND_SEQ_EVENT_SYSEX ? event.data.ext.len + 16 : 16;
        bytes.resize(room);
        const auto written = snd_midi_event_decode(parser, bytes.data(), static_cast<long>(room), &event);
        bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
        return bytes;
    }

    void reset()
    {
        if (parser != nullptr)
            snd_midi_event_reset_encode(parser);
    }

private:
    static constexpr size_t bufferSize = 65536;
    snd_midi_event_t* parser = nullptr;
};
