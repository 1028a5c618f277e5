#pragma once

#include "data/Singleton.h"

#include <juce_core/juce_core.h>

#include <map>

/** Where clipboard data lives: the desktop's clipboard in the librarian, a
    block of memory in tests. With none installed there is no clipboard at all
    (the command-line tool, runs without a display): nothing can be set or
    read. Formats are registered by name; one name gives one identifier.
    Message thread only. */
class CZTRClipboardService
{
public:
    /** No more is ever served or read: a program container is a few hundred bytes. */
    static constexpr size_t maxDataSize = 64 * 1024;

    virtual ~CZTRClipboardService() = default;

    virtual unsigned int registerFormat(const juce::String& name) = 0;
    /** Replaces the whole clipboard with the data under one format. */
    virtual bool setData(unsigned int format, const juce::MemoryBlock& data) = 0;
    /** The data under a format; false when the clipboard holds none, or more than maxDataSize. */
    virtual bool getData(unsigned int format, juce::MemoryBlock& data) = 0;
    virtual bool isFormatAvailable(unsigned int format) = 0;

    /** The installed service, or nullptr. */
    static CZTRClipboardService* getInstalled() noexcept;
    /** Installs a service (nullptr: none). The caller keeps it alive while installed. */
    static void install(CZTRClipboardService* service) noexcept;
};

/** A clipboard in memory, shared by whatever runs in the process. */
class CZTRMemoryClipboardService final : public CZTRClipboardService
{
public:
    unsigned int registerFormat(const juce::String& name) override;
    bool setData(unsigned int format, const juce::MemoryBlock& data) override;
    bool getData(unsigned int format, juce::MemoryBlock& data) override;
    bool isFormatAvailable(unsigned int format) override;

private:
    std::map<juce::String, unsigned int> registered;
    unsigned int heldFormat = 0; // 0: empty
    juce::MemoryBlock held;
};

/** The clipboard as the librarian's commands use it: data by format name. The
    name "TEXT" is the desktop's text. Each command makes its own on the stack;
    it caches the formats it registered for its own life. Message thread only. */
class CZTRClipboard : public Singleton<CZTRClipboard>
{
public:
    CZTRClipboard() = default;
    ~CZTRClipboard() override = default;

    /** The identifier of a format name (0 without a clipboard). */
    unsigned int getFormat(const juce::String& name);
    /** Replaces the whole clipboard content; false when it could not. */
    bool setData(const juce::String& name, const juce::MemoryBlock& data);
    /** False when there is no clipboard, or it holds no data of that format. */
    bool getData(const juce::String& name, juce::MemoryBlock& data);
    bool isFormatAvailable(const juce::String& name);

private:
    std::map<juce::String, unsigned int> formats;
};
