// The hand-over of a second launch's command line to the first on Windows:
// the claim, the delivery of a Japanese path with spaces, a silent client that
// must not hold the next one up, and the file arguments made absolute. Each
// test uses names of its own, so a librarian running meanwhile is not touched.
#include "TestSupport.h"

#include "platform/instance/CZTRInstanceMessage.h"
#include "platform/windows/CZTRPipeHandOver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <windows.h>
// After the basic Windows types it builds on.
#include <sddl.h>

namespace
{
using Outcome = CZTRInstanceClaim::Outcome;
using namespace std::chrono_literals;

CZTRPipeHandOver::Options uniqueOptions()
{
    CZTRPipeHandOver::Options options;
    // The process id and a fresh identifier keep the name apart from other test runs and from
    // other tests in this one.
    options.baseName = L"pellix-hand-over-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                       juce::Uuid().toString().toWideCharPointer();
    options.connectWindowMs = 1500;
    options.acknowledgementTimeoutMs = 1500;
    // The shortest of the three: a silent client is dropped after 500 ms, which leaves the next
    // one about a second of its 1500 ms connection window.
    options.connectionDeadlineMs = 500;
    return options;
}

/** What a first instance was handed, waited for from the test's thread. */
class Deliveries
{
public:
    CZTRInstanceListener::Delivery receiver()
    {
        return [this](const juce::StringArray& arguments)
        {
            // The delivery may come on the listener's thread while the test waits on its own, so
            // both sides take the lock.
            const std::lock_guard<std::mutex> guard(lock);
            received.push_back(arguments);
            arrived.notify_all();
        };
    }

    std::vector<juce::StringArray> waitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> guard(lock);
        // The condition is tested before sleeping, so a delivery that came earlier is not missed.
        // After five seconds the wait gives up and returns what there is, so callers check the
        // size themselves.
        arrived.wait_for(guard, 5s, [&] { return received.size() >= count; });
        return received;
    }

private:
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<juce::StringArray> received;
};

juce::String japaneseFileName()
{
    // The two Japanese characters are written as UTF-8 bytes, three each, so the name does not
    // depend on how the source is encoded. The spaces test that the path travels as one argument.
    return juce::String(juce::CharPointer_UTF8("my \xe9\x9f\xb3\xe8\x89\xb2 lib.plxlib"));
}
} // namespace

TEST(PipeHandOver, TheFirstClaimsAndALaterLaunchHandsItsArgumentsOverAbsolute)
{
    const auto options = uniqueOptions();
    // Both launches happen in this process; what makes the second one a later launch is that it
    // uses the same options.
    auto first = CZTRPipeHandOver::claimOrHandOver({}, options);
    ASSERT_EQ(first.outcome, Outcome::firstInstance);
    ASSERT_NE(first.listener, nullptr);
    Deliveries deliveries;
    ASSERT_TRUE(first.listener->start(deliveries.receiver()));
    EXPECT_FALSE(first.listener->start(deliveries.receiver())) << "starts once only";

    const auto second = CZTRPipeHandOver::claimOrHandOver({"-NS", "x", japaneseFileName()}, options);
    EXPECT_EQ(second.outcome, Outcome::handedOver);
    EXPECT_EQ(second.listener, nullptr);

    const auto received = deliveries.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    // Only the file name gains the working folder. The switch and the value after it must arrive
    // as they were given.
    const auto expected = juce::File::getCurrentWorkingDirectory().getChildFile(japaneseFileName()).getFullPathName();
    EXPECT_EQ(received[0].joinIntoString("|"), "-NS|x|" + expected);

    // Once the first is gone, the next launch is the first again.
    first.listener.reset();
    // Destroying the listener gave the claim up; otherwise this call would find a first instance
    // again.
    const auto next = CZTRPipeHandOver::claimOrHandOver({}, options);
    EXPECT_EQ(next.outcome, Outcome::firstInstance);
}

TEST(PipeHandOver, ALaunchThatNobodyAnswersRunsAloneAfterItsWindow)
{
    // The first exists but never serves: its pipe is there, nobody reads it.
    const auto options = uniqueOptions();
    // The listener is returned but never started, so the claim is held while nobody serves the
    // pipe.
    auto first = CZTRPipeHandOver::claimOrHandOver({}, options);
    ASSERT_EQ(first.outcome, Outcome::firstInstance);

    const auto started = std::chrono::steady_clock::now();
    const auto second = CZTRPipeHandOver::claimOrHandOver({"a.plxlib"}, options);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(second.outcome, Outcome::noChannel);
    EXPECT_EQ(second.listener, nullptr);
    // The options allow 1.5 seconds to connect and 1.5 for the acknowledgement, so ten seconds
    // leave ample room on a slow machine and still catch a launch that hangs.
    EXPECT_LT(waited, 10s);
}

