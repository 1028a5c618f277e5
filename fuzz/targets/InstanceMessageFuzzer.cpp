// The message a second launch sends to the first: whatever arrives on the
// socket. A message is read only when it is whole and well formed, it writes
// back to the very same bytes, and the judgement of the bytes so far never
// calls a message's beginning hopeless.

#include "FuzzTarget.h"

#include "platform/Utf8Text.h"
#include "platform/instance/CZTRInstanceMessage.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Scan = CZTRInstanceMessage::Scan;
    const auto arguments = CZTRInstanceMessage::parse(data, size);
    const auto scan = CZTRInstanceMessage::scan(data, size);
    FUZZ_EXPECT(arguments.has_value() == (scan == Scan::complete));

    if (arguments)
    {
        FUZZ_EXPECT(size <= CZTRInstanceMessage::maxSize);
        for (const auto& argument : *arguments)
            FUZZ_EXPECT(text::isWellFormedUtf8(argument.data(), argument.size()));
        const auto bytes = CZTRInstanceMessage::encode(*arguments);
        FUZZ_EXPECT(bytes.has_value() && bytes->size() == size && std::memcmp(bytes->data(), data, size) == 0);
    }

    // What can still become a message (or is one) began as something that could.
    if (scan != Scan::invalid)
    {
        const std::size_t prefixes[] = {0, size / 3, size / 2, size > 0 ? size - 1 : 0};
        for (const auto prefix : prefixes)
            FUZZ_EXPECT(CZTRInstanceMessage::scan(data, prefix) != Scan::invalid);
    }
    return 0;
}
