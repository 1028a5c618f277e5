// Safe replacement of a file on Windows: the failures only Windows has leave
// the previous file as it was and no temporary file behind.
#include "TestSupport.h"
#include "file/FileOperations.h"
#include "file/FileResult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <windows.h>

using pellix_test::TemporaryFolder;

namespace
{
// The length leaves out the terminating zero, so the file holds the text's bytes and no more.
juce::MemoryBlock bytesOf(const char* text) { return juce::MemoryBlock(text, std::strlen(text)); }

int filesIn(const juce::File& folder) { return folder.getNumberOfChildFiles(juce::File::findFiles, "*"); }
} // namespace

TEST(FileSystemWindows, ReplacesAndCreatesThroughTheSystemsOwnCalls)
{
    TemporaryFolder folder;
    const auto target = folder / "library.plxlib";
    // The target does not exist yet, so this call takes the creating path and the next one the
    // replacing path.
    EXPECT_EQ(file::writeFileReplacingSafely(target, bytesOf("first")), file::WriteErrorNoError);
    EXPECT_EQ(file::writeFileReplacingSafely(target, bytesOf("second")), file::WriteErrorNoError);
    EXPECT_EQ(target.loadFileAsString(), "second");
    EXPECT_EQ(filesIn(folder.get()), 1) << "no temporary file left";
}

TEST(FileSystemWindows, AReadOnlyTargetOrOneHeldByAnotherProgramIsLeftAsItWas)
{
    TemporaryFolder folder;
    const auto target = folder / "library.plxlib";
    ASSERT_TRUE(target.replaceWithText("kept"));

    ASSERT_TRUE(target.setReadOnly(true));
    // The error is named exactly here, while the held file below only has to fail in some way.
    EXPECT_EQ(file::writeFileReplacingSafely(target, bytesOf("lost")), file::WriteErrorDeleteFile);
    EXPECT_EQ(target.loadFileAsString(), "kept");
    // Made writable again, so that the next write can fail only because of the open handle, and
    // the folder can be removed afterwards.
    ASSERT_TRUE(target.setReadOnly(false));

    // Another program has it open and shares nothing.
    const auto held = ::CreateFileW(target.getFullPathName().toWideCharPointer(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_NE(file::writeFileReplacingSafely(target, bytesOf("lost")), file::WriteErrorNoError);
    ::CloseHandle(held);
    // Read only after the handle is closed: it shared nothing, so an earlier read would have been
    // refused too.
    EXPECT_EQ(target.loadFileAsString(), "kept");
    EXPECT_EQ(filesIn(folder.get()), 1) << "no temporary file left";
}
