#pragma once

#include "application/Prompts.h"

#include <functional>

namespace application
{
/** Asks, before unsaved changes would be lost, whether to save them first.
    Used by New, Open, Quit, the command line, the file browser and drops.
    Created on the stack. Message thread only. */
class FileDiscardChecker
{
public:
    /** `saveChanges` saves the data the way Save does (asking for a file name
        when there is none yet) and tells whether it was saved. */
    FileDiscardChecker(Prompts& prompts, std::function<bool()> saveChanges);
    virtual ~FileDiscardChecker() = default;

    /** 0 when the caller may go on and drop the unsaved state: nothing was
        edited, the user chose No, or chose Yes and the save succeeded.
        Non-zero when the caller must stop: 1 for Cancel, a closed question, a
        failed or cancelled save, or another dialog showing (then nothing is
        asked); 2 for an answer the question does not have. */
    int check();

private:
    Prompts& prompts;
    std::function<bool()> saveChanges;
};
} // namespace application
