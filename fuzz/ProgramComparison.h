#pragma once

#include "product/data/ProgramData.h"

namespace fuzzing
{
/** The same binary and the same information, as a file or the clipboard keeps them. */
inline bool sameProgram(const x30417_data::ProgramData& a, const x30417_data::ProgramData& b)
{
    return a.getBinary() == b.getBinary() && a.getInformation().getProgrammer() == b.getInformation().getProgrammer() &&
           a.getInformation().getComment() == b.getInformation().getComment();
}
} // namespace fuzzing
