// The base records that the profile and the run build from table rows. Kept apart from the combat-stat
// copies so that a build without the profile still links the tables.
#include "core/data/DesignRecords.h"

#include "profile/cards/HeroBaseInfo.h"
#include "profile/cards/MachineBaseInfo.h"
#include "profile/cards/TecBaseInfo.h"

HeroBaseInfo HeroData::ToHeroBaseInfo() const {
    return HeroBaseInfo::From(*this);
}

TecBaseInfo TecData::ToTecBaseInfo() const {
    return TecBaseInfo::From(*this);
}

MachineBaseInfo MachineData::ToMachineBaseInfo() const {
    return MachineBaseInfo::From(*this);
}