TEST(PipeHandOver, AClientThatSendsNothingDoesNotHoldUpTheNext)
{
    const auto options = uniqueOptions();
    auto first = CZTRPipeHandOver::claimOrHandOver({}, options);
    ASSERT_EQ(first.outcome, Outcome::firstInstance);
    Deliveries deliveries;
    ASSERT_TRUE(first.listener->start(deliveries.receiver()));

    // A silent client, and one that sends what can never be a message.
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    wchar_t* sidText = nullptr;
    {
        HANDLE token = nullptr;
        ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        // The call before it had no buffer and only reported the size needed; the second call
        // fills one of that size.
        std::vector<std::uint8_t> buffer(size);
        ASSERT_TRUE(::GetTokenInformation(token, TokenUser, buffer.data(), size, &size));
        ::CloseHandle(token);
        // The identifier lies inside the buffer, so it is turned into text before the block ends.
        // The text is allocated by the system and given back with LocalFree.
        ASSERT_TRUE(::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sidText));
    }
    // Rebuilds the pipe's name from outside as base name, user identifier and session number,
    // joined by hyphens. It must match the name the listener uses, or the open below finds no
    // pipe.
    const auto pipeName =
        L"\\\\.\\pipe\\" + options.baseName + L"-" + std::wstring(sidText) + L"-" + std::to_wstring(session);
    ::LocalFree(sidText);
    const auto silent =
        ::CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The connection is now open and stays so without a byte sent, so the listener can be rid of
    // it only by its own deadline.
    ASSERT_NE(silent, INVALID_HANDLE_VALUE);

    const auto second = CZTRPipeHandOver::claimOrHandOver({"C:\\presets\\a.plxlib"}, options);
    EXPECT_EQ(second.outcome, Outcome::handedOver) << "served once the silent client's time ran out";
    ::CloseHandle(silent);

    const auto received = deliveries.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    // The path was absolute already, so it must arrive unchanged.
    EXPECT_EQ(received[0], juce::StringArray({"C:\\presets\\a.plxlib"}));
}

TEST(PipeHandOver, FileArgumentsBecomeAbsoluteAgainstTheWorkingFolder)
{
    struct Case
    {
        const char* argument;
        const char* expected;
    };
    // A path with a leading backslash takes only the drive of the working folder. One such as
    // "E:relative.plxlib" stays as it is, because it depends on the current folder of drive E and
    // not on the one given. Drive paths, network paths, switches and empty arguments are unchanged
    // as well.
    const Case cases[] = {
        {"a.plxlib", "C:\\work\\here\\a.plxlib"},
        {"sub dir\\b.plxprog", "C:\\work\\here\\sub dir\\b.plxprog"},
        {"..\\up.plxlib", "C:\\work\\up.plxlib"},
        {".\\same.plxlib", "C:\\work\\here\\same.plxlib"},
        {"\\root.plxlib", "C:\\root.plxlib"},
        {"D:\\other\\c.plxlib", "D:\\other\\c.plxlib"},
        {"\\\\server\\share\\d.plxlib", "\\\\server\\share\\d.plxlib"},
        {"E:relative.plxlib", "E:relative.plxlib"},
        {"-virtual-instrument", "-virtual-instrument"},
        {"", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CZTRPipeHandOver::makeArgumentsAbsolute({entry.argument}, "C:\\work\\here"),
                  juce::StringArray({entry.expected}))
            << entry.argument;

    EXPECT_EQ(CZTRPipeHandOver::makeArgumentsAbsolute({"-NS", "relative", "x.plxlib"}, "C:\\work"),
              juce::StringArray({"-NS", "relative", "C:\\work\\x.plxlib"}))
        << "the value after -NS is not a file";
    // Without a working folder there is nothing to resolve against, so the name stays relative.
    EXPECT_EQ(CZTRPipeHandOver::makeArgumentsAbsolute({"x.plxlib"}, ""), juce::StringArray({"x.plxlib"}));
}
