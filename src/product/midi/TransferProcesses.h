#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "product/data/LibraryData.h"
#include "product/midi/MidiCommunicationTasks.h"

#include <vector>

namespace x30417_midi
{
/** The localised text and detail text of a communication result (any thread). */
juce::String getResultText(int result);
juce::String getResultDetailText(int result);
/** The line that says where a transfer failed and how: the slot refused, the
    slot that got no answer or a broken one, or the instrument gone from the
    system's ports (slot -1: before any program). Empty for a cancel, and for
    a failure with no slot of its own while the instrument is still there. */
juce::String getFailureText(int result, int slot, bool instrumentGone);

/** The common frame of the transfers: they close their dialog by themselves
    exactly on success. */
class TransferProcess : public midi::MidiCommunicationProcess
{
public:
    bool shouldCloseAutomatically(int result) const override { return result == NoError; }
    juce::String getTitle() const override;
    bool isCancelable() const override { return cancelable; }

protected:
    TransferProcess(const CommunicationContext& context, const char* titleKey, const char* statusKey, bool cancelable);

    void start();
    /** Asks the instrument who it is; the channel it reports is the process's. */
    int inquire();
    /** Shows the result's texts; the detail begins with where it failed. */
    int errorExit(int result, int slot = -1);
    int cancelExit();
    /** True when the instrument's output port has gone from the system's list. */
    bool instrumentGone() const;

    CommunicationContext context;
    int channel = 0;

private:
    const char* titleKey;
    const char* statusKey;
    bool cancelable;
};

class ReceiveLibraryProcess final : public TransferProcess
{
public:
    ReceiveLibraryProcess(const CommunicationContext& context, x30417_data::LibraryData& target);
    int run() override;

private:
    x30417_data::LibraryData& library;
};

/** Receives the given programs; with other title and status keys it is the
    reading back of programs just sent. */
class ReceiveSelectedProgramProcess final : public TransferProcess
{
public:
    ReceiveSelectedProgramProcess(const CommunicationContext& context, std::vector<int> programNumbers,
                                  x30417_data::LibraryData& target,
                                  const char* title = "ConnectionReceiveSelectedProgramTitle",
                                  const char* status = "CommunicationProcessReceiveSelectedProgram");
    int run() override;

private:
    std::vector<int> programNumbers;
    x30417_data::LibraryData& library;
};

class WriteLibraryProcess final : public TransferProcess
{
public:
    WriteLibraryProcess(const CommunicationContext& context, const x30417_data::LibraryData& source);
    int run() override;

private:
    const x30417_data::LibraryData& library;
};

class WriteSelectedProgramProcess final : public TransferProcess
{
public:
    WriteSelectedProgramProcess(const CommunicationContext& context, std::vector<int> programNumbers,
                                const x30417_data::LibraryData& source);
    int run() override;

private:
    std::vector<int> programNumbers;
    const x30417_data::LibraryData& library;
};

class TransmitCurrentProgramProcess final : public TransferProcess
{
public:
    TransmitCurrentProgramProcess(const CommunicationContext& context, const x30417_data::ProgramData& program);
    int run() override;

private:
    const x30417_data::ProgramData& program;
};
} // namespace x30417_midi
