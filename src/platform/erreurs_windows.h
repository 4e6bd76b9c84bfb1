#pragma once

namespace krp {

// Codes that not every SDK's winerror.h has.
// ERROR_DIRECTORY_NOT_SUPPORTED: what the layer says when a path names a folder, where the
// system itself only says "access denied".
inline constexpr unsigned long kErreurEstUnDossier = 336;
// ERROR_DISK_QUOTA_EXCEEDED.
inline constexpr unsigned long kErreurQuotaDisque = 1295;

}  // namespace krp
