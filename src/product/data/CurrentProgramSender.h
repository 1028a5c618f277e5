#pragma once

namespace x30417_data
{
class ProgramData;

/** Takes each newly current program to the instrument's edit buffer. The
    communication side installs one; until then nothing is sent. */
class CurrentProgramSender
{
public:
    virtual ~CurrentProgramSender() = default;

    /** Called on the message thread with the program that just became current.
        The implementation copies it and must not block. */
    virtual void sendCurrentProgram(const ProgramData& program) = 0;
};
} // namespace x30417_data
