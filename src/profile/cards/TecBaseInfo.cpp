/*
 * Copies a tech's table row into plain fields of its own, so the object does not depend on the row
 * afterwards.
 */
#include "profile/cards/TecBaseInfo.h"

#include "core/data/DesignRecords.h"

#include <utility>

TecBaseInfo::TecBaseInfo(int tecId, int groupId, int imgId, std::string title, std::string info)
    : TecId(tecId), GroupId(groupId), ImgId(imgId), Title(std::move(title)), Info(std::move(info)) {}

TecBaseInfo TecBaseInfo::From(const TecData& row) {
    return TecBaseInfo(row.TecId, row.GroupId, row.ImgId, row.Title, row.Info);
}
