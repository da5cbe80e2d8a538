/*
 * Fills a level pack member by member; the readers of the template types are in the header.
 */
#include "platform/network/ChaptersConfig.h"

namespace Velmora {

void from_json(const Lib::Json& json, LevelPack& pack) {
    Detail::ReadMember(json, "From", pack.From);
    Detail::ReadMember(json, "To", pack.To);
    Detail::ReadMember(json, "Hash", pack.Hash);
    Detail::ReadMember(json, "FileUrl", pack.FileUrl);
}

} // namespace Velmora
