#pragma once

#include "data/Data.h"
#include "product/data/PresetInformation.h"
#include "product/data/ProgramData.h"

#include <vector>

namespace x30417_data
{
/** A named collection of 500 programs. Large (about 60 KB): build it in place
    and copy it only when it is added to the preset list. */
class PresetData : public data::Data
{
public:
    PresetData();
    PresetData(const PresetData&) = default;
    PresetData& operator=(const PresetData&) = default;
    ~PresetData() override = default;

    /** The program at an index. Any index outside 0 to 499 prints
        "Preset Program Number Error: %d" and gives a spare program. */
    ProgramData& getProgram(int index);
    const ProgramData& getProgram(int index) const;

    /** Resets every binary to the init template and the information to its
        defaults; the programs' metadata is kept. */
    void initialiseAll();

    PresetInformation& getInformation() noexcept { return information; }
    const PresetInformation& getInformation() const noexcept { return information; }

private:
    std::vector<ProgramData> programs; // always presetProgramCount entries
    PresetInformation information;
    ProgramData spare;
};
} // namespace x30417_data
