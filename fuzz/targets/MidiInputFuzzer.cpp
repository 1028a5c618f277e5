// The driver's input parser: a byte stream cut into chunks as a MIDI service
// might deliver it. The first byte of an input sets the chunk size.

#include "FuzzTarget.h"

#include "platform/midi/CZTRMidiInputParser.h"

#include <algorithm>
#include <vector>

namespace
{
// Cuts the input into chunks and passes them to a single parser, which reports messages to this
// receiver. The parser outlives the chunks, so a message may begin in one and end in another. The
// receiver checks the form of each message and that reported positions lie in the current chunk,
// so chunk and chunkSize must be set before every parse call.
class CheckingReceiver final : public CZTRMidiInputParser::Receiver
{
public:
    const std::uint8_t* chunk = nullptr;
    std::size_t chunkSize = 0;

    void shortMessage(const CZTRMidiMessage& message) override
    {
        const auto* bytes = message.GetData();
        FUZZ_EXPECT(message.GetSize() == CZTRMidiInputParser::messageLength(bytes[0]));
        // A SysEx start is refused here because such messages belong to sysExComplete.
        FUZZ_EXPECT(bytes[0] >= 0x80 && bytes[0] != 0xF0);
        for (std::uint32_t i = 1; i < message.GetSize(); ++i)
            FUZZ_EXPECT(bytes[i] < 0x80);
    }

    void sysExProgress(int byteCount, const std::uint8_t* chunkStart) override { checkProgress(byteCount, chunkStart); }

    void sysExComplete(const CZTRMidiMessage& message, int byteCount, const std::uint8_t* chunkStart) override
    {
        checkProgress(byteCount, chunkStart);
        const auto* bytes = message.GetData();
        const auto size = message.GetSize();
        FUZZ_EXPECT(size >= 2 && size <= CZTRMidiInputParser::maxSysExSize + 1);
        FUZZ_EXPECT(bytes[0] == 0xF0 && bytes[size - 1] == 0xF7);
        for (std::uint32_t i = 1; i + 1 < size; ++i)
            FUZZ_EXPECT(bytes[i] < 0x80);
    }

private:
    void checkProgress(int byteCount, const std::uint8_t* chunkStart) const
    {
        FUZZ_EXPECT(chunkStart >= chunk && chunkStart < chunk + chunkSize);
        // The count covers bytes of this chunk only, not the whole message: in a chunk of 7, a
        // start at offset 4 allows at most 3.
        FUZZ_EXPECT(byteCount > 0 && chunkStart + byteCount <= chunk + chunkSize);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Zero means one single chunk, as size exceeds the bytes left after the first. With a first
    // byte of 7 and 20 bytes in all, chunks start at 1, 8 and 15 and hold 7, 7 and 5 bytes. The
    // result is never zero, so the loop always advances.
    const std::size_t chunkSize = data[0] == 0 ? size : data[0];
    CheckingReceiver receiver;
    CZTRMidiInputParser parser(receiver);
    for (std::size_t position = 1; position < size; position += chunkSize)
    {
        // Each chunk in its own buffer, so reading past one is caught.
        const std::vector<std::uint8_t> chunk(data + position, data + std::min(size, position + chunkSize));
        receiver.chunk = chunk.data();
        receiver.chunkSize = chunk.size();
        parser.parse(chunk.data(), chunk.size());
    }
    return 0;
}
